#pragma once
// One logbook option, and the photo of the vehicle.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CVarData.h"
#include "data/RecordFiles.h"
#include "data/RecordTypes.h"

namespace odolux {

class COptionItem : public CVarData {
 public:
  static constexpr int kPasswordKey = 1;

  explicit COptionItem(CVarBase& file) : CVarData(RecordType::kOption, file) { Reset(); }

  void Reset() override {
    key = 0;
    value.clear();
  }
  void Serialize(RecordStream& stream) override;

  int key = 0;
  std::string value;  // numbers as decimal text
};

// An option of a logbook that is not (yet) the open one, read through the peek file.
class COptionItemExtern : public COptionItem {
 public:
  explicit COptionItemExtern(RecordFiles& files) : COptionItem(files.OptionPeekFile) {}
};

class COptionImage : public CVarData {
 public:
  explicit COptionImage(CVarBase& file) : CVarData(RecordType::kOptionImage, file) { Reset(); }

  void Reset() override { bytes.clear(); }
  void Serialize(RecordStream& stream) override;

  std::vector<std::uint8_t> bytes;  // an image file, byte for byte
};

}  // namespace odolux

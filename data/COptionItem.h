#pragma once
// One logbook option, and the photo of the vehicle.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CVarData.h"
#include "data/RecordFiles.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a logbook option, with the values of a new record.
struct OptionFields {
  int key = 0;
  std::string value;  // numbers as decimal text

  bool operator==(const OptionFields&) const = default;
};

class COptionItem : public CVarData, public OptionFields {
 public:
  static constexpr int kPasswordKey = 1;

  explicit COptionItem(CVarBase& file) : CVarData(RecordType::kOption, file) {}

  void Reset() override { Fields() = OptionFields{}; }
  void Serialize(RecordStream& stream) override;

  OptionFields& Fields() { return *this; }
  const OptionFields& Fields() const { return *this; }
};

// An option of a logbook that is not (yet) the open one, read through the peek file.
class COptionItemExtern : public COptionItem {
 public:
  explicit COptionItemExtern(RecordFiles& files) : COptionItem(files.OptionPeekFile) {}
};

class COptionImage : public CVarData {
 public:
  explicit COptionImage(CVarBase& file) : CVarData(RecordType::kOptionImage, file) {}

  void Reset() override { bytes.clear(); }
  void Serialize(RecordStream& stream) override;

  std::vector<std::uint8_t> bytes;  // an image file, byte for byte
};

}  // namespace odolux

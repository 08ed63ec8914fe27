#pragma once
// A driver.
#include <string>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

class CFahrer : public CVarData {
 public:
  // The symbol proposed for a new driver and given to the driver created with a logbook.
  static constexpr int kDefaultSymbol = 19;

  explicit CFahrer(CVarBase& file) : CVarData(RecordType::kDriver, file) { Reset(); }

  void Reset() override {
    symbol = -1;
    name.clear();
  }
  void Serialize(RecordStream& stream) override;

  int symbol = -1;
  std::string name;
};

}  // namespace odolux

#pragma once
// A driver.
#include <string>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a driver, with the values of a new record.
struct DriverFields {
  int symbol = -1;
  std::string name;

  bool operator==(const DriverFields&) const = default;
};

class CFahrer : public CVarData, public DriverFields {
 public:
  // The symbol proposed for a new driver and given to the driver created with a logbook.
  static constexpr int kDefaultSymbol = 19;

  explicit CFahrer(CVarBase& file) : CVarData(RecordType::kDriver, file) {}

  void Reset() override { Fields() = DriverFields{}; }
  void Serialize(RecordStream& stream) override;

  DriverFields& Fields() { return *this; }
  const DriverFields& Fields() const { return *this; }
};

}  // namespace odolux

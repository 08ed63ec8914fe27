#pragma once
// The mark of a fuel receipt charged at home ("Ladestrom zu Hause"), a record type of our own:
// the receipt's id and the reading of the charging point's meter. The receipt record itself
// stays as it is; a reader that does not know this type skips it.
#include <cstdint>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a home-charging mark, with the values of a new record.
struct HomeChargingFields {
  std::uint32_t receiptId = 0;
  int meterReading = 0;  // hundredths of a kWh on the charging point's meter; 0 = not read

  bool operator==(const HomeChargingFields&) const = default;
};

class CHeimladung : public CVarData, public HomeChargingFields {
 public:
  explicit CHeimladung(CVarBase& file) : CVarData(RecordType::kHomeCharging, file) {}

  void Reset() override { Fields() = HomeChargingFields{}; }
  void Serialize(RecordStream& stream) override;

  HomeChargingFields& Fields() { return *this; }
  const HomeChargingFields& Fields() const { return *this; }
};

}  // namespace odolux

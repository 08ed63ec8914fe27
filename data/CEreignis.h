#pragma once
// A cost or fuel receipt.
#include <string>

#include "common/DateTime.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a receipt, with the values of a new receipt.
struct ReceiptFields {
  int groupId = 0;
  Date date;
  int odometer = 0;     // tenths of a km
  int quantity = 0;     // hundredths of a litre or kWh
  int amountGross = 0;  // hundredths of the currency
  int vatRate = 0;      // hundredths of a percent
  std::string street;
  std::string place;
  std::string receiptNumber;  // the only text stored without substitution
  std::string note;
  int repeatMonths = 0;
  int occurrences = 1;

  bool operator==(const ReceiptFields&) const = default;
};

class CEreignis : public CVarData, public ReceiptFields {
 public:
  explicit CEreignis(CVarBase& file) : CVarData(RecordType::kReceipt, file) {}

  void Reset() override { Fields() = ReceiptFields{}; }
  void Serialize(RecordStream& stream) override;

  ReceiptFields& Fields() { return *this; }
  const ReceiptFields& Fields() const { return *this; }
};

}  // namespace odolux

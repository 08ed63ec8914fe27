#pragma once
// A cost group.
#include <string>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a cost group, with the values of a new group.
struct CostGroupFields {
  int fuelGroup = 0;  // 1 = the fuel group ("Tanken")
  int symbol = -1;
  std::string name;
  bool taxDeductible = false;
  bool fixedCosts = false;
  std::string standardNote;  // proposed as the note of new receipts of the group
  int vatRate = 0;
  int standardIndex = -1;  // 0-10 for a standard group, -1 for a group of the user

  bool operator==(const CostGroupFields&) const = default;
};

class CGruppen : public CVarData, public CostGroupFields {
 public:
  explicit CGruppen(CVarBase& file) : CVarData(RecordType::kCostGroup, file) {}

  void Reset() override { Fields() = CostGroupFields{}; }
  void Serialize(RecordStream& stream) override;

  CostGroupFields& Fields() { return *this; }
  const CostGroupFields& Fields() const { return *this; }

  // Groups written before the standard index was stored: derive it from the fuel flag,
  // the name or the symbol, and mark the groups that are fixed costs by nature.
  void DeriveStandardIndex();
};

}  // namespace odolux

#pragma once
// A cost group.
#include <string>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

class CGruppen : public CVarData {
 public:
  explicit CGruppen(CVarBase& file) : CVarData(RecordType::kCostGroup, file) { Reset(); }

  void Reset() override;
  void Serialize(RecordStream& stream) override;

  // Groups written before the standard index was stored: derive it from the fuel flag,
  // the name or the symbol, and mark the groups that are fixed costs by nature.
  void DeriveStandardIndex();

  int fuelGroup = 0;  // 1 = the fuel group ("Tanken")
  int symbol = -1;
  std::string name;
  bool taxDeductible = false;
  bool fixedCosts = false;
  std::string standardNote;  // proposed as the note of new receipts of the group
  int vatRate = 0;
  int standardIndex = -1;  // 0-10 for a standard group, -1 for a group of the user
};

}  // namespace odolux

/*
 * Streams a cost group. For a group stored without the standard index, it derives that index
 * instead.
 */
#include "data/CGruppen.h"

#include "data/RecordStream.h"
#include "data/StandardGroups.h"

namespace odolux {

void CGruppen::Serialize(RecordStream& s) {
  s.Int32(fuelGroup);
  s.Int32(symbol);
  s.SubstitutedText(name);
  // The flag starts true for storing. On loading, Flags replaces it with the stored bit, and a
  // record without the bit falls through to DeriveStandardIndex.
  bool hasStandardIndex = true;  // always stored by this program
  s.Flags(taxDeductible, fixedCosts, hasStandardIndex);
  s.SubstitutedText(standardNote);
  s.Int32(vatRate);
  if (hasStandardIndex) {
    s.Int32(standardIndex);
  } else {
    DeriveStandardIndex();
  }
}

void CGruppen::DeriveStandardIndex() {
  // The fuel flag wins, then a matching standard name, then the symbol.
  if (fuelGroup == 1) {
    standardIndex = 0;
  } else if (int byName = StandardGroupIndexByName(name); byName >= 0) {
    standardIndex = byName;
  } else {
    standardIndex = StandardGroupIndexBySymbol(symbol);
  }
  // Indices 2, 3, 9 and 10 set fixedCosts; this code never clears it.
  if (standardIndex == 2 || standardIndex == 3 || standardIndex == 9 || standardIndex == 10) {
    fixedCosts = true;
  }
}

}  // namespace odolux

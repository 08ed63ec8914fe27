/*
 * Holds the fixed table of standard cost groups and turns its rows into group records. The two
 * lookups return a row's position, by name or by symbol. CreateStandardGroups appends one record
 * per row to the logbook file.
 */
#include "data/StandardGroups.h"

#include "common/TextCase.h"
#include "common/TextSource.h"
#include "data/DataMessages.h"

namespace odolux {
namespace {

// Columns follow StandardGroupSpec: text id, German name, symbol, fuel, tax deductible, fixed
// costs, default rate. A row's position becomes the group's standardIndex.
const StandardGroupSpec kGroups[kStandardGroupCount] = {
    {msg::kTextGroupFuel, "Tanken", 3, true, true, false, true},
    {msg::kTextGroupWorkshop, "Werkstatt", 4, false, true, false, true},
    {msg::kTextGroupInsurance, "Versicherung", 20, false, true, true, false},
    {msg::kTextGroupTaxes, "Steuern", 37, false, true, true, false},
    {msg::kTextGroupParking, "Parken", 6, false, true, false, true},
    {msg::kTextGroupFines, "Strafzettel", 23, false, false, false, false},
    {msg::kTextGroupOther, "Sonstiges", 7, false, true, false, true},
    {msg::kTextGroupCare, "Pflege/Waschstrasse", 12, false, true, false, true},
    {msg::kTextGroupInspection, "TÜV/Zulassung", 29, false, true, false, false},
    {msg::kTextGroupLeasing, "Leasing", 33, false, true, true, true},
    {msg::kTextGroupDepreciation, "Abschreibung", 50, false, true, true, false},
};

}  // namespace

const StandardGroupSpec& StandardGroup(int index) {
  // There is no range check: index must lie between 0 and kStandardGroupCount - 1.
  return kGroups[index];
}

int StandardGroupIndexByName(const std::string& name) {
  for (int i = 0; i < kStandardGroupCount; ++i) {
    if (EqualsIgnoreCase(name, kGroups[i].germanName)) return i;
  }
  return -1;
}

int StandardGroupIndexBySymbol(int symbol) {
  // Only the first ten rows are searched, so symbol 50 of the last row gives -1.
  for (int i = 0; i < 10; ++i) {
    if (kGroups[i].symbol == symbol) return i;
  }
  return -1;
}

std::vector<CGruppen> CreateStandardGroups(CVarBase& file, int defaultVatRate,
                                           const TextSource& texts) {
  std::vector<CGruppen> groups;
  groups.reserve(kStandardGroupCount);
  for (int i = 0; i < kStandardGroupCount; ++i) {
    const StandardGroupSpec& row = kGroups[i];
    CGruppen group(file);
    group.fuelGroup = row.fuel ? 1 : 0;
    group.name = texts.Text(row.textId);
    // An empty translated text falls back to the built-in German name.
    if (group.name.empty()) group.name = row.germanName;
    group.standardNote = group.name;
    group.symbol = row.symbol;
    group.standardIndex = i;
    group.taxDeductible = row.taxDeductible;
    group.fixedCosts = row.fixedCosts;
    // Rows with defaultRate false, such as the fines row, get rate 0 whatever defaultVatRate is.
    group.vatRate = row.defaultRate ? defaultVatRate : 0;
    group.Append(true);
    groups.push_back(group);
  }
  return groups;
}

}  // namespace odolux

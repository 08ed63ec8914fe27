#pragma once
// The rows of the standard destinations dialog for one of its tabs: the known destinations or
// the deleted ones, in list order.
#include <cstdint>
#include <string>
#include <vector>

namespace odolux {

class CStandardFahrtList;
class TextSource;

struct StandardDestinationRow {
  std::uint32_t id = 0;
  std::string destination;  // "Ziel": city and street on two lines
  std::string start;        // "Standort"
  std::string distance;     // "Strecke", km format with " km"
  int symbol = -1;
};

std::vector<StandardDestinationRow> StandardDestinationRows(const CStandardFahrtList& list,
                                                            bool deletedTab, char decimalSymbol,
                                                            const TextSource& texts);

}  // namespace odolux

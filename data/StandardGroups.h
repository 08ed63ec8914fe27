#pragma once
// The eleven cost groups every new logbook starts with.
#include <string>
#include <vector>

#include "data/CGruppen.h"

namespace odolux {

class TextSource;

struct StandardGroupSpec {
  int textId;              // name: the group's text id
  const char* germanName;  // the built-in German name, also used to recognise older groups
  int symbol;
  bool fuel;
  bool taxDeductible;
  bool fixedCosts;
  bool defaultRate;  // false: VAT rate 0
};

inline constexpr int kStandardGroupCount = 11;
const StandardGroupSpec& StandardGroup(int index);

// Position of the standard group with this name (compared ignoring letter case), or -1.
int StandardGroupIndexByName(const std::string& name);
// Position of the standard group 0-9 with this symbol, or -1.
int StandardGroupIndexBySymbol(int symbol);

// Appends the eleven standard groups to the logbook file and returns them in order.
// Names come from the group texts of the current translation.
std::vector<CGruppen> CreateStandardGroups(CVarBase& file, int defaultVatRate,
                                           const TextSource& texts);

}  // namespace odolux

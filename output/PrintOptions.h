#pragma once
// The print options of a logbook: page margins (option 2), compact printing (22) and the colour
// of the rules (23), as the print options dialog shows and stores them.
#include <array>
#include <string>
#include <string_view>

namespace odolux {

class COptionTable;
class TextSource;

inline constexpr int kRuleColorCount = 4;

struct PrintOptions {
  std::array<int, 4> marginsMm{10, 10, 10, 10};  // left, top, right, bottom
  bool compact = false;
  int ruleColorIndex = 3;  // 0 light grey, 1 grey, 2 black, 3 blue
};

PrintOptions ReadPrintOptions(const COptionTable& options);
// Stores option 2 as "left,top,right,bottom", options 22 and 23; each only when it differs from
// what ReadPrintOptions reads now.
void StorePrintOptions(COptionTable& options, const PrintOptions& values);

// A margin as its field shows it: the number, a blank and "mm" (string 237).
std::string MarginFieldText(int mm, const TextSource& texts);
// A margin field read back: its leading integer ("12 mm" → 12; no number → 0).
int MarginFromFieldText(std::string_view text);

// The names of the rule colours (strings 4272 to 4275) in index order.
std::array<std::string, kRuleColorCount> RuleColorNames(const TextSource& texts);

}  // namespace odolux

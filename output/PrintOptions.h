#pragma once
// The print options of a logbook: page margins (option 2), compact printing (22) and the colour
// of the rules (23), and the rule colour of the list printouts that follows them.
#include <string>
#include <string_view>

#include "output/OutputMessages.h"
#include "toolkit/Color.h"

namespace odolux {

class COptionTable;

struct PrintMargins {
  int left = 10, top = 10, right = 10, bottom = 10;  // millimetres
  friend bool operator==(const PrintMargins&, const PrintMargins&) = default;
};

// "%d,%d,%d,%d" (left, top, right, bottom); anything that does not split into exactly four
// numbers gives 10 mm each.
PrintMargins ParseMargins(std::string_view text);
std::string MarginsText(const PrintMargins& margins);

inline constexpr int kRuleColourCount = 4;
// 0 light grey, 1 grey, 2 black, 3 blue; any other index light grey.
toolkit::Colorref RuleColour(int index);
// The rule colour of the list printouts when a logbook was just opened.
inline constexpr toolkit::Colorref kListRuleColourAtOpen = 0x323232;

struct PrintOptions {
  PrintMargins margins;
  bool compact = false;
  int ruleColour = 3;
  friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

PrintOptions ReadPrintOptions(const COptionTable& options);
void StorePrintOptions(COptionTable& options, const PrintOptions& chosen);

// The leading integer of a margin field ("15 mm" → 15); no number gives 0.
int MarginOfField(std::string_view text);

}  // namespace odolux

#include "output/PrintOptions.h"

#include <charconv>
#include <vector>

#include "common/TextFormat.h"
#include "data/OptionTable.h"

namespace odolux {

namespace {

bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

PrintMargins ParseMargins(std::string_view text) {
  std::vector<int> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    int value = 0;
    if (!ParseInt(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start),
                  value)) {
      return {};
    }
    parts.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) return {};
  return {parts[0], parts[1], parts[2], parts[3]};
}

std::string MarginsText(const PrintMargins& m) {
  return FormatText("%d,%d,%d,%d", {m.left, m.top, m.right, m.bottom});
}

toolkit::Colorref RuleColour(int index) {
  switch (index) {
    case 1:
      return 0x7F7F7F;
    case 2:
      return 0x000000;
    case 3:
      return 0xE6B464;
    default:
      return 0xE6E6E6;
  }
}

PrintOptions ReadPrintOptions(const COptionTable& options) {
  PrintOptions o;
  o.margins = ParseMargins(options.GetText(OptionKey::kMargins));
  o.compact = options.GetNumber(OptionKey::kCompactPrint, 0) != 0;
  o.ruleColour = options.GetNumber(OptionKey::kPrintLineColour, 3);
  return o;
}

void StorePrintOptions(COptionTable& options, const PrintOptions& chosen) {
  options.SetText(OptionKey::kMargins, MarginsText(chosen.margins));
  options.SetNumber(OptionKey::kCompactPrint, chosen.compact ? 1 : 0);
  options.SetNumber(OptionKey::kPrintLineColour, chosen.ruleColour);
}

int MarginOfField(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t end = i;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  int value = 0;
  std::from_chars(text.data() + i, text.data() + end, value);
  return value;
}

}  // namespace odolux

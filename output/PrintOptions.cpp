#include "output/PrintOptions.h"

#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "data/OptionTable.h"
#include "output/LogbookReportMessages.h"

namespace odolux {

PrintOptions ReadPrintOptions(const COptionTable& options) {
  PrintOptions p;
  p.marginsMm = options.GetMargins();
  p.compact = options.GetNumber(OptionKey::kCompactPrint, 0) != 0;
  p.ruleColorIndex = options.GetNumber(OptionKey::kPrintLineColour, 3);
  return p;
}

void StorePrintOptions(COptionTable& options, const PrintOptions& values) {
  // Only what differs from what the options read now is written: the dialog confirmed unchanged
  // leaves the file as it was, also when a value was never stored and shows its default.
  const PrintOptions stored = ReadPrintOptions(options);
  const auto& m = values.marginsMm;
  if (m != stored.marginsMm) options.SetMargins(m[0], m[1], m[2], m[3]);
  if (values.compact != stored.compact) {
    options.SetNumber(OptionKey::kCompactPrint, values.compact ? 1 : 0);
  }
  if (values.ruleColorIndex != stored.ruleColorIndex) {
    options.SetNumber(OptionKey::kPrintLineColour, values.ruleColorIndex);
  }
}

std::string MarginFieldText(int mm, const TextSource& texts) {
  return FormatText("%ld %s", {mm, texts.Text(msg::kTextMillimetre)});
}

int MarginFromFieldText(std::string_view text) {
  return ParseOptionNumber(std::string(text));
}

std::array<std::string, kRuleColorCount> RuleColorNames(const TextSource& texts) {
  std::array<std::string, kRuleColorCount> names;
  for (int i = 0; i < kRuleColorCount; ++i) names[i] = texts.Text(msg::kTextFirstRuleColorName + i);
  return names;
}

}  // namespace odolux

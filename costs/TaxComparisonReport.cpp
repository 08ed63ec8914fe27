// The tax comparison as a report of the cost report view, and of its printout. It has to read
// at 800 × 600: long labels wrap, prose runs over the columns instead of widening the first
// one, and each figure names its rule by a number whose text stands under "Regeln" at the end.
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/WordWrap.h"
#include "costs/TaxComparison.h"
#include "toolkit/TextMeasurer.h"

namespace odolux {
namespace {

constexpr std::size_t kColumns = 3;  // label, value, number of the rule
// Text values longer than this (and the vehicle's words and the result) stand after their
// label on a line of their own.
constexpr std::size_t kValueChars = 12;

std::vector<std::string> Wrapped(std::string_view text, int chars) {
  if (chars <= 0) return {std::string(text)};
  return WrapWords(text, chars, 1, [](std::string_view s) { return toolkit::Utf8Length(s); });
}

void Title(EvaluationReport& report, const std::string& title) {
  report.Add("");
  report.Add(FormatText("<h1><blue>%s\t\t", {title}));
}

}  // namespace

EvaluationReport TaxComparisonReport(const TaxComparison& c, const EvaluationFormat& format,
                                     TaxReportWidth width) {
  const TextSource& t = format.texts;
  const int labelChars = width.labelChars;
  const int lineChars = width.lineChars;
  const int ruleChars = width.lineChars;
  EvaluationReport report;
  report.header = FormatText("<h1>%s  <link>%04d</link>", {t.Translate("Steuervergleich"), c.year});
  report.columns = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kRight,
                    toolkit::CellAlign::kLeft};
  AddParagraph(report, t.Translate(kTaxEstimateNotice), kColumns, lineChars, "<red>");

  // The rules in the order they are first named.
  std::vector<std::string> rules;
  auto ruleNumber = [&](const std::string& rule) -> std::string {
    std::size_t n = 0;
    while (n < rules.size() && rules[n] != rule) ++n;
    if (n == rules.size()) rules.push_back(rule);
    return "[" + std::to_string(n + 1) + "]";
  };

  // The cheaper valuation and the lower method carry the marker before their rule's number.
  const std::string marker = "<green><b>" + t.Translate("günstiger") + " ";
  std::string section;
  for (const TaxLine& line : TaxComparisonLines(c, format.decimal, t)) {
    const std::string part = line.key.substr(0, line.key.find('.'));
    if (part != section && part != "vehicle") {
      section = part;
      Title(report, part == "flat"      ? t.Translate("Pauschalmethode (1 %)")
                    : part == "logbook" ? t.Translate("Fahrtenbuchmethode")
                                        : t.Translate("Ergebnis"));
      report.Add(FormatText("<b>%s\t<b>%s\t<b>%s",
                            {t.Translate("Posten"), t.Translate("Wert"), t.Translate("Regel")}));
      report.Add("<dotted>");
    }
    const std::string bold = line.marked || line.key == "result.lower" ? "<b>" : "";
    if (!line.isAmount && (part == "vehicle" || line.key == "result.lower" ||
                           toolkit::Utf8Length(line.value) > kValueChars)) {
      // "Antrieb: Elektro (Batterie)" on one line over the columns.
      std::string text = line.label + ": " + line.value;
      if (!line.rule.empty()) text += " " + ruleNumber(line.rule);
      AddParagraph(report, text, kColumns, lineChars, bold);
      continue;
    }
    const std::vector<std::string> label = Wrapped(line.label, labelChars);
    for (std::size_t i = 0; i + 1 < label.size(); ++i)
      report.Add(bold + LiteralCell(label[i]) + "\t\t");
    const std::string value =
        line.isAmount ? SignedAmount(line.cents, format.decimal) : LiteralCell(line.value);
    const std::string rule = line.rule.empty() ? std::string() : ruleNumber(line.rule);
    report.Add(bold + LiteralCell(label.empty() ? std::string() : label.back()) + "\t" + bold +
               value + "\t" +
               (line.marked    ? marker + rule
                : rule.empty() ? " "
                               : "<small><gray>" + rule));
  }
  Title(report, t.Translate("Hinweise"));
  AddParagraph(report,
               t.Translate("Die Entfernungspauschale steht bei beiden Methoden gleich zu und ist "
                           "nicht abgezogen."),
               kColumns, lineChars);
  for (TaxNote note : c.notes) AddParagraph(report, TaxNoteText(note, c, t), kColumns, lineChars);
  Title(report, t.Translate("Regeln"));
  for (std::size_t n = 0; n < rules.size(); ++n) {
    AddParagraph(report, "[" + std::to_string(n + 1) + "] " + rules[n], kColumns, ruleChars,
                 "<small><gray>");
  }
  report.Add("");
  report.Add("<fill>");
  return report;
}

}  // namespace odolux

// The tax comparison as a report of the cost report view, and of its printout.
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/TaxComparison.h"

namespace odolux {

EvaluationReport TaxComparisonReport(const TaxComparison& c, const EvaluationFormat& format) {
  const TextSource& t = format.texts;
  EvaluationReport report;
  report.header = FormatText("<h1>%s  <link>%04d</link>", {t.Translate("Steuervergleich"), c.year});
  report.columns = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kRight,
                    toolkit::CellAlign::kLeft, toolkit::CellAlign::kLeft};
  report.Add(FormatText("<red>%s", {t.Translate(kTaxEstimateNotice)}));
  const std::string marker = "<green><b>" + t.Translate("günstiger");
  std::string section;
  for (const TaxLine& line : TaxComparisonLines(c, format.decimal, t)) {
    const std::string part = line.key.substr(0, line.key.find('.'));
    if (part != section && part != "vehicle") {
      section = part;
      report.Add("");
      const std::string title = part == "flat"      ? t.Translate("Pauschalmethode (1 %)")
                                : part == "logbook" ? t.Translate("Fahrtenbuchmethode")
                                                    : t.Translate("Ergebnis");
      report.Add(FormatText("<h1><blue>%s", {title}));
      report.Add(FormatText("<b>%s\t<b>%s\t \t<b>%s",
                            {t.Translate("Posten"), t.Translate("Wert"), t.Translate("Regel")}));
      report.Add("<dotted>");
    }
    const std::string value =
        line.isAmount ? SignedAmount(line.cents, format.decimal) : LiteralCell(line.value);
    report.Add(FormatText(
        line.marked ? "<b>%s\t<b>%s\t%s\t<small><gray>%s" : "%s\t%s\t%s\t<small><gray>%s",
        {LiteralCell(line.label), value, line.marked ? marker : " ", LiteralCell(line.rule)}));
  }
  report.Add("");
  report.Add(FormatText("<h1><blue>%s", {t.Translate("Hinweise")}));
  report.Add(LiteralCell(t.Translate(
      "Die Entfernungspauschale steht bei beiden Methoden gleich zu und ist nicht abgezogen.")));
  for (TaxNote note : c.notes) report.Add(LiteralCell(TaxNoteText(note, c, t)));
  report.Add("");
  report.Add("<fill>");
  return report;
}

}  // namespace odolux

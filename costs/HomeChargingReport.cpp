// The home-charging statement as a report of the cost report view, and of its printout.
#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/EvaluationSource.h"
#include "costs/HomeCharging.h"
#include "costs/TaxComparison.h"
#include "costs/TaxRuleTable.h"
#include "costs/VehicleTaxData.h"

namespace odolux {
namespace {

// Renders hundredths with an empty unit. It serves for both kWh and meter readings, which share
// that scale.
std::string Kwh(std::int64_t hundredths, char decimal) {
  return QuantityText(hundredths, decimal, std::string_view());
}

// The prose lines stay within the table's width.
constexpr int kLineChars = 48;
// Matches the four alignments set in report.columns and the four tab-separated cells of every row.
constexpr std::size_t kColumns = 4;

// The three trailing tabs fill the row's other three columns, so the heading makes up a full
// four-cell row.
void Title(EvaluationReport& report, const std::string& title) {
  report.Add("");
  report.Add(FormatText("<h1><blue>%s\t\t\t", {title}));
}

}  // namespace

// The red estimate notice always comes first. The report then shows either why there is no
// statement, or four sections: the price, the monthly table, the single charges, and the notes.
EvaluationReport HomeChargingReport(const std::optional<HomeChargingStatement>& statement, int year,
                                    const EvaluationFormat& format) {
  const TextSource& t = format.texts;
  const char d = format.decimal;
  EvaluationReport report;
  report.header =
      FormatText("<h1>%s  <link>%04d</link>", {t.Translate("Ladestrom zu Hause"), year});
  report.columns = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kRight,
                    toolkit::CellAlign::kRight, toolkit::CellAlign::kRight};
  AddParagraph(report, t.Translate(kTaxEstimateNotice), kColumns, kLineChars, "<red>");
  // No statement means no price applied, so the user is asked to enter a contract price in the
  // vehicle's tax data.
  if (!statement) {
    report.Add("");
    AddParagraph(report,
                 FormatText(t.Translate("Für %d ist kein Durchschnittspreis für Strom hinterlegt. "
                                        "Bitte geben Sie Ihren Strompreis in den Steuerdaten des "
                                        "Fahrzeugs an."),
                            {year}),
                 kColumns, kLineChars);
    report.Add("<fill>");
    return report;
  }
  const HomeChargingStatement& s = *statement;
  // Names where the price came from: the contract, or the household average of the statement's
  // year.
  const std::string source =
      s.contractPrice
          ? t.Translate("Vertragspreis")
          : FormatText(t.Translate("Durchschnittspreis privater Haushalte %d"), {s.year});
  Title(report, t.Translate("Preis je kWh"));
  const std::string price = PricePerKwhText(s.pricePerKwh, d) + " " + format.currency + "/kWh";
  AddParagraph(report, price, kColumns, kLineChars, "<b>");
  AddParagraph(report, source, kColumns, kLineChars);

  Title(report, t.Translate("Ladungen zu Hause nach Monaten"));
  const std::string head =
      FormatText("<b>%s\t<b>%s\t<b>%s\t<b>%s",
                 {t.Translate("Monat"), t.Translate("Ladungen"), t.Translate("kWh"),
                  FormatText(t.Translate("steuerfrei (%s)"), {format.currency})});
  report.Add(head);
  report.Add("<dotted>");
  for (std::size_t m = 0; m < 12; ++m) {
    // In a monthly statement only that month's row is listed. The arrays are indexed 0 to 11,
    // while MonthName takes 1 to 12.
    if (s.month != 0 && static_cast<int>(m) + 1 != s.month) continue;
    report.Add(FormatText("%s\t%d\t%s\t%s", {MonthName(static_cast<int>(m) + 1, t), s.charges[m],
                                             Kwh(s.kwh[m], d), AmountText(s.amount[m], d)}));
  }
  report.Add("<line>");
  report.Add(FormatText(
      "<b>%s\t<b>%d\t<b>%s\t<b>%s",
      {t.Translate("Gesamt"), s.totalCharges, Kwh(s.totalKwh, d), AmountText(s.totalAmount, d)}));

  // The meter reading stands where the months have their count of charges.
  Title(report, t.Translate("Ladevorgänge zu Hause"));
  // Without any marked receipt, a sentence replaces the table of single charges.
  if (s.lines.empty()) {
    AddParagraph(report,
                 t.Translate("In diesem Jahr ist kein Tankbeleg als zu Hause geladen markiert."),
                 kColumns, kLineChars);
  } else {
    report.Add(FormatText("<b>%s\t<b>%s\t<b>%s\t<b>%s",
                          {t.Translate("Datum"), t.Translate("Zählerstand"), t.Translate("kWh"),
                           FormatText(t.Translate("Betrag (%s)"), {format.currency})}));
    report.Add("<dotted>");
    for (const HomeChargingLine& line : s.lines) {
      // A reading of 0 means the meter was not read and shows as "-". Other readings are in
      // hundredths of a kWh, like the quantity.
      report.Add(FormatText("%s\t%s\t%s\t%s",
                            {FormatDate(line.date, format.dateFormat),
                             line.meterReading == 0 ? std::string("-") : Kwh(line.meterReading, d),
                             Kwh(line.kwh, d), AmountText(line.amount, d)}));
    }
  }

  Title(report, t.Translate("Hinweise"));
  AddParagraph(report,
               t.Translate("Der Arbeitgeber darf den zu Hause geladenen Strom für den Dienstwagen "
                           "steuerfrei erstatten: die gemessenen kWh mal dem Preis je kWh."),
               kColumns, kLineChars);
  // The rule's legal source follows in small gray print below the explanation.
  AddParagraph(report, TaxRuleSource(TaxRule::kHomeCharging), kColumns, kLineChars,
               "<small><gray>");
  report.Add("");
  report.Add("<fill>");
  return report;
}

}  // namespace odolux

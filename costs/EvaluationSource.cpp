/*
 * Shared helpers of the evaluation reports: the amount and VAT that one occurrence of a receipt
 * counts, user text made into literal report cells, wrapped paragraphs, signed amounts, fuel
 * units, year stepping and the block of distances driven.
 */
#include "costs/EvaluationSource.h"

#include "common/Amount.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/StringIds.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/WordWrap.h"
#include "costs/CostMessages.h"
#include "ledger/TripEntryMessages.h"
#include "toolkit/TextMeasurer.h"

namespace odolux {

std::int64_t OccurrenceAmount(const CEreignisItem& receipt, bool net) {
  // The net view converts from the stored gross amount at the receipt's rate; the gross view
  // returns the stored amount unchanged.
  return net ? NetFromGross(receipt.amountGross, receipt.vatRate) : receipt.amountGross;
}

std::int64_t OccurrenceVat(const CEreignisItem& receipt) {
  // A rate of 0 or below counts no VAT at all.
  return receipt.vatRate > 0 ? VatShare(receipt.amountGross, receipt.vatRate) : 0;
}

std::string LiteralCell(std::string_view userText) {
  // A tab would split the cell, a line feed the row.
  std::string flat(userText);
  for (char& c : flat)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return LiteralMarkup(flat);
}

void AddParagraph(EvaluationReport& report, std::string_view text, std::size_t columns,
                  int lineChars, std::string_view tags) {
  // A cell followed by empty ones runs over them and leaves the column widths alone.
  const std::string spill(columns > 1 ? columns - 1 : 1, '\t');
  // Line length is counted in UTF-8 characters rather than bytes, so accented letters count once.
  const auto chars = [](std::string_view s) { return toolkit::Utf8Length(s); };
  for (const std::string& line : WrapWords(text, lineChars, 1, chars)) {
    report.Add(std::string(tags) + LiteralCell(line) + spill);
  }
}

std::string SignedAmount(std::int64_t cents, char decimal, std::string_view unit) {
  std::string text = AmountText(cents, decimal, unit);
  // Only negative amounts get the red tag; 0 and positive amounts are returned plain.
  return cents < 0 ? "<red>" + text : text;
}

FuelUnits FuelUnitsOf(const EvaluationFormat& format) {
  const TextSource& t = format.texts;
  // Electric quantities have no short unit; the second field stays empty.
  if (format.electric) return {t.Text(msg::kTextKilowattHours), std::string()};
  return {t.Text(msg::kTextLitres), t.Text(msg::kTextLitresShort)};
}

bool StepYear(int& year, bool forward, int lowest, int highest) {
  const int next = forward ? year + 1 : year - 1;
  // A step outside lowest..highest leaves the year unchanged.
  if (next < lowest || next > highest) return false;
  year = next;
  return true;
}

void AddDistanceBlock(EvaluationReport& report, const EvaluationFormat& format,
                      const int kmByType[3], int totalKm) {
  const TextSource& t = format.texts;
  report.Add("");
  report.Add("");
  report.Add(FormatText("<h1><blue>%s:", {t.Text(msg::kTextKmDriven)}));
  // The three trip types use consecutive text ids starting at kTextFirstTripType, with kmByType
  // indexed the same way.
  for (int type = 0; type < 3; ++type) {
    report.Add(FormatText("%s\t%s", {t.Text(msg::kTextFirstTripType + type),
                                     OdometerText(kmByType[type], format.decimal, t)}));
  }
  report.Add("<dotted>\t<dotted>");
  report.Add(
      FormatText("%s\t%s", {t.Text(msg::kTextTotal), OdometerText(totalKm, format.decimal, t)}));
}

}  // namespace odolux

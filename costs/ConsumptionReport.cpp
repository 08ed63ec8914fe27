/*
 * Builds two fuel evaluations as EvaluationReports of tab-separated, tagged lines added in display
 * order. ComputeMonthlyFuel sums non-struck trip kilometres and fuel-group receipts per month of
 * one year, and MonthlyConsumptionReport turns those sums into month lines and a total.
 * FuelReceiptReport lists each fuel receipt inside a CZeitraum with its unit price, then appends
 * the distance block and the consumption taken from the ledger's summary of the same period.
 * Quantities are hundredths of a unit, kilometres tenths and money cents throughout.
 */
#include "costs/ConsumptionReport.h"

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/NumberText.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {

namespace {

using toolkit::CellAlign;

// An empty unit leaves the number without a trailing blank.
std::string WithUnit(std::string number, const std::string& unit) {
  return unit.empty() ? number : number + " " + unit;
}

// The cell of a value: empty when the value is 0 or below.
std::string Cell(std::int64_t value, const std::string& text) {
  return value > 0 ? text : "";
}

}  // namespace

MonthlyFuel ComputeMonthlyFuel(const EvaluationSource& source, int year, bool net) {
  MonthlyFuel m;
  for (const TripEntry& trip : source.ledger.Entries()) {
    // Struck trips, trips of other years and trips without a date are left out. A month outside
    // 1..12 is ignored rather than used as an index.
    if (trip.struck || trip.startDate.year != year || trip.startDate.IsEmpty()) continue;
    int month = trip.startDate.month;
    if (month >= 1 && month <= 12) m.km[static_cast<std::size_t>(month - 1)] += trip.distance;
  }
  // Without a fuel group id, only the kilometres are filled and the quantity and cost sums stay
  // zero.
  if (source.fuelGroupId == 0) return m;
  for (const CEreignisItem& r : source.receipts) {
    if (static_cast<std::uint32_t>(r.groupId) != source.fuelGroupId || r.date.IsEmpty() ||
        r.date.year != year)
      continue;
    if (r.date.month < 1 || r.date.month > 12) continue;
    auto i = static_cast<std::size_t>(r.date.month - 1);
    m.quantity[i] += r.quantity;
    m.cost[i] += OccurrenceAmount(r, net);
  }
  return m;
}

std::int64_t ConsumptionPer100Km(std::int64_t quantity, std::int64_t km) {
  // Quantity in hundredths and km in tenths give tenths of a unit. For example, 4500 (45 L) over
  // 6000 (600 km) gives 75, which is 7.5 L per 100 km. The km < 1 guard avoids division by zero.
  return km < 1 ? 0 : quantity * 100 / km;
}

EvaluationReport MonthlyConsumptionReport(const EvaluationSource& source,
                                          const EvaluationFormat& format, int year) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  const FuelUnits units = FuelUnitsOf(format);
  const MonthlyFuel m = ComputeMonthlyFuel(source, year, format.net);

  EvaluationReport report;
  report.header =
      FormatText("<h1>%s  <link>%04d</link>", {t.Text(msg::kTextMonthlyConsumption), year});
  report.columns = {CellAlign::kLeft, CellAlign::kRight, CellAlign::kRight, CellAlign::kRight,
                    CellAlign::kRight};
  report.Add(
      FormatText("<h1><blue>%s\t<h1><blue>%s (%s)\t<h1><blue>%s\t<h1><blue>%s\t<h1><blue>%s",
                 {t.Text(msg::kTextConsumptionMonth), t.Text(msg::kTextConsumptionRefuelling),
                  units.longUnit, t.Text(msg::kTextConsumptionDriven),
                  t.Text(msg::kTextConsumptionPer100), t.Text(msg::kTextConsumptionCosts)}));
  report.Add("<dotted>");
  report.Add("");

  // With always false, a value of 0 or below leaves its cell blank, so months without data show
  // empty cells. The totals line passes true and shows every value.
  auto line = [&](std::int64_t quantity, std::int64_t km, std::int64_t cost, bool always) {
    std::int64_t consumption = ConsumptionPer100Km(quantity, km);
    auto cell = [always](std::int64_t v, const std::string& text) {
      return always ? text : Cell(v, text);
    };
    return std::vector<std::string>{
        cell(quantity, QuantityText(quantity, dec, units.shortUnit)),
        cell(km, OdometerText(km, dec, t)),
        cell(consumption, WithUnit(FixedPointText(consumption, 1, dec), units.shortUnit)),
        cell(cost, AmountText(cost, dec, format.currency))};
  };

  std::int64_t totalQuantity = 0, totalKm = 0, totalCost = 0;
  // The total consumption is recomputed from the summed quantity and km, not averaged from the
  // monthly figures.
  for (int i = 0; i < 12; ++i) {
    auto k = static_cast<std::size_t>(i);
    totalQuantity += m.quantity[k];
    totalKm += m.km[k];
    totalCost += m.cost[k];
    auto cells = line(m.quantity[k], m.km[k], m.cost[k], false);
    // The month number 1..12 is the line's data, and a blank line follows each month.
    report.Add(FormatText("%s\t%s\t%s\t%s\t%s",
                          {MonthName(i + 1, t), cells[0], cells[1], cells[2], cells[3]}),
               i + 1);
    report.Add("");
  }
  report.Add("<dotted>");
  report.Add("");
  auto totals = line(totalQuantity, totalKm, totalCost, true);
  report.Add(FormatText("<b>%s:\t<b>%s\t<b>%s\t<b>%s\t<b>%s",
                        {t.Text(msg::kTextSum), totals[0], totals[1], totals[2], totals[3]}));
  report.Add("");
  report.Add("<fill>");
  return report;
}

EvaluationReport FuelReceiptReport(const EvaluationSource& source, const EvaluationFormat& format,
                                   const CZeitraum& period) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  const FuelUnits units = FuelUnitsOf(format);

  EvaluationReport report;
  report.header = FormatText("<h1>%s   <link>%s</link>", {t.Text(msg::kTextRefuellingTotal),
                                                          period.Text(t, format.dateFormat)});
  report.columns = {CellAlign::kLeft,  CellAlign::kRight, CellAlign::kLeft,
                    CellAlign::kRight, CellAlign::kRight, CellAlign::kRight};
  report.Add(FormatText("<h1><blue>%s", {t.Text(msg::kTextFuelReceipts)}));
  report.Add("");
  report.Add(FormatText("<b>%s\t<b>%s\t<b>%s\t<b>%s (%s)\t<b>%s\t<b>%s/%s",
                        {t.Text(msg::kTextDate), t.Text(msg::kTextOdometer),
                         t.Text(msg::kTextPlace), t.Text(msg::kTextRefuelling), units.longUnit,
                         t.Text(msg::kTextCosts), t.Text(msg::kTextPrice), units.longUnit}));
  report.Add("<dotted>");
  report.Add("");

  std::int64_t totalQuantity = 0, totalCost = 0;
  if (source.fuelGroupId != 0) {
    for (const CEreignisItem& r : source.receipts) {
      // With all set, every receipt of the group is listed, including undated ones. Otherwise,
      // undated receipts are left out.
      if (static_cast<std::uint32_t>(r.groupId) != source.fuelGroupId || !period.Contains(r.date))
        continue;
      std::int64_t cost = OccurrenceAmount(r, format.net);
      // Cents times 100 over hundredths of a unit gives cents per unit. For example, 6750 cents
      // for 4500 (45 L) gives 150, which is 1.50 per litre. A quantity below 1 gives a price of 0.
      std::int64_t price = r.quantity < 1 ? 0 : cost * 100 / r.quantity;
      std::string place = r.place;
      // The separator appears only when both place and street are non-empty.
      if (!r.place.empty() && !r.street.empty()) place += ", ";
      place += r.street;
      report.Add(FormatText("%s\t%s\t%s\t%s\t%s\t%s",
                            {FormatDate(r.date, format.dateFormat),
                             r.odometer < 1 ? std::string() : OdometerText(r.odometer, dec, t),
                             LiteralCell(place), QuantityText(r.quantity, dec, units.shortUnit),
                             SignedAmount(cost, dec, format.currency),
                             SignedAmount(price, dec, format.currency)}),
                 static_cast<int>(r.id));
      totalQuantity += r.quantity;
      totalCost += cost;
    }
  }
  // The average price uses the same formula on the totals, so it is weighted by quantity.
  std::int64_t averagePrice = totalQuantity < 1 ? 0 : totalCost * 100 / totalQuantity;
  report.Add("");
  report.Add("<dotted>");
  report.Add(FormatText("<b>%s\t\t\t<b>%s\t<b>%s\t<b>%s",
                        {t.Text(msg::kTextSum), QuantityText(totalQuantity, dec, units.shortUnit),
                         AmountText(totalCost, dec, format.currency),
                         AmountText(averagePrice, dec, format.currency)}));

  // The kilometres come from the ledger's summary for the same period, not from the receipts'
  // odometer readings.
  const PeriodSummary summary = source.ledger.Summarize(period);
  AddDistanceBlock(report, format, summary.kmByType, summary.totalKm);

  // Multiplying by 1000 gives hundredths, so the result is shown as a quantity. For example, 4500
  // over 6000 km tenths gives 750, which is 7.50 L. ConsumptionPer100Km, by contrast, gives
  // tenths.
  std::int64_t per100 = summary.totalKm < 1 ? 0 : totalQuantity * 1000 / summary.totalKm;
  report.Add("");
  report.Add("");
  report.Add(FormatText("<h1><blue>%s", {t.Text(msg::kTextConsumption)}));
  report.Add("");
  // The translated text is the format string, and the quantity fills its %s.
  report.Add(FormatText("<b>" + t.Text(msg::kTextUsedPer100Km),
                        {QuantityText(per100, dec, units.longUnit)}));
  report.Add("");
  report.Add("<fill>");
  return report;
}

}  // namespace odolux

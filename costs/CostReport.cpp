/*
 * Builds three cost views from an EvaluationSource: a table of one year by month, a sums report
 * over a period with VAT and cost per km, and an averages report that divides the period sums by a
 * month count. Receipts reach their group through its position in source.groups, and receipts
 * whose group id is not in that list are skipped. SumByGroup feeds both period reports, and
 * AveragingSpan supplies the divisor for the averages. Sums are built for every group, but the
 * deductibility filter is applied only when rows are emitted, so column sums and totals cover only
 * the rows shown.
 */
#include "costs/CostReport.h"

#include <unordered_map>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "costs/Repetition.h"
#include "ledger/TripLedger.h"

namespace odolux {

namespace {

using toolkit::CellAlign;

// Maps each group id to its index in source.groups so each receipt finds its row in constant time;
// for example, groups with ids 7, 3 and 9 give {7→0, 3→1, 9→2}.
std::unordered_map<std::uint32_t, std::size_t> GroupPositions(const EvaluationSource& source) {
  std::unordered_map<std::uint32_t, std::size_t> positions;
  positions.reserve(source.groups.size());
  for (std::size_t i = 0; i < source.groups.size(); ++i) {
    positions.emplace(source.groups[i].id, i);  // a repeated id keeps its first entry
  }
  return positions;
}

// Amount text without currency, red when negative, empty when 0.
std::string AmountCell(std::int64_t cents, char decimal) {
  return cents == 0 ? std::string() : SignedAmount(cents, decimal);
}

// Prepends only an opening tag, the same way the header rows mark each tab-separated cell bold
// with a leading <b>.
std::string Bold(const std::string& text) {
  return "<b>" + text;
}

}  // namespace

// kAll, and any value outside the two named cases, lets every group through.
bool PassesFilter(const CGruppenItem& group, Deductibility filter) {
  switch (filter) {
    case Deductibility::kDeductible:
      return group.taxDeductible;
    case Deductibility::kNotDeductible:
      return !group.taxDeductible;
    default:
      return true;
  }
}

std::string FilterText(const TextSource& texts, Deductibility filter) {
  // The text id is kTextFirstDeductibility plus the enum value, so the texts for kAll, kDeductible
  // and kNotDeductible must lie consecutively in that order.
  return texts.Text(msg::kTextFirstDeductibility + static_cast<int>(filter));
}

// Chooses the net or the gross note according to the view and fills the currency into its
// placeholder.
std::string NetGrossNote(const EvaluationFormat& format) {
  return FormatText(format.texts.Text(format.net ? msg::kTextNetNote : msg::kTextGrossNote),
                    {format.currency});
}

MonthlyCostTable MonthlyCosts(const EvaluationSource& source, const EvaluationFormat& format,
                              int year, Deductibility filter) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  MonthlyCostTable table;
  table.header = FormatText("<h1>%s  <link>%04d</link>", {FilterText(t, filter), year});
  table.columnTitles.push_back(t.Text(msg::kTextGroup));
  // Twelve short month names sit between the group and sum titles, giving 14 titles that line up
  // with the 14 cells of each row.
  for (int m = 1; m <= 12; ++m) table.columnTitles.push_back(ShortMonthName(m, t));
  table.columnTitles.push_back(t.Text(msg::kTextSum));

  const auto positions = GroupPositions(source);
  // One slot of twelve months for every group, filtered or not, indexed by group position.
  std::vector<std::array<std::int64_t, 12>> sums(source.groups.size());
  for (const CEreignisItem& r : source.receipts) {
    if (r.date.IsEmpty() || r.date.year > year) continue;
    auto found = positions.find(r.groupId);
    if (found == positions.end()) continue;
    const std::int64_t amount = OccurrenceAmount(r, format.net);
    const int count = OccurrenceCount(r);
    for (int k = 0; k < count; ++k) {
      Date d = OccurrenceDate(r, k);
      // The loop stops at the first occurrence that has no date or falls after the year, so later
      // ones are never examined; occurrences before the year are only stepped over.
      if (d.IsEmpty() || d.year > year) break;
      // A monthly receipt starting in November 2023, evaluated for 2024, skips its two 2023
      // occurrences, adds its amount to each of the twelve 2024 months, and then stops at January
      // 2025.
      if (d.year == year) sums[found->second][static_cast<std::size_t>(d.month - 1)] += amount;
    }
  }

  for (std::size_t g = 0; g < source.groups.size(); ++g) {
    const CGruppenItem& group = source.groups[g];
    // Filtered groups are left out of the column sums and the grand total as well as the rows.
    if (!PassesFilter(group, filter)) continue;
    MonthlyCostTable::Row row;
    row.groupId = group.id;
    row.symbol = group.symbol;
    row.months = sums[g];
    row.cells.push_back(LiteralCell(group.name));
    for (std::size_t m = 0; m < 12; ++m) {
      row.total += row.months[m];
      table.columnSums[m] += row.months[m];
      row.cells.push_back(AmountCell(row.months[m], dec));
    }
    // Unlike the month cells, the row total is shown even when it is 0.
    row.cells.push_back(SignedAmount(row.total, dec));
    table.total += row.total;
    table.rows.push_back(std::move(row));
  }

  table.footer.push_back(Bold(t.Text(msg::kTextTotal)));
  for (std::int64_t sum : table.columnSums) {
    // The footer uses AmountText, not SignedAmount, so negative sums are bold but not red; an
    // empty string keeps a zero month blank.
    table.footer.push_back(sum == 0 ? std::string() : Bold(AmountText(sum, dec)));
  }
  table.footer.push_back(Bold(AmountText(table.total, dec)));
  return table;
}

// Each receipt adds its per-occurrence amount and VAT once for every occurrence in the period; for
// example, 3 occurrences of a 5,000-cent receipt add 15,000. Only the amount depends on the net
// view, not the VAT.
GroupSums SumByGroup(const EvaluationSource& source, const CZeitraum& period, bool net) {
  GroupSums sums;
  sums.amount.assign(source.groups.size(), 0);
  sums.vat.assign(source.groups.size(), 0);
  const auto positions = GroupPositions(source);
  for (const CEreignisItem& r : source.receipts) {
    auto found = positions.find(r.groupId);
    if (found == positions.end()) continue;
    const int n = OccurrencesInPeriod(r, period).count;
    if (n == 0) continue;
    sums.amount[found->second] += n * OccurrenceAmount(r, net);
    sums.vat[found->second] += n * OccurrenceVat(r);
  }
  return sums;
}

EvaluationReport CostSumReport(const EvaluationSource& source, const EvaluationFormat& format,
                               const CZeitraum& period, Deductibility filter) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  EvaluationReport report;
  report.header = FormatText("<h1>%s  <link>%s</link>",
                             {FilterText(t, filter), period.Text(t, format.dateFormat)});
  // Five columns: group, amount, VAT, a blank spacer and cost per km.
  report.columns = {CellAlign::kLeft, CellAlign::kRight, CellAlign::kRight, CellAlign::kLeft,
                    CellAlign::kRight};
  report.Add(FormatText("<b>%s\t<b>%s\t<b>%s\t \t<b>%s",
                        {t.Text(msg::kTextGroup), t.Text(msg::kTextAmount), t.Text(msg::kTextVat),
                         t.Text(msg::kTextPerKm)}));
  report.Add("<dotted>");
  report.Add("");

  const GroupSums sums = SumByGroup(source, period, format.net);
  // The ledger summary supplies both the divisor for cost per km and the distances for the block
  // at the end.
  const PeriodSummary summary = source.ledger.Summarize(period);
  const std::int64_t distance = summary.totalKm;
  // Cents per km: amount × 10 / tenths of a km; empty without an amount or a distance.
  auto perKm = [&](std::int64_t amount) {
    // For example, 12,000 cents over 1,500 tenths of a km (150 km) gives 12,000 × 10 / 1,500 = 80
    // cents per km; integer division drops any fraction.
    return amount == 0 || distance == 0 ? std::string() : SignedAmount(amount * 10 / distance, dec);
  };
  // The spacer column holds a blank, not nothing: an empty cell would let the right-aligned VAT
  // spill into it, and a spilling cell does not widen its column, which clips large amounts.
  std::int64_t totalAmount = 0, totalVat = 0;
  for (std::size_t g = 0; g < source.groups.size(); ++g) {
    const CGruppenItem& group = source.groups[g];
    if (!PassesFilter(group, filter)) continue;
    // The group id is passed as the line's data so the line can be selected.
    report.Add(
        FormatText("%s\t%s\t%s\t \t%s", {LiteralCell(group.name), SignedAmount(sums.amount[g], dec),
                                         AmountCell(sums.vat[g], dec), perKm(sums.amount[g])}),
        static_cast<int>(group.id));
    totalAmount += sums.amount[g];
    totalVat += sums.vat[g];
  }
  report.Add("");
  report.Add("<dotted>");
  report.Add("");
  report.Add(FormatText("<b>%s:\t<b>%s\t<b>%s\t \t<b>%s",
                        {t.Text(msg::kTextTotal), SignedAmount(totalAmount, dec),
                         AmountText(totalVat, dec), perKm(totalAmount)}));
  // The distance block comes after the totals line, using the same summary as the per-km column.
  AddDistanceBlock(report, format, summary.kmByType, summary.totalKm);
  report.Add("");
  report.Add("<fill>");
  return report;
}

AverageSpan AveragingSpan(const EvaluationSource& source, const CZeitraum& period,
                          const Date& today) {
  AverageSpan span;
  // A bounded period is used exactly as given; only "all" derives its span from the receipts.
  if (!period.all) {
    span.start = period.start;
    span.end = period.end;
  } else {
    // For "all", the span starts as the last 30 days up to today and is only ever widened.
    span.start = AddDays(today, -30);
    span.end = today;
    bool firstSeen = false;
    for (const CEreignisItem& r : source.receipts) {
      if (r.date.IsEmpty()) continue;
      if (!firstSeen) {  // the list is sorted by date: the first dated receipt is the earliest
        firstSeen = true;
        if (CompareDates(r.date, span.start) < 0) span.start = r.date;
      }
      // The end moves to the last occurrence of any receipt that falls after the current end.
      Date last = OccurrenceDate(r, OccurrencesWithinCalendar(r) - 1);
      if (!last.IsEmpty() && CompareDates(last, span.end) > 0) span.end = last;
    }
  }
  // For example, 15 Nov 2023 to 3 Feb 2024 gives (2024 − 2023) × 12 + 2 − 11 + 1 = 4 months; the
  // days within the months do not count.
  const int months = (span.end.year - span.start.year) * 12 + span.end.month - span.start.month + 1;
  // A period whose end lies before its start still divides by one month, never by 0 or less.
  span.months = months < 1 ? 1 : months;
  return span;
}

CZeitraum CostSumPrintPeriod(const EvaluationSource& source, const CZeitraum& period,
                             const Date& today) {
  // A bounded period is printed unchanged.
  if (!period.all) return period;
  const AverageSpan span = AveragingSpan(source, period, today);
  CZeitraum printed(false, span.start, span.end);
  for (const TripEntry& trip : source.ledger.Entries()) {
    // Both the start and the end date of each trip can widen the printed span, in either
    // direction.
    for (const Date& d : {trip.startDate, trip.endDate}) {
      if (d.IsEmpty()) continue;
      if (CompareDates(d, printed.start) < 0) printed.start = d;
      if (CompareDates(d, printed.end) > 0) printed.end = d;
    }
  }
  return printed;
}

EvaluationReport CostAverageReport(const EvaluationSource& source, const EvaluationFormat& format,
                                   const CZeitraum& period, Deductibility filter) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  EvaluationReport report;
  report.header = FormatText("<h1>%s  <link>%s</link>",
                             {t.Text(msg::kTextAverageCosts), period.Text(t, format.dateFormat)});
  report.columns = {CellAlign::kLeft, CellAlign::kRight, CellAlign::kRight,
                    CellAlign::kLeft, CellAlign::kRight, CellAlign::kRight};

  // The span only sets the divisor and the period line; the sums below still cover the period that
  // was passed in.
  const AverageSpan span = AveragingSpan(source, period, format.today);
  const CZeitraum spanPeriod(false, span.start, span.end);
  // A single month gets its own singular text instead of the month-count pattern.
  const std::string monthsText = span.months == 1
                                     ? t.Text(msg::kTextOneMonth)
                                     : FormatText(t.Text(msg::kTextMonths), {span.months});
  report.Add(FormatText("<h1><blue>%s", {t.Text(msg::kTextAverageMonthlyCosts)}));
  report.Add(FormatText("<h1>%s:  %s  (%s)", {t.Text(msg::kTextPeriod),
                                              spanPeriod.Text(t, format.dateFormat), monthsText}));
  report.Add("");
  report.Add("");
  report.Add(FormatText("<h1><blue>%s", {t.Text(msg::kTextCostBreakdown)}));
  report.Add("");
  report.Add(FormatText("<b>%s\t<b>%s\t<b>%s\t \t<b>%s\t<b>%s",
                        {t.Text(msg::kTextGroup), t.Text(msg::kTextTotal), t.Text(msg::kTextVat),
                         t.Text(msg::kTextMonthly), t.Text(msg::kTextVat)}));
  report.Add("<dotted>");
  report.Add("");

  // Monthly values are the period sums divided by span.months with integer division; for example,
  // 10,000 cents over 3 months show as 3,333.
  const GroupSums sums = SumByGroup(source, period, format.net);
  std::int64_t totalAmount = 0, totalVat = 0;
  for (std::size_t g = 0; g < source.groups.size(); ++g) {
    const CGruppenItem& group = source.groups[g];
    if (!PassesFilter(group, filter)) continue;
    report.Add(
        FormatText("%s\t%s\t%s\t \t%s\t%s",
                   {LiteralCell(group.name), SignedAmount(sums.amount[g], dec),
                    AmountCell(sums.vat[g], dec), SignedAmount(sums.amount[g] / span.months, dec),
                    AmountCell(sums.vat[g] / span.months, dec)}),
        static_cast<int>(group.id));
    totalAmount += sums.amount[g];
    totalVat += sums.vat[g];
  }
  report.Add("");
  report.Add("<dotted>");
  report.Add("");
  // The monthly totals divide the grand totals, not the rounded row values, so they can differ
  // from the sum of the rows: two groups of 101 cents over 3 months show 33 each, but the total
  // shows 202 / 3 = 67.
  report.Add(FormatText(
      "<b>%s:\t<b>%s\t<b>%s\t \t<b>%s\t<b>%s",
      {t.Text(msg::kTextTotal), SignedAmount(totalAmount, dec), AmountText(totalVat, dec),
       SignedAmount(totalAmount / span.months, dec), AmountText(totalVat / span.months, dec)}));
  report.Add("");
  report.Add("<fill>");
  return report;
}

}  // namespace odolux

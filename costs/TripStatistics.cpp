/*
 * Builds the chart views of the cost and trip evaluations: monthly cost bars, a pie of costs by
 * group over a period, monthly kilometre bars (in total or stacked by trip type) and a pie of
 * kilometres by trip type. Each chart sums receipts or logbook trips from the EvaluationSource,
 * then fills a LineChartView or PieChartView with header, footer, series or slices, and legend
 * rows. MonthlyCostSums feeds MonthlyCostChart, and ComputeMonthlyDistances feeds
 * MonthlyDistanceChart. Amounts are cents and distances tenths of a km; the bar charts show both
 * in whole units.
 */
#include "costs/TripStatistics.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "costs/CostReport.h"
#include "costs/Repetition.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {

using toolkit::Rgb;

// Slice i of the cost pie takes entry i, and the merged "other costs" slice takes entry
// kOwnCostSlices, so kOwnCostSlices must stay below 20 to index within this table.
const toolkit::Colorref kCostSliceColours[20] = {
    Rgb(0x87, 0xD7, 0x50), Rgb(0xF0, 0x4D, 0x4E), Rgb(0x4D, 0x82, 0xB8), Rgb(0xFF, 0xD2, 0x32),
    Rgb(0xE6, 0x64, 0xF0), Rgb(0xA4, 0xD1, 0xDC), Rgb(0xFF, 0xAA, 0x3C), Rgb(0xFF, 0xFF, 0xFF),
    Rgb(0xC0, 0xC0, 0xC0), Rgb(0xC3, 0x5E, 0x12), Rgb(0xAA, 0xFF, 0x78), Rgb(0xFF, 0xAA, 0xAA),
    Rgb(0x82, 0xAA, 0xFF), Rgb(0xD2, 0x8C, 0xFF), Rgb(0xFF, 0xFF, 0x82), Rgb(0x82, 0xC8, 0xB4),
    Rgb(0xFF, 0xE6, 0xB4), Rgb(0xD2, 0x47, 0x26), Rgb(0x82, 0x82, 0x82), Rgb(0xBE, 0xC8, 0x64)};

namespace {

constexpr toolkit::Colorref kCostSeriesColour = Rgb(0xDC, 0x78, 0x6E);

// A linear search; it returns nullptr for an id that has no group, as for receipts of a deleted
// group.
const CGruppenItem* FindGroup(const EvaluationSource& source, std::uint32_t id) {
  for (const CGruppenItem& g : source.groups) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

// The name of the group filter: the group's name, "Unbekannte Gruppe (ID: n)" for a group
// without a name; "" for no filter.
std::string GroupFilterName(const EvaluationSource& source, const TextSource& t,
                            std::uint32_t groupFilter) {
  // A filter of 0 means all groups, so the name is empty.
  if (groupFilter == 0) return {};
  const CGruppenItem* g = FindGroup(source, groupFilter);
  // A missing or unnamed group falls back to the unknown-group text with the id filled in, so
  // filter 7 gives that text with 7.
  if (!g || g->name.empty())
    return FormatText(t.Text(msg::kTextUnknownGroup), {static_cast<unsigned long>(groupFilter)});
  return LiteralCell(g->name);
}

bool InYearAndMonth(const Date& d, int year) {
  // The month check keeps month − 1 inside the 12-slot arrays that callers index.
  return !d.IsEmpty() && d.year == year && d.month >= 1 && d.month <= 12;
}

// A separator row followed by a bold total row; callers add it only after all slices, and never to
// an empty pie.
void AddLegendTotal(PieChartView& pie, const std::string& total, const TextSource& t) {
  PieLegendRow line;
  line.separator = true;
  line.name = "<line>";
  line.value = "<line>";
  pie.legend.push_back(line);
  PieLegendRow row;
  row.name = "<b>" + t.Text(msg::kTextTotal);
  row.value = "<b>" + total;
  pie.legend.push_back(row);
}

}  // namespace

std::vector<std::string> MonthLabels(int year, int months, const TextSource& texts) {
  std::vector<std::string> labels;
  for (int m = 1; m <= months; ++m) {
    std::string label = ShortMonthName(m, texts);
    // Only the first label carries the year, as two digits with a leading zero: 2005 gives "'05"
    // after January's short name.
    if (m == 1) label += FormatText("'%02d", {year % 100});
    labels.push_back(std::move(label));
  }
  return labels;
}

// For each month of the year, this adds up the amounts of every occurrence of the receipts that
// fall in that month; a group filter of 0 takes all groups, and `net` picks the net or gross
// amount.
std::array<std::int64_t, 12> MonthlyCostSums(const EvaluationSource& source, int year,
                                             std::uint32_t groupFilter, bool net) {
  std::array<std::int64_t, 12> month{};
  for (const CEreignisItem& r : source.receipts) {
    if (groupFilter != 0 && static_cast<std::uint32_t>(r.groupId) != groupFilter) continue;
    // A receipt dated after the year cannot reach it, but an earlier one may repeat into it.
    if (r.date.IsEmpty() || r.date.year > year) continue;
    const std::int64_t amount = OccurrenceAmount(r, net);
    const int count = OccurrenceCount(r);
    for (int k = 0; k < count; ++k) {
      Date d = OccurrenceDate(r, k);
      // The loop stops at the first occurrence past the year, so later indices are never examined.
      if (d.IsEmpty() || d.year > year) break;
      if (InYearAndMonth(d, year)) month[static_cast<std::size_t>(d.month - 1)] += amount;
    }
  }
  return month;
}

std::string CostSeriesName(const EvaluationSource& source, const TextSource& texts,
                           std::uint32_t groupFilter) {
  return groupFilter == 0 ? texts.Text(msg::kTextCosts)
                          : GroupFilterName(source, texts, groupFilter);
}

LineChartView MonthlyCostChart(const EvaluationSource& source, const EvaluationFormat& format,
                               int year, std::uint32_t groupFilter) {
  const TextSource& t = format.texts;
  const std::array<std::int64_t, 12> month = MonthlyCostSums(source, year, groupFilter, format.net);
  const std::string name = CostSeriesName(source, t, groupFilter);
  const bool currentYear = year == format.today.year;
  // For the current year the bars stop at today's month; the clamp keeps an odd month value within
  // 1 to 12.
  const int months = currentYear ? std::clamp(format.today.month, 1, 12) : 12;

  LineChartView view;
  view.header = FormatText("<h1>%s  <link>%04d</link>", {name, year});
  view.footer = NetGrossNote(format);
  Stat::ChartSeries series;
  series.name = FormatText("%s %04d", {name, year});
  series.colour = kCostSeriesColour;
  series.style = Stat::SeriesStyle::kBars;
  for (int m = 0; m < months; ++m)
    series.values.push_back(static_cast<double>(month[static_cast<std::size_t>(m)] / 100));
  view.chart.series.push_back(std::move(series));
  view.chart.xLabels = MonthLabels(year, months, t);
  // The current year marks its last shown month; −1 marks none.
  view.chart.currentIndex = currentYear ? months - 1 : -1;
  return view;
}

PieChartView CostSplitChart(const EvaluationSource& source, const EvaluationFormat& format,
                            const CZeitraum& period, std::uint32_t groupFilter) {
  const TextSource& t = format.texts;
  const char dec = format.decimal;
  // Sums by group id, so that receipts of a deleted group still form a slice ("Ohne Angabe").
  std::unordered_map<std::uint32_t, std::int64_t> sums;
  std::vector<std::uint32_t> order;  // first appearance, for a stable order of equal sums
  for (const CEreignisItem& r : source.receipts) {
    if (groupFilter != 0 && static_cast<std::uint32_t>(r.groupId) != groupFilter) continue;
    const int n = OccurrencesInPeriod(r, period).count;
    if (n == 0) continue;
    auto [it, inserted] = sums.emplace(r.groupId, 0);
    if (inserted) order.push_back(r.groupId);
    it->second += n * OccurrenceAmount(r, format.net);
  }
  // Cache order first, then groups that no longer exist.
  std::vector<std::pair<std::uint32_t, std::int64_t>> groups;
  // Groups that still exist come first in the order of source.groups, and zero sums are skipped.
  // Erasing the found entry leaves only ids without a group for the second loop, so no id is added
  // twice.
  for (const CGruppenItem& g : source.groups) {
    auto it = sums.find(g.id);
    if (it != sums.end() && it->second != 0) groups.emplace_back(g.id, it->second);
    if (it != sums.end()) sums.erase(it);
  }
  for (std::uint32_t id : order) {
    auto it = sums.find(id);
    if (it != sums.end() && it->second != 0) groups.emplace_back(id, it->second);
  }
  // The sort is stable, so equal sums keep the order built above.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });

  PieChartView pie;
  pie.header = FormatText("<h1>%s  <link>%s</link>",
                          {t.Text(msg::kTextCosts), period.Text(t, format.dateFormat)});
  pie.footer = NetGrossNote(format);
  if (groups.empty()) return pie;

  // `total` covers every group, while slices past kOwnCostSlices only add to `rest`, which becomes
  // one merged slice.
  std::int64_t total = 0, rest = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto [id, sum] = groups[i];
    total += sum;
    if (static_cast<int>(i) >= kOwnCostSlices) {
      rest += sum;
      continue;
    }
    const CGruppenItem* g = FindGroup(source, id);
    // A missing or unnamed group is shown with the not-stated text.
    std::string name = g && !g->name.empty() ? LiteralCell(g->name) : t.Text(msg::kTextNotStated);
    const toolkit::Colorref colour = kCostSliceColours[i];
    pie.slices.push_back({static_cast<double>(sum), colour, name});
    // The legend row keeps the group id; the merged row below carries 0 because it stands for
    // several groups.
    pie.legend.push_back({name, SignedAmount(sum, dec), colour, id, false});
  }
  if (static_cast<int>(groups.size()) > kOwnCostSlices) {
    const toolkit::Colorref colour = kCostSliceColours[kOwnCostSlices];
    pie.slices.push_back({static_cast<double>(rest), colour, t.Text(msg::kTextOtherCosts)});
    pie.legend.push_back({t.Text(msg::kTextOtherCosts), SignedAmount(rest, dec), colour, 0, false});
  }
  AddLegendTotal(pie, SignedAmount(total, dec), t);
  return pie;
}

// This sums, per month of the year, the distance of each trip not struck by its start date, in
// total and by clamped trip type. A driverId of 0 takes all drivers.
MonthlyDistances ComputeMonthlyDistances(const TripLedger& ledger, int year, int driverId) {
  MonthlyDistances d;
  for (const TripEntry& trip : ledger.Entries()) {
    // Only the start date counts, so a trip that ends in the next year counts in the month it
    // started.
    if (trip.struck || !InYearAndMonth(trip.startDate, year)) continue;
    if (driverId != 0 && trip.driverId != driverId) continue;
    const int m = trip.startDate.month - 1;
    const int type = trip.ClampedType();
    d.total[m] += trip.distance;
    d.byType[type][m] += trip.distance;
    // Type 2 is the third series, home to work; this flag decides whether the split chart and
    // footer show it.
    if (type == 2) d.anyHomeToWork = true;
  }
  return d;
}

LineChartView MonthlyDistanceChart(const EvaluationSource& source, const EvaluationFormat& format,
                                   int year, int driverId, const std::string& driverName,
                                   bool split) {
  const TextSource& t = format.texts;
  const MonthlyDistances d = ComputeMonthlyDistances(source.ledger, year, driverId);
  LineChartView view;
  view.header = driverName.empty()
                    ? FormatText("<h1>%s  <link>%04d</link>", {t.Text(msg::kTextTrips), year})
                    : FormatText("<h1>%s (%s)  <link>%04d</link>",
                                 {t.Text(msg::kTextTrips), LiteralCell(driverName), year});
  auto series = [](std::string name, toolkit::Colorref colour, Stat::SeriesStyle style,
                   const std::int64_t* tenths) {
    Stat::ChartSeries s{std::move(name), colour, style, {}};
    // Tenths are truncated to whole km before the conversion: 1239 tenths gives 123.
    for (int m = 0; m < 12; ++m) s.values.push_back(static_cast<double>(tenths[m] / 10));
    return s;
  };
  if (!split) {
    view.chart.series.push_back(
        series(t.Text(msg::kTextKmDriven), kTripTypeColours[0], Stat::SeriesStyle::kBars, d.total));
    view.footer = t.Text(msg::kTextAllInKm);
  } else {
    // The series index, the colour index and the text offset from kTextFirstTripType all use the
    // same type number, so they must stay aligned.
    const int types = d.anyHomeToWork ? 3 : 2;
    for (int type = 0; type < types; ++type) {
      view.chart.series.push_back(series(t.Text(msg::kTextFirstTripType + type),
                                         kTripTypeColours[type], Stat::SeriesStyle::kStacked,
                                         d.byType[type]));
    }
    view.footer = FormatText("<iblue>%s   <igreen>%s", {t.Text(msg::kTextTripTypeBusiness),
                                                        t.Text(msg::kTextTripTypePrivate)});
    if (d.anyHomeToWork)
      view.footer += FormatText("   <iyellow>%s", {t.Text(msg::kTextTripTypeHomeToWork)});
    view.footer += "    " + t.Text(msg::kTextAllInKm);
  }
  view.chart.xLabels = MonthLabels(year, 12, t);
  // Unlike the cost chart, the month here is not clamped.
  view.chart.currentIndex = year == format.today.year ? format.today.month - 1 : -1;
  return view;
}

// This sums the distances of trips not struck that start in the period, by trip type, into at most
// three slices ordered by size.
PieChartView TripTypeSplitChart(const EvaluationSource& source, const EvaluationFormat& format,
                                const CZeitraum& period, int driverId,
                                const std::string& driverName) {
  const TextSource& t = format.texts;
  std::int64_t km[3] = {};
  for (const TripEntry& trip : source.ledger.Entries()) {
    if (trip.struck || !period.Contains(trip.startDate)) continue;
    if (driverId != 0 && trip.driverId != driverId) continue;
    km[trip.ClampedType()] += trip.distance;
  }
  PieChartView pie;
  const std::string periodText = period.Text(t, format.dateFormat);
  pie.header = driverName.empty()
                   ? FormatText("<h1>%s  <link>%s</link>", {t.Text(msg::kTextTrips), periodText})
                   : FormatText("<h1>%s (%s)  <link>%s</link>",
                                {t.Text(msg::kTextTrips), LiteralCell(driverName), periodText});
  pie.footer = t.Text(msg::kTextAllInKm);

  int order[3] = {0, 1, 2};
  // The type indices are sorted by km in descending order; on a tie the stable sort keeps the
  // lower type first.
  std::stable_sort(order, order + 3, [&](int a, int b) { return km[a] > km[b]; });
  std::int64_t total = 0;
  int position = 0;
  for (int type : order) {
    if (km[type] == 0) continue;
    // The colours go by position: the largest slice blue, the next green, the third yellow.
    const toolkit::Colorref colour = kTripTypeColours[position++];
    const std::string name = t.Text(msg::kTextFirstTripType + type);
    const std::string distance = OdometerText(km[type], format.decimal, t);
    pie.slices.push_back({static_cast<double>(km[type]), colour, name});
    pie.legend.push_back({name, distance, colour, 0, false});
    total += km[type];
  }
  // Without any kilometres the pie keeps only its header and footer.
  if (pie.slices.empty()) return pie;
  AddLegendTotal(pie, OdometerText(total, format.decimal, t), t);
  return pie;
}

}  // namespace odolux

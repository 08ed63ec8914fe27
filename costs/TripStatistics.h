#pragma once
// The statistics charts: costs per month of a year and their split by cost group, kilometres
// per month (optionally by trip type) and their split by trip type, for one driver or all.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "costs/EvaluationSource.h"
#include "toolkit/ChartData.h"

namespace odolux {

class CZeitraum;

// Trip type colours: business blue, private green, home to work yellow.
inline constexpr toolkit::Colorref kTripTypeColours[3] = {
    toolkit::Rgb(0x4D, 0x82, 0xB8), toolkit::Rgb(0x87, 0xD7, 0x50), toolkit::Rgb(0xFF, 0xD2, 0x32)};
// The slice colours of the cost split, in slice order.
extern const toolkit::Colorref kCostSliceColours[20];
// At most this many groups get a slice of their own; the rest share "Sonstige Kosten".
inline constexpr int kOwnCostSlices = 14;

struct LineChartView {
  std::string header;  // heading line markup
  std::string footer;
  Stat::LineChartData chart;
};

struct PieLegendRow {
  std::string name;   // markup of the name cell
  std::string value;  // markup of the value cell
  toolkit::Colorref colour = 0;
  std::uint32_t groupId = 0;  // the group of a cost slice; 0 for others and for trip types
  bool separator = false;     // the "<line>" row before the total
};

struct PieChartView {
  std::string header;
  std::string footer;
  Stat::ChartArray slices;  // empty: nothing in the period
  std::vector<PieLegendRow> legend;
};

// The x labels of a year's months: the month cut to three letters, "'yy" added to the first
// month and to January.
std::vector<std::string> MonthLabels(int year, int months, const TextSource& texts);

// The costs of a year (of one group, or all for 0) per month, in cents, net or gross.
std::array<std::int64_t, 12> MonthlyCostSums(const EvaluationSource& source, int year,
                                             std::uint32_t groupFilter, bool net);
// The name of the cost series: the group's name, "Unbekannte Gruppe (ID: n)" for a group
// without a name, "Kosten" for all groups; markup.
std::string CostSeriesName(const EvaluationSource& source, const TextSource& texts,
                           std::uint32_t groupFilter);
// Tab "Kosten": the costs of a year (of one group, or all for 0) per month in whole units; in
// the current year up to the current month.
LineChartView MonthlyCostChart(const EvaluationSource& source, const EvaluationFormat& format,
                               int year, std::uint32_t groupFilter);

// Tab "Kostenaufteilung": the costs of the period by group, largest first.
PieChartView CostSplitChart(const EvaluationSource& source, const EvaluationFormat& format,
                            const CZeitraum& period, std::uint32_t groupFilter);

// Kilometres (tenths) per month of a year by trip type, trips not struck of the driver (0: all).
struct MonthlyDistances {
  std::int64_t total[12] = {};
  std::int64_t byType[3][12] = {};
  bool anyHomeToWork = false;
};
MonthlyDistances ComputeMonthlyDistances(const TripLedger& ledger, int year, int driverId);

// Tab "Fahrtstrecken": one series of all kilometres, or with `split` one per trip type (home to
// work only when such trips exist). `driverName` is empty without a driver filter.
LineChartView MonthlyDistanceChart(const EvaluationSource& source, const EvaluationFormat& format,
                                   int year, int driverId, const std::string& driverName,
                                   bool split);

// Tab "Fahrtenaufteilung": the kilometres of the period by trip type, largest first.
PieChartView TripTypeSplitChart(const EvaluationSource& source, const EvaluationFormat& format,
                                const CZeitraum& period, int driverId,
                                const std::string& driverName);

}  // namespace odolux

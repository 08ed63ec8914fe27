#pragma once
// What the chart controls draw, without widgets: pie items, line chart series and the value
// axis of the line chart.
#include <string>
#include <vector>

#include "toolkit/Color.h"

namespace odolux::Stat {

// One slice of a pie: its value and fill colour; the label names it in legends and printouts.
struct ChartItem {
  double value = 0;
  toolkit::Colorref colour = 0;
  std::string label;
};
using ChartArray = std::vector<ChartItem>;

// The rim colour of a 3-D slice: each channel lowered by 20, channels of 19 or less become 0.
toolkit::Colorref SideColour(toolkit::Colorref fill);

// The share of each item in the sum of the non-negative values, as fractions of the circle;
// negative values get no slice. Empty when the sum is not above 0.
std::vector<double> SliceFractions(const ChartArray& items);

// A series of the line chart.
enum class SeriesStyle { kLine = 0, kStacked = 1, kBars = 2 };
struct ChartSeries {
  std::string name;
  toolkit::Colorref colour = 0;
  SeriesStyle style = SeriesStyle::kLine;
  std::vector<double> values;  // at most kMaxPoints
};
inline constexpr int kMaxSeries = 10;
inline constexpr int kMaxPoints = 100;

struct LineChartData {
  std::vector<ChartSeries> series;  // at most kMaxSeries
  std::vector<std::string> xLabels;
  int currentIndex = -1;  // highlighted x position (the current month), -1 for none
};

// The value axis: ten steps from bottom to top.
struct ChartAxis {
  int bottom = 0;
  int top = 10;
  int step = 1;
};
// From the largest and smallest value: the top is the largest value's first digit plus one
// followed by zeros (347 → 400), the bottom 0 below 10, else its first digit followed by zeros
// (25 → 20), for negative values −(first digit + 1) followed by zeros, at most −10.
ChartAxis AxisFor(double largest, double smallest);
// The range a chart's values span: the largest single value, or for stacked series the largest
// sum at one x; and the smallest value (at most 0 when series are stacked).
ChartAxis AxisFor(const LineChartData& chart);

}  // namespace odolux::Stat

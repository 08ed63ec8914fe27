/*
 * Turns chart data into the numbers the chart controls draw with: the rim colour of a pie slice,
 * each slice's share of the circle, and the line chart's value axis. AxisFor(chart) scans every
 * series for the largest value (the running sum for stacked series) and the smallest, then hands
 * both to AxisFor(largest, smallest). That function rounds them out to leading-digit bounds and
 * splits the span into ten steps. Doubles become integers only through Whole, which clamps them.
 */
#include "toolkit/ChartData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace odolux::Stat {

// For example, fill (100, 15, 200) becomes (80, 0, 180).
toolkit::Colorref SideColour(toolkit::Colorref fill) {
  auto lower = [](int v) { return v <= 19 ? 0 : v - 20; };
  return toolkit::Rgb(lower(toolkit::RedOf(fill)), lower(toolkit::GreenOf(fill)),
                      lower(toolkit::BlueOf(fill)));
}

// Values 30, −10 and 10 give 0.75, 0 and 0.25. The negative item keeps a 0 entry, so the fractions
// stay aligned with `items`. An empty list, or one whose values are all at most 0, gives an empty
// result.
std::vector<double> SliceFractions(const ChartArray& items) {
  double sum = 0;
  for (const ChartItem& item : items) sum += std::max(0.0, item.value);
  if (!(sum > 0)) return {};
  std::vector<double> fractions;
  fractions.reserve(items.size());
  for (const ChartItem& item : items) fractions.push_back(std::max(0.0, item.value) / sum);
  return fractions;
}

namespace {

// The first digit of a non-negative whole number and the power of ten of its place.
void LeadingDigit(std::int64_t n, int& digit, std::int64_t& scale) {
  // For example, 347 gives digit 3 and scale 100; 0 to 9 give the number itself with scale 1.
  scale = 1;
  while (n >= 10) {
    n /= 10;
    scale *= 10;
  }
  digit = static_cast<int>(n);
}

// NaN and infinities become 0; other values are cut toward zero, so 9.9 becomes 9.
std::int64_t Whole(double v) {
  // Values beyond the range of the axis labels are clamped instead of overflowing.
  constexpr double kLimit = 1e15;
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

// Example: largest 347 and smallest 25 give top 400 and bottom 20, so step (400 − 20) / 10 = 38. A
// negative largest leaves top at 0. A smallest from 0 to 9 gives bottom 0.
ChartAxis AxisFor(double largest, double smallest) {
  ChartAxis axis;
  int digit = 0;
  std::int64_t scale = 1;
  std::int64_t top = 0;
  std::int64_t high = Whole(largest);
  if (high >= 0) {
    LeadingDigit(high, digit, scale);
    top = (digit + 1) * scale;
  }
  std::int64_t bottom = 0;
  std::int64_t low = Whole(smallest);
  if (low < 0) {
    LeadingDigit(-low, digit, scale);
    // Smallest −3 gives −4, which is lowered to −10; −250 gives −300.
    bottom = std::min<std::int64_t>(-(digit + 1) * scale, -10);
  } else if (low >= 10) {
    LeadingDigit(low, digit, scale);
    bottom = digit * scale;
  }
  // Keeps a span of at least 10: largest 5 and smallest 0 give top 6, raised to 10, with step 1.
  if (top - bottom < 10) top = bottom + 10;
  axis.top = static_cast<int>(std::min<std::int64_t>(top, INT32_MAX));
  axis.bottom = static_cast<int>(std::max<std::int64_t>(bottom, INT32_MIN / 2));
  axis.step = static_cast<int>((static_cast<std::int64_t>(axis.top) - axis.bottom) / 10);
  if (axis.step < 1) axis.step = 1;
  return axis;
}

// x runs to the longest series; a shorter series is skipped past its end. At each x, stacked
// series add up in series order.
ChartAxis AxisFor(const LineChartData& chart) {
  double largest = 0, smallest = 0;
  bool any = false;
  std::size_t points = 0;
  for (const ChartSeries& s : chart.series) points = std::max(points, s.values.size());
  for (std::size_t x = 0; x < points; ++x) {
    double stacked = 0;
    for (const ChartSeries& s : chart.series) {
      if (x >= s.values.size()) continue;
      double v = s.values[x];
      if (s.style == SeriesStyle::kStacked) {
        stacked += v;
        v = stacked;
      }
      // `any` makes the first value seed both bounds instead of the 0 they start at. A chart with
      // no values keeps 0 and 0, which gives the axis 0 to 10.
      if (!any || v > largest) largest = v;
      // The smallest is taken from the raw value, not the running sum, so stacking raises only the
      // top.
      if (!any || s.values[x] < smallest) smallest = s.values[x];
      any = true;
    }
  }
  // Stacked bars grow from zero: their segments only add up on an axis that starts there.
  const bool stacked =
      std::any_of(chart.series.begin(), chart.series.end(),
                  [](const ChartSeries& s) { return s.style == SeriesStyle::kStacked; });
  if (stacked) smallest = std::min(smallest, 0.0);
  return AxisFor(largest, smallest);
}

}  // namespace odolux::Stat

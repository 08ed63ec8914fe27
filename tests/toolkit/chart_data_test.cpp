// The value axis of the line chart and the shares of pie slices.
#include <gtest/gtest.h>

#include "toolkit/ChartData.h"

namespace odolux::Stat {
namespace {

TEST(ChartAxis, TopBottomAndStepFromTheValues) {
  struct Case {
    double largest, smallest;
    int bottom, top, step;
  } cases[] = {
      {347, 0, 0, 400, 40},     {12, 0, 0, 20, 2},   {347, 25, 20, 400, 38},
      {347, 9, 0, 400, 40},     {0, 0, 0, 10, 1},    {5, 0, 0, 10, 1},
      {100, 0, 0, 200, 20},     {99, 0, 0, 100, 10}, {347, -3, -10, 400, 41},
      {50, -347, -400, 60, 46}, {15, 12, 10, 20, 1}, {12, 12, 10, 20, 1},
  };
  // In every row, step is (top − bottom) / 10: for example 347 and 25 give 20..400 and step 38. A
  // largest value of 100 gives top 200 while 99 gives 100, so a value sitting on the round number
  // still lifts the top.
  for (const Case& c : cases) {
    ChartAxis a = AxisFor(c.largest, c.smallest);
    EXPECT_EQ(a.bottom, c.bottom) << c.largest << " " << c.smallest;
    EXPECT_EQ(a.top, c.top) << c.largest << " " << c.smallest;
    EXPECT_EQ(a.step, c.step) << c.largest << " " << c.smallest;
  }
}

TEST(ChartAxis, StackedSeriesScaleToTheLargestSumAtOneX) {
  LineChartData chart;
  chart.series.push_back({"a", 0, SeriesStyle::kStacked, {100, 200}});
  chart.series.push_back({"b", 0, SeriesStyle::kStacked, {250, 10}});
  EXPECT_EQ(AxisFor(chart).top, 400);   // 350 at the first x
  EXPECT_EQ(AxisFor(chart).bottom, 0);  // stacked bars start at 0, though every value is ≥ 10
  // As plain bars each value is judged alone: the top comes from 250 and the bottom from the
  // smallest value, 10.
  chart.series[0].style = chart.series[1].style = SeriesStyle::kBars;
  EXPECT_EQ(AxisFor(chart).top, 300);  // 250 alone
  EXPECT_EQ(AxisFor(chart).bottom, 10);
}

TEST(PieSlices, SharesOfTheNonNegativeSumAndSideColours) {
  ChartArray items{{30, 0, "a"}, {-10, 0, "b"}, {10, 0, "c"}};
  // Negative slices count as zero and are left out of the sum of 40, so 30/40 = 0.75 and 10/40 =
  // 0.25; a sum of zero gives no fractions at all.
  EXPECT_EQ(SliceFractions(items), (std::vector<double>{0.75, 0, 0.25}));
  EXPECT_TRUE(SliceFractions({{0, 0, ""}}).empty());
  // The expected side colour is each channel lowered by 0x14 and held at zero.
  EXPECT_EQ(SideColour(toolkit::Rgb(0x87, 0x13, 0x14)), toolkit::Rgb(0x73, 0, 0));
}

}  // namespace
}  // namespace odolux::Stat

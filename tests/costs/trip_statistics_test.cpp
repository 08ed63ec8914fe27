// The statistics charts on the small fixture logbook: kilometres by trip type and driver, costs
// by month and by group.
#include <gtest/gtest.h>

#include "common/Zeitraum.h"
#include "costs/TripStatistics.h"
#include "evaluation_fixture.h"

namespace odolux {
namespace {

// The first argument makes this the unbounded period; the trip headers then show "Alles" as the
// period link.
const CZeitraum kAll(true, {}, {});
// The colours are picked by position, so a slice's expected colour follows its place in the sorted
// order, not its trip type: driver 1's home-to-work slice comes second and is green.
const toolkit::Colorref kBlue = kTripTypeColours[0], kGreen = kTripTypeColours[1],
                        kYellow = kTripTypeColours[2];

// A comparable copy of a pie slice, so whole slice lists can be checked with one EXPECT_EQ; the
// defaulted == compares the double value exactly.
struct Slice {
  std::string name;
  double value;
  toolkit::Colorref colour;
  friend bool operator==(const Slice&, const Slice&) = default;
};
// Keeps label, value and colour in slice order and drops every other field of the slice.
std::vector<Slice> Slices(const PieChartView& pie) {
  std::vector<Slice> out;
  for (const auto& s : pie.slices) out.push_back({s.label, s.value, s.colour});
  return out;
}

TEST(TripTypeSplit, ByTypeAndDriverLargestFirstWithColoursByPosition) {
  test::EvaluationFixture f;
  // Driver 0 stands for all drivers and gets an empty name. The legend's last entry is the bold
  // total: driver 0 has 9000 + 2000 + 1500 = 12500 tenths of a km, shown as 1.250,0 km.
  struct Case {
    int driver;
    std::vector<Slice> slices;
    std::string total;
  } cases[] = {
      // the struck trip of 1.000 km is not counted
      {0,
       {{"Geschäftlich", 9000, kBlue}, {"Privat", 2000, kGreen}, {"Whg./Arbeit", 1500, kYellow}},
       "<b>1.250,0 km"},
      {1, {{"Geschäftlich", 6000, kBlue}, {"Whg./Arbeit", 1500, kGreen}}, "<b>750,0 km"},
      {2, {{"Geschäftlich", 3000, kBlue}, {"Privat", 2000, kGreen}}, "<b>500,0 km"},
  };
  for (const Case& c : cases) {
    // Any name other than the empty one will do here, since only the header would show it.
    auto pie = TripTypeSplitChart(f.Source(), f.Format(), kAll, c.driver, c.driver ? "X" : "");
    EXPECT_EQ(Slices(pie), c.slices) << c.driver;
    ASSERT_FALSE(pie.legend.empty());
    EXPECT_EQ(pie.legend.back().value, c.total) << c.driver;
  }
  // With 20000 (2.000,0 km) private, the order turns around: private takes blue, and the other two
  // slices shift down one colour each.
  f.AddTrip({6, 5, 2026}, 1, 20000, 1);  // private now the largest for driver 1
  auto pie = TripTypeSplitChart(f.Source(), f.Format(), kAll, 1, "Anna");
  EXPECT_EQ(Slices(pie), (std::vector<Slice>{{"Privat", 20000, kBlue},
                                             {"Geschäftlich", 6000, kGreen},
                                             {"Whg./Arbeit", 1500, kYellow}}));
  EXPECT_EQ(pie.legend[0].value, "2.000,0 km");
  // The header carries the driver name passed in and the period link.
  EXPECT_EQ(pie.header, "<h1>Fahrten (Anna)  <link>Alles</link>");
}

TEST(MonthlyDistances, SplitByTypeShowsHomeToWorkOnlyWhenThereIsAny) {
  test::EvaluationFixture f;
  // Without the split there is one series with all twelve months. March's 800 km are checked again
  // below as 600 business plus 200 private.
  auto whole = MonthlyDistanceChart(f.Source(), f.Format(), 2026, 0, "", false);
  ASSERT_EQ(whole.chart.series.size(), 1u);
  EXPECT_EQ(whole.chart.series[0].name, "Gefahrene km");
  EXPECT_EQ(whole.chart.series[0].values,
            (std::vector<double>{0, 0, 800, 150, 300, 0, 0, 0, 0, 0, 0, 0}));
  // The fixture's own date puts the current-month marker on the last month, index 11.
  EXPECT_EQ(whole.chart.currentIndex, 11);

  // In the split chart, home-to-work is the third series and is yellow.
  auto split = MonthlyDistanceChart(f.Source(), f.Format(), 2026, 0, "", true);
  ASSERT_EQ(split.chart.series.size(), 3u);
  EXPECT_EQ(split.chart.series[0].values[2], 600);
  EXPECT_EQ(split.chart.series[1].values[2], 200);
  EXPECT_EQ(split.chart.series[2].values[3], 150);
  EXPECT_EQ(split.chart.series[2].colour, kYellow);
  EXPECT_EQ(split.footer,
            "<iblue>Geschäftlich   <igreen>Privat   <iyellow>Whg./Arbeit    "
            "Alle Angaben in km");

  // driver 2 has business and private trips only: two series, no yellow legend entry
  auto second = MonthlyDistanceChart(f.Source(), f.Format(), 2026, 2, "Ben", true);
  ASSERT_EQ(second.chart.series.size(), 2u);
  EXPECT_EQ(second.chart.series[0].values[4], 300);
  EXPECT_EQ(second.chart.series[1].values[2], 200);
  EXPECT_EQ(second.footer.find("iyellow"), std::string::npos);
  EXPECT_EQ(second.header, "<h1>Fahrten (Ben)  <link>2026</link>");
  // Only the first label carries the year; the later labels are bare month names.
  EXPECT_EQ(second.chart.xLabels.front(), "Jan'26");
  EXPECT_EQ(second.chart.xLabels[2], "Mär");
}

TEST(MonthlyCostChart, WholeUnitsPerMonthEndingAtTheCurrentMonthOfThisYear) {
  test::EvaluationFixture f;
  auto format = f.Format();
  // With today in April 2026, the series for 2026 stops at April: four values, marker at index 3.
  format.today = {20, 4, 2026};
  auto chart = MonthlyCostChart(f.Source(), format, 2026, 0);
  ASSERT_EQ(chart.chart.series.size(), 1u);
  // March 211,88 → 211; April insurance 50
  EXPECT_EQ(chart.chart.series[0].values, (std::vector<double>{50, 50, 211, 50}));
  EXPECT_EQ(chart.chart.series[0].name, "Kosten 2026");
  EXPECT_EQ(chart.chart.currentIndex, 3);
  // A past year has all twelve months and no marker (-1). The group filter replaces "Kosten" with
  // the group's name.
  auto past = MonthlyCostChart(f.Source(), format, 2025, test::kInsurance);
  EXPECT_EQ(past.chart.series[0].values.size(), 12u);
  EXPECT_EQ(past.chart.series[0].name, "Versicherung 2025");
  EXPECT_EQ(past.chart.currentIndex, -1);
}

TEST(CostSplit, LargestGroupsFirstAndTheRestAsOtherCosts) {
  test::EvaluationFixture f;
  const CZeitraum march(false, {1, 3, 2026}, {31, 3, 2026});
  auto pie = CostSplitChart(f.Source(), f.Format(), march, 0);
  // The values are in cents: 11498 + 5000 + 3500 + 1190 = 21188, which gives the bold total 211,88
  // in the last legend entry.
  EXPECT_EQ(Slices(pie), (std::vector<Slice>{{"Tanken", 11498, kCostSliceColours[0]},
                                             {"Versicherung", 5000, kCostSliceColours[1]},
                                             {"Strafzettel", 3500, kCostSliceColours[2]},
                                             {"Wäsche", 1190, kCostSliceColours[3]}}));
  EXPECT_EQ(pie.legend[0].groupId, test::kFuel);
  EXPECT_EQ(pie.legend.back().value, "<b>211,88");

  // 20 groups with costs: 14 slices of their own and one "Sonstige Kosten"
  test::EvaluationFixture many;
  // With the fixture's receipts cleared, only group g's g × 100 cents remain, so G29 is the
  // largest. G29 down to G16 give 14 slices; G10 to G15 add up to 7500.
  many.receipts.clear();
  for (std::uint32_t g = 10; g < 30; ++g) {
    many.groups.push_back(test::EvaluationFixture::Group(g, "G" + std::to_string(g), true, 0));
    many.AddReceipt(g, g, {1, 3, 2026}, static_cast<int>(g) * 100, 0);
  }
  auto split = CostSplitChart(many.Source(), many.Format(), march, 0);
  ASSERT_EQ(split.slices.size(), 15u);
  EXPECT_EQ(split.slices.front().label, "G29");
  EXPECT_EQ(split.slices.back().label, "Sonstige Kosten");
  EXPECT_EQ(split.slices.back().value, (10 + 11 + 12 + 13 + 14 + 15) * 100);

  // with a group filter only that group remains: one slice of 100 %
  auto one = CostSplitChart(f.Source(), f.Format(), march, test::kFine);
  ASSERT_EQ(one.slices.size(), 1u);
  EXPECT_EQ(Stat::SliceFractions(one.slices), std::vector<double>{1.0});
}

TEST(CostSplit, ReceiptsOfADeletedGroupAreShownWithoutName) {
  test::EvaluationFixture f;
  // The large amount puts this receipt's slice first, where its label can be checked.
  f.AddReceipt(130, 99, {10, 3, 2026}, 200000, 0);
  auto pie = CostSplitChart(f.Source(), f.Format(), kAll, 0);
  EXPECT_EQ(pie.slices.front().label, "Ohne Angabe");
}

TEST(Statistics, AnEmptyPeriodGivesNoSlicesAndZeroSeries) {
  test::EvaluationFixture f;
  const CZeitraum empty(false, {1, 1, 2030}, {31, 1, 2030});
  EXPECT_TRUE(CostSplitChart(f.Source(), f.Format(), empty, 0).slices.empty());
  EXPECT_TRUE(CostSplitChart(f.Source(), f.Format(), empty, 0).legend.empty());
  EXPECT_TRUE(TripTypeSplitChart(f.Source(), f.Format(), empty, 0, "").slices.empty());
  auto km = MonthlyDistanceChart(f.Source(), f.Format(), 2030, 0, "", true);
  // The 2030 series hold only zeros, and without any home-to-work trips there are two series. The
  // axis still gets a top of 10.
  EXPECT_EQ(km.chart.series.size(), 2u);
  EXPECT_EQ(Stat::AxisFor(km.chart).top, 10);
}

}  // namespace
}  // namespace odolux

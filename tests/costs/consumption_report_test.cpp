// Fuel consumption by month and the fuel receipts of a period, on the small fixture logbook.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/Zeitraum.h"
#include "costs/ConsumptionReport.h"
#include "evaluation_fixture.h"

namespace odolux {
namespace {

using Cells = std::vector<std::string>;

// Quantity comes in hundredths of a litre and distance in tenths of a km; the result is tenths of
// a litre per 100 km, truncated. For example, 45,00 L on 600,0 km is 7,5 L, giving 75. Zero km
// gives 0 instead of a division. 1,00 L on 0,1 km gives 1000,0 L, so 10000.
TEST(ConsumptionPer100Km, TruncatesTenthsAndNeedsAtLeastOneTenthOfAKm) {
  struct Case {
    std::int64_t quantity, km, tenths;
  } cases[] = {{4500, 6000, 75},  // 45,00 L on 600,0 km: 7,5 L
               {7500, 8000, 93},  // 9,375 truncated
               {1000, 0, 0},      // fuel without trips
               {0, 5000, 0},
               {100, 1, 10000}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConsumptionPer100Km(c.quantity, c.km), c.tenths) << c.quantity << "/" << c.km;
  }
}

// Month rows hold the month name, fuel, km, consumption and cost. A column with nothing to show
// stays empty, so a month with trips but no fuel has no consumption. The net flag changes only the
// cost column.
TEST(MonthlyConsumption, MonthsWithTwoReceiptsWithoutFuelAndWithoutTrips) {
  test::EvaluationFixture f;
  struct Case {
    int month;
    bool net;
    Cells cells;
  } cases[] = {
      {1, false, {"Januar", "", "", "", ""}},
      // two receipts: 45 + 30 L on 600 + 200 km (the struck April trip is not counted)
      {3, false, {"März", "75,00 L", "800,0 km", "9,3 L", "114,98 EUR"}},
      {4, false, {"April", "", "150,0 km", "", ""}},         // trips, no fuel
      {6, false, {"Juni", "10,00 L", "", "", "15,00 EUR"}},  // fuel, no trips
      // net: 65,00 → 54,62 and 49,98 → 42,00; quantities and kilometres stay
      {3, true, {"März", "75,00 L", "800,0 km", "9,3 L", "96,62 EUR"}},
      {6, true, {"Juni", "10,00 L", "", "", "12,61 EUR"}},
  };
  // MonthlyConsumptionReport covers one calendar year; CellsOf is given the month number here, and
  // the receipt id for the receipt report below.
  for (const Case& c : cases) {
    auto report = MonthlyConsumptionReport(f.Source(), f.Format(c.net), 2026);
    EXPECT_EQ(test::CellsOf(report, c.month), c.cells) << c.month << (c.net ? " net" : "");
  }
}

// The sum row is written even for 2025, which has no receipts. It then shows zeros, consumption
// included, while the month rows stay empty.
TEST(MonthlyConsumption, TotalsAverageOverTheWholeYearAndAreAlwaysWritten) {
  test::EvaluationFixture f;
  auto report = MonthlyConsumptionReport(f.Source(), f.Format(), 2026);
  // 85 L on 1.250 km: 6,8 L per 100 km
  EXPECT_EQ(test::CellsStartingWith(report, "<b>"),
            (Cells{"<b>Summe:", "<b>85,00 L", "<b>1.250,0 km", "<b>6,8 L", "<b>129,98 EUR"}));
  EXPECT_EQ(report.header, "<h1>Monatlicher Verbrauch  <link>2026</link>");

  auto empty = MonthlyConsumptionReport(f.Source(), f.Format(), 2025);
  EXPECT_EQ(test::CellsStartingWith(empty, "<b>"),
            (Cells{"<b>Summe:", "<b>0,00 L", "<b>0,0 km", "<b>0,0 L", "<b>0,00 EUR"}));
  EXPECT_EQ(test::CellsOf(empty, 3), (Cells{"März", "", "", "", ""}));
}

// With electric set, the unit moves into the column title and the fuel and consumption cells show
// bare numbers. The km and cost cells keep their units.
TEST(MonthlyConsumption, ElectricVehiclesShowKwhInTheTitleAndBareNumbersInCells) {
  test::EvaluationFixture f;
  auto format = f.Format();
  format.electric = true;
  auto report = MonthlyConsumptionReport(f.Source(), format, 2026);
  EXPECT_EQ(toolkit::SplitReportRow(report.lines.front().text)[1], "<h1><blue>Tanken (KWh)");
  EXPECT_EQ(test::CellsOf(report, 3), (Cells{"März", "75,00", "800,0 km", "9,3", "114,98 EUR"}));
}

// A receipt row holds date, an empty cell, place, quantity, cost and price per litre truncated to
// cents: 65,00 / 45 = 1,444 gives 1,44. The period sum uses the same rule. The closing consumption
// line has two decimals (9,37), while the monthly report truncates to one (9,3).
TEST(FuelReceipts, PricePerLitreTotalsDistancesAndConsumptionOfThePeriod) {
  test::EvaluationFixture f;
  const CZeitraum march(false, {1, 3, 2026}, {31, 3, 2026});
  auto gross = FuelReceiptReport(f.Source(), f.Format(), march);
  EXPECT_EQ(test::CellsOf(gross, 103),
            (Cells{"12.03.2026", "", "Berlin", "45,00 L", "65,00 EUR", "1,44 EUR"}));
  EXPECT_EQ(test::CellsOf(gross, 105)[5], "1,66 EUR");  // 49,98 / 30 truncated
  EXPECT_TRUE(test::CellsOf(gross, 106).empty());       // June lies outside
  // 114,98 / 75 L = 1,533 → 1,53
  EXPECT_EQ(test::CellsStartingWith(gross, "<b>Summe"),
            (Cells{"<b>Summe", "", "", "<b>75,00 L", "<b>114,98 EUR", "<b>1,53 EUR"}));
  EXPECT_EQ(test::CellsStartingWith(gross, "Privat"), (Cells{"Privat", "200,0 km"}));
  EXPECT_EQ(test::CellsStartingWith(gross, "Whg./Arbeit"), (Cells{"Whg./Arbeit", "0,0 km"}));
  EXPECT_EQ(test::CellsStartingWith(gross, "Gesamt"), (Cells{"Gesamt", "800,0 km"}));
  // 75 L on 800 km: 9,375 → 9,37 per 100 km
  EXPECT_EQ(test::CellsStartingWith(gross, "<b>9"),
            (Cells{"<b>9,37 Liter wurden auf 100km verbraucht"}));

  // Net changes cost and price per litre, 54,62 / 45 = 1,21, but never the quantity.
  auto net = FuelReceiptReport(f.Source(), f.Format(true), march);
  EXPECT_EQ(test::CellsOf(net, 103)[4], "54,62 EUR");
  EXPECT_EQ(test::CellsOf(net, 103)[5], "1,21 EUR");
  EXPECT_EQ(test::CellsOf(net, 103)[3], "45,00 L");
}

// Receipt 107 lies in 2027, so the 2026 month totals stay at 85 L. A period with the all flag
// lists it, and its 50,00 L raises the sum to 135,00 L.
TEST(FuelReceipts, AnotherYearIsMissingFromTheMonthsButListedWhenThePeriodCoversIt) {
  test::EvaluationFixture f;
  f.AddReceipt(107, test::kFuel, {3, 1, 2027}, 7000, 1900, 5000);
  auto months = MonthlyConsumptionReport(f.Source(), f.Format(), 2026);
  EXPECT_EQ(test::CellsStartingWith(months, "<b>")[1], "<b>85,00 L");
  auto all = FuelReceiptReport(f.Source(), f.Format(), CZeitraum(true, {}, {}));
  EXPECT_EQ(test::CellsOf(all, 107)[0], "03.01.2027");
  EXPECT_EQ(test::CellsStartingWith(all, "<b>Summe")[3], "<b>135,00 L");
}

// A period with no receipts still writes the sum and consumption lines with zeros. Every line
// carries data 0, so none refers to a receipt.
TEST(FuelReceipts, AnEmptyPeriodGivesZeroTotalsWithoutDividingByZero) {
  test::EvaluationFixture f;
  auto report =
      FuelReceiptReport(f.Source(), f.Format(), CZeitraum(false, {1, 1, 2030}, {31, 1, 2030}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>Summe"),
            (Cells{"<b>Summe", "", "", "<b>0,00 L", "<b>0,00 EUR", "<b>0,00 EUR"}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>0"),
            (Cells{"<b>0,00 Liter wurden auf 100km verbraucht"}));
  for (const ReportLine& line : report.lines) EXPECT_EQ(line.data, 0) << line.text;
}

// The typed place "<b>Süd\tost" must not become markup or a cell break. The tab turns into a
// space, keeping six cells, and a word joiner U+2060 after "<" stops ParseReportCell from reading
// bold. The street follows after a comma.
TEST(FuelReceipts, TypedPlacesShowLiterallyInTheirCell) {
  test::EvaluationFixture f;
  f.AddReceipt(108, test::kFuel, {28, 3, 2026}, 100, 0, 100);
  f.receipts.back().place = "<b>Süd\tost";
  f.receipts.back().street = "Weg 1";
  auto report = FuelReceiptReport(f.Source(), f.Format(), CZeitraum(true, {}, {}));
  auto cells = test::CellsOf(report, 108);
  ASSERT_EQ(cells.size(), 6u);  // the tab did not split the row
  auto parsed = toolkit::ParseReportCell(cells[2]);
  EXPECT_FALSE(parsed.bold);
  EXPECT_EQ(parsed.text, "<\u2060b>Süd ost, Weg 1");
}

// The whole markup of one small case, compared with a golden file.
TEST(MonthlyConsumption, MarkupMatchesTheGoldenFile) {
  test::EvaluationFixture f;
  auto report = MonthlyConsumptionReport(f.Source(), f.Format(), 2026);
  std::ostringstream actual;
  actual << report.header << "\n";
  for (const ReportLine& line : report.lines) actual << line.data << "|" << line.text << "\n";
  // ODOLUX_TEST_DATA names the directory of the test data, and the golden file sits below it.
  const std::string path = std::string(ODOLUX_TEST_DATA) + "/golden/consumption-2026.txt";
  std::ifstream in(path);
  // Without the golden file the test fails either way. With ODOLUX_WRITE_GOLDEN set it first
  // writes the current markup, so the next run compares against it.
  if (!in) {
    if (std::getenv("ODOLUX_WRITE_GOLDEN")) std::ofstream(path) << actual.str();
    FAIL() << "missing golden file " << path;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual.str(), expected.str());
}

}  // namespace
}  // namespace odolux

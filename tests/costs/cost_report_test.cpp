// The cost report on the small fixture logbook: months of a year, sums with VAT and cost per
// km, averages per month, the deductibility filter and the net or gross view.
#include <gtest/gtest.h>

#include "common/Zeitraum.h"
#include "costs/CostReport.h"
#include "evaluation_fixture.h"

namespace odolux {
namespace {

using Cells = std::vector<std::string>;

// The whole of March 2026 rather than the all-time period. In the fixture it holds the 600,0 km
// business trip and the 200,0 km private trip, so the per-km cells below divide by 800,0 km.
const CZeitraum kMarch(false, {1, 3, 2026}, {31, 3, 2026});

// Linear search over the rows. The pointer points into `table` and lives only as long as it.
// nullptr means the group got no row.
const MonthlyCostTable::Row* RowOf(const MonthlyCostTable& table, std::uint32_t group) {
  for (const auto& row : table.rows) {
    if (row.groupId == group) return &row;
  }
  return nullptr;
}

// Cell 0 is the group, cells 1 to 12 are the months, so the index equals the month number. The
// last cell is the year: 12 × 50,00 = 600,00.
TEST(MonthlyCosts, ARepeatedMonthlyInsuranceCountsOncePerMonthOfTheYear) {
  test::EvaluationFixture f;
  auto table = MonthlyCosts(f.Source(), f.Format(), 2026, Deductibility::kAll);
  const auto* insurance = RowOf(table, test::kInsurance);
  ASSERT_TRUE(insurance);
  // 24 months from 15.11.2025: every month of 2026
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(insurance->cells[static_cast<std::size_t>(m)], "50,00");
  EXPECT_EQ(insurance->cells.back(), "600,00");
  EXPECT_EQ(table.columnTitles[3], "Mär");

  // Only the November and December occurrences fall in 2025, giving 2 × 50,00 = 100,00. A month
  // without an amount is an empty cell, not 0,00.
  auto before = MonthlyCosts(f.Source(), f.Format(), 2025, Deductibility::kAll);
  const auto* first = RowOf(before, test::kInsurance);
  EXPECT_EQ(first->cells[10], "");  // October
  EXPECT_EQ(first->cells[11], "50,00");
  EXPECT_EQ(first->cells.back(), "100,00");
}

TEST(MonthlyCosts, AYearlyRepetitionAppearsOnlyInItsMonth) {
  test::EvaluationFixture f;
  // Interval 12 and count 3 give 1.4. of 2015, 2016 and 2017. The fixture's monthly insurance
  // starts in 2025, so in 2016 this receipt is the row's only amount.
  f.AddReceipt(120, test::kInsurance, {1, 4, 2015}, 45600, 0, 0, 12, 3);
  auto table = MonthlyCosts(f.Source(), f.Format(), 2016, Deductibility::kAll);
  const auto* row = RowOf(table, test::kInsurance);
  EXPECT_EQ(row->cells[4], "456,00");
  EXPECT_EQ(row->cells[5], "");
  EXPECT_EQ(row->cells.back(), "456,00");
}

// The year total is 600,00 insurance + 11,90 wash + 114,98 March fuel + 15,00 June fuel + 35,00
// fine = 776,88. April holds only the insurance.
TEST(MonthlyCosts, FooterSumsTheColumnsOfTheShownGroups) {
  test::EvaluationFixture f;
  auto all = MonthlyCosts(f.Source(), f.Format(), 2026, Deductibility::kAll);
  // March: insurance 50,00 + wash 11,90 + fuel 114,98 + fine 35,00
  EXPECT_EQ(all.footer[3], "<b>211,88");
  EXPECT_EQ(all.footer[4], "<b>50,00");
  EXPECT_EQ(all.footer.back(), "<b>776,88");
  // Only the fine's group is not deductible, so this filter leaves a single row, and the footer
  // sums just that row.
  auto notDeductible = MonthlyCosts(f.Source(), f.Format(), 2026, Deductibility::kNotDeductible);
  ASSERT_EQ(notDeductible.rows.size(), 1u);
  EXPECT_EQ(notDeductible.rows[0].groupId, test::kFine);
  EXPECT_EQ(notDeductible.footer[1], "");  // January: nothing
  EXPECT_EQ(notDeductible.footer.back(), "<b>35,00");
  EXPECT_EQ(notDeductible.header, "<h1>Nicht-abzugsfähige Kosten  <link>2026</link>");
}

// Fuel VAT is worked per receipt: 65,00 leaves 10,38 and 49,98 leaves 7,98, together 18,36. Per-km
// values are cut, not rounded: the net total 191,62 gives 19162 × 10 / 8000 = 23,95 cents, shown
// as 0,23. The divisor stays 800,0 km under every filter.
TEST(CostSum, DeductibleSplitPerKmAndNetOrGrossOverMarch) {
  test::EvaluationFixture f;
  // March: 800,0 km driven. Amount × 10 / tenths of a km gives cents per km.
  struct Case {
    bool net;
    Deductibility filter;
    std::vector<std::pair<std::uint32_t, Cells>> groups;
    Cells total;
  } cases[] = {
      {false,
       Deductibility::kAll,
       {{test::kFuel, {"Tanken", "114,98", "18,36", " ", "0,14"}},
        {test::kInsurance, {"Versicherung", "50,00", "", " ", "0,06"}},
        {test::kFine, {"Strafzettel", "35,00", "", " ", "0,04"}},
        {test::kWash, {"Wäsche", "11,90", "1,90", " ", "0,01"}}},
       {"<b>Gesamt:", "<b>211,88", "<b>20,26", " ", "<b>0,26"}},
      {true,
       Deductibility::kAll,
       {{test::kFuel, {"Tanken", "96,62", "18,36", " ", "0,12"}},
        {test::kWash, {"Wäsche", "10,00", "1,90", " ", "0,01"}}},
       {"<b>Gesamt:", "<b>191,62", "<b>20,26", " ", "<b>0,23"}},
      {false,
       Deductibility::kDeductible,
       {{test::kWash, {"Wäsche", "11,90", "1,90", " ", "0,01"}}},
       {"<b>Gesamt:", "<b>176,88", "<b>20,26", " ", "<b>0,22"}},
      {false,
       Deductibility::kNotDeductible,
       {{test::kFine, {"Strafzettel", "35,00", "", " ", "0,04"}}},
       {"<b>Gesamt:", "<b>35,00", "<b>0,00", " ", "<b>0,04"}},
  };
  // Each case builds a new report with its net flag put into the format. Groups a case does not
  // list are not checked.
  for (const Case& c : cases) {
    auto report = CostSumReport(f.Source(), f.Format(c.net), kMarch, c.filter);
    for (const auto& [id, cells] : c.groups) {
      EXPECT_EQ(test::CellsOf(report, static_cast<int>(id)), cells) << id << " " << c.net;
    }
    EXPECT_EQ(test::CellsStartingWith(report, "<b>Gesamt"), c.total) << c.net;
  }
  // A whole-month period is named in the header by month and year, not by two dates.
  auto deductible = CostSumReport(f.Source(), f.Format(), kMarch, Deductibility::kDeductible);
  EXPECT_TRUE(test::CellsOf(deductible, test::kFine).empty());  // "Strafzettel" is hidden
  EXPECT_EQ(deductible.header, "<h1>Abzugsfähige Kosten  <link>März 2026</link>");
}

// June has the 15,00 fuel receipt (VAT 2,39) and the insurance but no trips. With 0,0 km no per-km
// value is worked out, so the per-km cells hold nothing, or only the bold tag in the total.
TEST(CostSum, APeriodWithoutTripsLeavesThePerKmCellsEmpty) {
  test::EvaluationFixture f;
  const CZeitraum june(false, {1, 6, 2026}, {30, 6, 2026});
  auto report = CostSumReport(f.Source(), f.Format(), june, Deductibility::kAll);
  EXPECT_EQ(test::CellsOf(report, test::kFuel), (Cells{"Tanken", "15,00", "2,39", " ", ""}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>Gesamt"),
            (Cells{"<b>Gesamt:", "<b>65,00", "<b>2,39", " ", "<b>"}));
  EXPECT_EQ(test::CellsStartingWith(report, "Gesamt"), (Cells{"Gesamt", "0,0 km"}));
}

// January 2030 comes after the insurance's last occurrence in October 2027. Every group still gets
// a row with 0,00. The VAT cell stays empty per group, while the total shows 0,00.
TEST(CostSum, AnEmptyPeriodListsEveryGroupWithZero) {
  test::EvaluationFixture f;
  const CZeitraum empty(false, {1, 1, 2030}, {31, 1, 2030});
  auto report = CostSumReport(f.Source(), f.Format(), empty, Deductibility::kAll);
  EXPECT_EQ(test::CellsOf(report, test::kFine), (Cells{"Strafzettel", "0,00", "", " ", ""}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>Gesamt"),
            (Cells{"<b>Gesamt:", "<b>0,00", "<b>0,00", " ", "<b>"}));
}

// For all, the printed span starts from the thirty days up to today. It widens to the earliest and
// latest receipt occurrence or trip. A start in the end's year is printed without its year.
TEST(CostSum, PrintedPeriodOfAllSpansEveryReceiptOccurrenceAndTrip) {
  // Today is 15.12.2026; the insurance runs from 15.11.2025 to 15.10.2027, the trips lie in
  // March to May 2026.
  enum Keep { kEverything, kTripsOnly, kNothing };
  const CZeitraum all(true, {}, {});
  struct Case {
    const char* what;
    CZeitraum period;
    Keep keep;
    Date tripStart, tripEnd;  // one more trip when the start is a date
    std::string text;
  };
  const Case cases[] = {
      {"a chosen period is printed as it is", kMarch, kEverything, {}, {}, "März 2026"},
      {"receipts widen the last thirty days", all, kEverything, {}, {}, "15.11.2025 - 15.10.2027"},
      {"an earlier trip widens the start",
       all,
       kEverything,
       {1, 2, 2024},
       {1, 2, 2024},
       "01.02.2024 - 15.10.2027"},
      {"a trip ending later widens the end",
       all,
       kEverything,
       {30, 10, 2027},
       {2, 11, 2027},
       "15.11.2025 - 02.11.2027"},
      {"trips alone", all, kTripsOnly, {3, 1, 2025}, {}, "03.01.2025 - 15.12.2026"},
      {"an empty logbook: the last thirty days", all, kNothing, {}, {}, "15.11 - 15.12.2026"},
  };
  for (const Case& c : cases) {
    test::EvaluationFixture f;
    // A fresh fixture per case keeps one case's clearing and extra trip out of the next.
    if (c.keep != kEverything) f.receipts.clear();
    if (c.keep == kNothing) f.ledger.Clear();
    // The extra trip takes the id after the ledger's entries. In the trips-only case its end date
    // is empty, so the end stays at today.
    if (!c.tripStart.IsEmpty()) {
      TripEntry e;
      e.id = static_cast<std::uint32_t>(f.ledger.Count() + 1);
      e.startDate = c.tripStart;
      e.endDate = c.tripEnd;
      e.distance = 100;
      f.ledger.Append(e);
    }
    const CZeitraum printed = CostSumPrintPeriod(f.Source(), c.period, f.Format().today);
    EXPECT_FALSE(printed.all) << c.what;
    EXPECT_EQ(printed.Text(f.texts, 0), c.text) << c.what;
  }
}

// Calendar months touched are counted with both ends included. So 31.12.2025 to 1.1.2026 is 2
// months although it spans two days. For all, November 2025 to October 2027 gives 24.
TEST(CostAverage, DividesByTheCalendarMonthsOfTheSpan) {
  test::EvaluationFixture f;
  struct Case {
    CZeitraum period;
    int months;
  } cases[] = {
      {CZeitraum(false, {1, 3, 2026}, {15, 4, 2026}), 2},
      {CZeitraum(false, {31, 12, 2025}, {1, 1, 2026}), 2},
      {CZeitraum(false, {5, 5, 2026}, {6, 5, 2026}), 1},
      {CZeitraum(false, {1, 1, 2025}, {31, 12, 2026}), 24},
      {CZeitraum(false, {1, 5, 2026}, {1, 3, 2026}), 1},  // end before start: never 0 or less
      // all: from the first receipt (15.11.2025) to its last occurrence (15.10.2027)
      {CZeitraum(true, {}, {}), 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AveragingSpan(f.Source(), c.period, {15, 12, 2026}).months, c.months)
        << c.period.Text(f.texts, 0);
  }
}

TEST(CostAverage, MarchToMidAprilIsTwoMonths) {
  test::EvaluationFixture f;
  const CZeitraum period(false, {1, 3, 2026}, {15, 4, 2026});
  // Over two months, the sum 100,00 + 11,90 + 114,98 + 35,00 = 261,88 halves to 130,94, and the
  // VAT 20,26 halves to 10,13.
  auto report = CostAverageReport(f.Source(), f.Format(), period, Deductibility::kAll);
  // insurance on 15.03. and 15.04.: 100,00, 50,00 a month
  EXPECT_EQ(test::CellsOf(report, test::kInsurance),
            (Cells{"Versicherung", "100,00", "", " ", "50,00", ""}));
  // 114,98 / 2 = 57,49; VAT 18,36 / 2 = 9,18
  EXPECT_EQ(test::CellsOf(report, test::kFuel),
            (Cells{"Tanken", "114,98", "18,36", " ", "57,49", "9,18"}));
  EXPECT_EQ(test::CellsStartingWith(report, "<h1>Zeitraum"),
            (Cells{"<h1>Zeitraum:  01.03 - 15.04.2026  (2 Monate)"}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>Gesamt"),
            (Cells{"<b>Gesamt:", "<b>261,88", "<b>20,26", " ", "<b>130,94", "<b>10,13"}));
}

TEST(CostAverage, AnEmptyLogbookWithPeriodAllAveragesOverTheLastThirtyDays) {
  test::EvaluationFixture f;
  // Only the receipts are cleared; the March to May trips stay in the ledger. Yet the expected
  // span is just the thirty days before 15.12.2026. That span touches November and December, so it
  // counts as 2 months.
  f.receipts.clear();
  auto report =
      CostAverageReport(f.Source(), f.Format(), CZeitraum(true, {}, {}), Deductibility::kAll);
  EXPECT_EQ(test::CellsStartingWith(report, "<h1>Zeitraum"),
            (Cells{"<h1>Zeitraum:  15.11 - 15.12.2026  (2 Monate)"}));
  EXPECT_EQ(test::CellsStartingWith(report, "<b>Gesamt"),
            (Cells{"<b>Gesamt:", "<b>0,00", "<b>0,00", " ", "<b>0,00", "<b>0,00"}));
}

}  // namespace
}  // namespace odolux

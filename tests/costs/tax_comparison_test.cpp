// The flat-rate rule against the logbook method: the base of the list price for every drive
// around each limit date and price, the worked example by hand, the single valuation's 180
// days, the cost cap, the reduced depreciation of electric cars and the self-employed warning.
#include <gtest/gtest.h>

#include "common/DateRules.h"
#include "costs/TaxComparison.h"
#include "evaluation_fixture.h"

namespace odolux {
namespace {

using test::EvaluationFixture;

// Money is held in cents, so 45370 * kEuro is 4537000.
constexpr std::int64_t kEuro = 100;

// One row of the list-price table holds the drive, the acquisition date, the tax year, the list
// price, the CO2 in g/km, the electric range in km, the expected divisor and the expected base; a
// divisor of 1 means the full price.
struct BaseCase {
  const char* name;
  TaxDrive drive;
  Date acquired;
  int taxYear;
  std::int64_t listPrice;  // cents
  int co2;
  int range;
  int divisor;
  std::int64_t base;  // cents
};

class ListPriceBaseTest : public ::testing::TestWithParam<BaseCase> {};

// The source text is empty exactly when the divisor is 1, so every reduced base must name where
// its rule comes from.
TEST_P(ListPriceBaseTest, DriveDateAndPriceChooseTheBase) {
  const BaseCase& c = GetParam();
  VehicleTaxData data;
  data.drive = c.drive;
  data.acquired = c.acquired;
  data.listPriceCents = c.listPrice;
  data.co2 = c.co2;
  data.electricRangeKm = c.range;
  const ListPriceBase base = BaseOfListPrice(data, c.taxYear);
  EXPECT_EQ(base.divisor, c.divisor);
  EXPECT_EQ(base.base, c.base);
  EXPECT_EQ(std::string(base.source).empty(), c.divisor == 1);
}

// Short aliases keep each table row compact.
constexpr TaxDrive kCombustion = TaxDrive::kCombustion, kHybrid = TaxDrive::kPlugInHybrid,
                   kElectric = TaxDrive::kBatteryElectric, kFuelCell = TaxDrive::kFuelCell;

// The base is the price divided by the divisor, then rounded down to full hundreds of euros (10000
// cents). For example, 7000001 / 2 = 3500000.5 gives 3500000. A car acquired on 30 June 2025 still
// falls under the 70,000 € limit, while one acquired on 1 July 2025 falls under the 100,000 €
// limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPriceBaseTest,
    ::testing::Values(
        // Combustion: the whole price, rounded down to full hundreds.
        BaseCase{"combustion", kCombustion, {1, 8, 2025}, 2026, 4537000, 0, 0, 1, 4530000},
        BaseCase{
            "combustionElectricDate", kCombustion, {1, 7, 2025}, 2026, 4000000, 0, 0, 1, 4000000},
        // Battery electric: 2019 is half in the tax year 2019, a quarter from 2020.
        BaseCase{
            "electric2019TaxYear2019", kElectric, {1, 6, 2019}, 2019, 5000000, 0, 0, 2, 2500000},
        BaseCase{
            "electric2019TaxYear2020", kElectric, {1, 6, 2019}, 2020, 5000000, 0, 0, 4, 1250000},
        BaseCase{"electricBefore2019", kElectric, {31, 12, 2018}, 2020, 5000000, 0, 0, 1, 5000000},
        // 60,000 € up to 2023.
        BaseCase{"electric2023AtLimit", kElectric, {31, 12, 2023}, 2024, 6000000, 0, 0, 4, 1500000},
        BaseCase{
            "electric2023AboveLimit", kElectric, {31, 12, 2023}, 2024, 6000001, 0, 0, 2, 3000000},
        BaseCase{
            "electric2021AboveLimit", kElectric, {31, 12, 2021}, 2026, 6500000, 0, 0, 2, 3250000},
        // 70,000 € from 2024 to 30 June 2025.
        BaseCase{"electric2024AtLimit", kElectric, {1, 1, 2024}, 2024, 7000000, 0, 0, 4, 1750000},
        BaseCase{
            "electric2024AboveLimit", kElectric, {1, 1, 2024}, 2024, 7000001, 0, 0, 2, 3500000},
        BaseCase{"electricJune2025Above70000",
                 kElectric,
                 {30, 6, 2025},
                 2026,
                 7000001,
                 0,
                 0,
                 2,
                 3500000},
        // 100,000 € from 1 July 2025 to 2030.
        BaseCase{
            "electricJuly2025Above70000", kElectric, {1, 7, 2025}, 2026, 7000001, 0, 0, 4, 1750000},
        BaseCase{
            "electricJuly2025AtLimit", kElectric, {1, 7, 2025}, 2026, 10000000, 0, 0, 4, 2500000},
        BaseCase{"electricJuly2025AboveLimit",
                 kElectric,
                 {1, 7, 2025},
                 2026,
                 10000001,
                 0,
                 0,
                 2,
                 5000000},
        BaseCase{"electricEnd2030", kElectric, {31, 12, 2030}, 2031, 5000000, 0, 0, 4, 1250000},
        BaseCase{"electric2031", kElectric, {1, 1, 2031}, 2031, 5000000, 0, 0, 1, 5000000},
        // The quarter of 45,370 € is 11,342.50 €, rounded down to 11,300 €.
        BaseCase{"electricRounding", kElectric, {1, 8, 2025}, 2026, 4537000, 0, 0, 4, 1130000},
        BaseCase{"fuelCellLikeElectric", kFuelCell, {1, 7, 2025}, 2026, 8000000, 0, 0, 4, 2000000},
        // Plug-in hybrids: at most 50 g/km, or 40, 60, 80 km of electric range.
        BaseCase{"hybrid2021Range40", kHybrid, {31, 12, 2021}, 2022, 5000000, 60, 40, 2, 2500000},
        BaseCase{"hybrid2021Range39", kHybrid, {31, 12, 2021}, 2022, 5000000, 60, 39, 1, 5000000},
        BaseCase{"hybrid2022Range40", kHybrid, {1, 1, 2022}, 2022, 5000000, 60, 40, 1, 5000000},
        BaseCase{"hybrid2022Range60", kHybrid, {1, 1, 2022}, 2022, 5000000, 60, 60, 2, 2500000},
        BaseCase{"hybrid2024Co2At50", kHybrid, {31, 12, 2024}, 2025, 5000000, 50, 0, 2, 2500000},
        BaseCase{"hybrid2024Co2At51", kHybrid, {31, 12, 2024}, 2025, 5000000, 51, 59, 1, 5000000},
        BaseCase{"hybrid2025Range79", kHybrid, {1, 1, 2025}, 2026, 5000000, 51, 79, 1, 5000000},
        BaseCase{"hybrid2025Range80", kHybrid, {1, 1, 2025}, 2026, 5000000, 51, 80, 2, 2500000},
        BaseCase{"hybridWithoutData", kHybrid, {1, 1, 2025}, 2026, 5000000, 0, 0, 1, 5000000},
        BaseCase{"hybrid2018", kHybrid, {31, 12, 2018}, 2026, 5000000, 20, 100, 1, 5000000},
        BaseCase{"hybridNoDate", kHybrid, {}, 2026, 5000000, 20, 100, 1, 5000000}),
    [](const ::testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

// A year of trips and costs, built by hand.
class TaxComparisonTest : public ::testing::Test {
 protected:
  // Each test starts with no receipts and an empty ledger. The only group added is Leasing with id
  // 9. The car costs 45,370 €, was acquired on 1 August 2025 (before the tax year) and has a
  // commute of 20 km.
  TaxComparisonTest() {
    f.groups.push_back(EvaluationFixture::Group(kLeasing, "Leasing", true, 0));
    f.groups.back().standardIndex = 9;
    f.receipts.clear();
    f.ledger = TripLedger{f.texts};
    data.listPriceCents = 45370 * kEuro;
    data.acquired = {1, 8, 2025};
    data.commuteKm = 20;
  }

  // The business and private km on New Year's day, then home-to-work trips of 20 km on
  // consecutive days from 2 January.
  void AddYear(int businessKm, int privateKm, int commuteDays, int commuteTripsPerDay = 1) {
    // The second argument is the trip kind: 0 for business, 1 for private and 2 for home to work.
    // Distances are in tenths of a km, hence the × 10.
    f.AddTrip({1, 1, 2026}, 0, businessKm * 10, 1);
    f.AddTrip({1, 1, 2026}, 1, privateKm * 10, 1);
    // Each home-to-work trip is 200 tenths, or 20 km. Extra trips on the same day still count as
    // one day, as the 110-day case with two trips a day shows.
    for (int d = 0; d < commuteDays; ++d) {
      for (int t = 0; t < commuteTripsPerDay; ++t) f.AddTrip(AddDays({2, 1, 2026}, d), 2, 200, 1);
    }
  }

  // Always evaluates the tax year 2026. net selects the receipts' amounts without VAT.
  TaxComparison Compare(bool net = false) { return CompareTaxMethods(f.Source(), data, 2026, net); }

  static constexpr std::uint32_t kLeasing = 9;
  EvaluationFixture f;
  VehicleTaxData data;
};

// The worked example: 45,370 € list price, 20 km, 11,000 € costs, 30,000 km of which 6,000
// private and 4,400 home to work (220 days of 20 km).
TEST_F(TaxComparisonTest, TheWorkedExampleByHand) {
  // 19600 + 6000 + 220 × 20 = 30000 km in all. The costs are 11,000 € of insurance.
  AddYear(19600, 6000, 220);
  f.AddReceipt(1, test::kInsurance, {15, 3, 2026}, 1100000, 0);
  const TaxComparison c = Compare();

  // 1 % of 45,300 € is 453,00 a month. 0,03 % × 45,300 × 20 km is 271,80 a month, or 3.261,60 over
  // twelve months.
  EXPECT_EQ(c.base, 4530000);  // 45.300,00
  EXPECT_EQ(c.months, 12);
  EXPECT_EQ(c.flatMonthly, 45300);     // 453,00 a month
  EXPECT_EQ(c.flatYear, 543600);       // 5.436,00 a year
  EXPECT_EQ(c.commuteMonthly, 27180);  // 271,80 a month
  EXPECT_EQ(c.commuteMonthlyYear, 326160);
  // 220 days, counted 180: 0,002 % × 45.300 × 20 km × 180 = 3.261,60, the same as twelve
  // months at 0,03 %: the monthly valuation stays.
  EXPECT_EQ(c.commuteDays, 220);
  // 180 × 18,12 = 3.261,60, which equals the monthly valuation. Only a strictly smaller value
  // counts as cheaper. flatTotal = 5.436,00 + 3.261,60.
  EXPECT_EQ(c.commuteDaysCounted, 180);
  EXPECT_EQ(c.commuteSingle, 326160);
  EXPECT_FALSE(c.singleCheaper);
  EXPECT_EQ(c.flatTotal, 869760);
  EXPECT_FALSE(c.capped);

  EXPECT_EQ(c.totalCosts, 1100000);
  EXPECT_EQ(c.kmAll, 300000);
  // The costs are split by km. 11,000 × 6000 / 30000 = 2.200,00, and 11,000 × 4400 / 30000 =
  // 1.613,333…, which rounds to 161333.
  EXPECT_EQ(c.logbookPrivate, 220000);  // 2.200,00
  EXPECT_EQ(c.logbookCommute, 161333);  // 1.613,33
  EXPECT_EQ(c.logbookTotal, 381333);
  EXPECT_EQ(c.difference, 869760 - 381333);
  EXPECT_EQ(c.lower, TaxMethod::kLogbook);
  EXPECT_TRUE(c.notes.empty());

  // The lines use ',' as the decimal separator and '.' to group thousands. marked flags the lower
  // total and the commute valuation in use.
  const auto lines = TaxComparisonLines(c, ',', f.texts);
  auto line = [&](const std::string& key) {
    for (const TaxLine& l : lines)
      if (l.key == key) return l;
    ADD_FAILURE() << key;
    return TaxLine{};
  };
  EXPECT_EQ(line("flat.monthly").value, "453,00");
  EXPECT_EQ(line("flat.commuteMonthly").value, "271,80");
  EXPECT_EQ(line("logbook.commute").value, "1.613,33");
  EXPECT_TRUE(line("logbook.total").marked);
  EXPECT_TRUE(line("flat.commuteMonthlyYear").marked);
  // rfind(prefix, 0) == 0 tests for a prefix. Every line outside the result.* and vehicle.* lines
  // and flat.commuteKm must carry a rule text.
  for (const TaxLine& l : lines) {
    if (l.key.rfind("result.", 0) != 0 && l.key != "flat.commuteKm" &&
        l.key.rfind("vehicle.", 0) != 0) {
      EXPECT_FALSE(l.rule.empty()) << l.key;
    }
  }
}

// 179 × 18,12 = 3.243,48 is below 3.261,60, so it is cheaper. At 180 days the two are equal, so it
// is not cheaper. Beyond 180 days the count stays at 180.
TEST_F(TaxComparisonTest, TheSingleValuationCountsAtMost180DaysAndOnlyForEmployees) {
  struct Case {
    int days;
    int tripsPerDay;
    int counted;
    bool cheaper;
  };
  // 0,002 % × 45.300 × 20 km = 18,12 a day against 3.261,60 a year.
  const Case cases[] = {{110, 2, 110, true},
                        {179, 1, 179, true},
                        {180, 1, 180, false},
                        {181, 1, 180, false},
                        {250, 1, 180, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.days);
    // AddYear only appends, so the ledger is reset for each case.
    f.ledger = TripLedger{f.texts};
    AddYear(10000, 1000, k.days, k.tripsPerDay);
    const TaxComparison c = Compare();
    EXPECT_EQ(c.commuteDays, k.days);
    EXPECT_EQ(c.commuteDaysCounted, k.counted);
    EXPECT_EQ(c.commuteSingle, 1812 * k.counted);
    EXPECT_EQ(c.singleCheaper, k.cheaper);
    // commuteCounted takes the single valuation only when it is cheaper, and otherwise the twelve
    // monthly amounts of 326160.
    EXPECT_EQ(c.commuteCounted, k.cheaper ? 1812 * k.counted : 326160);
  }
  // For the self-employed the single valuation is not allowed, so it is never chosen.
  data.user = TaxUserKind::kSelfEmployed;
  const TaxComparison selfEmployed = Compare();
  EXPECT_FALSE(selfEmployed.singleAllowed);
  EXPECT_FALSE(selfEmployed.singleCheaper);
}

TEST_F(TaxComparisonTest, TheFlatValuesNeverExceedTheYearsCosts) {
  // Costs of 3.000,00 lie below the flat value of 8.697,60, so the flat value is cut down to the
  // costs.
  AddYear(19600, 6000, 220);
  f.AddReceipt(1, test::kInsurance, {15, 3, 2026}, 300000, 0);
  // A parking fine is no cost of the car: not tax deductible, not counted.
  f.AddReceipt(2, test::kFine, {16, 3, 2026}, 500000, 0);
  TaxComparison c = Compare();
  EXPECT_EQ(c.totalCosts, 300000);
  EXPECT_EQ(c.flatBeforeCap, 869760);
  EXPECT_TRUE(c.capped);
  EXPECT_EQ(c.flatTotal, 300000);

  // Costs of exactly the flat value: not capped.
  f.receipts.clear();
  // The cap applies only when the flat value is strictly above the costs.
  f.AddReceipt(1, test::kInsurance, {15, 3, 2026}, 869760, 0);
  c = Compare();
  EXPECT_FALSE(c.capped);
  EXPECT_EQ(c.flatTotal, 869760);

  // Without any costs the cap is not applied, and the result says so.
  f.receipts.clear();
  // With no costs, capping would set the flat value to zero, so the cap is skipped and the result
  // carries kNoCosts.
  c = Compare();
  EXPECT_FALSE(c.capped);
  EXPECT_EQ(c.flatTotal, 869760);
  EXPECT_TRUE(c.Has(TaxNote::kNoCosts));
}

TEST_F(TaxComparisonTest, ReceiptsCountPerOccurrenceInTheYearNetOrGross) {
  // Business 9000 km and private 1000 km make 10 % private. The 24 monthly occurrences from 30
  // November 2025 put November and December in 2025 and twelve in 2026; the receipt of 2027 falls
  // outside. Net is 11900 − 1900 = 10000, and 10 % of 120000 is 12000.
  AddYear(9000, 1000, 0);
  // Monthly 119,00 gross at 19 % from November 2025, 24 times: twelve in 2026.
  f.AddReceipt(1, test::kWash, {30, 11, 2025}, 11900, 1900, 0, 1, 24);
  f.AddReceipt(2, test::kWash, {2, 1, 2027}, 11900, 1900);
  EXPECT_EQ(Compare(false).totalCosts, 12 * 11900);
  EXPECT_EQ(Compare(true).totalCosts, 12 * 10000);
  EXPECT_EQ(Compare(true).logbookPrivate, 12000);  // 10 % private
}

TEST_F(TaxComparisonTest, ElectricCarsCountAQuarterOfLeasingAndDepreciation) {
  // Acquired on 1 July 2026, the car gives 6 months. Half a year of 4.800,00 depreciation is
  // 2.400,00, of which a quarter, 600,00, counts. Leasing of 6.000,00 counts 1.500,00, while
  // insurance counts in full.
  AddYear(8000, 2000, 0);
  data.drive = TaxDrive::kBatteryElectric;
  data.acquired = {1, 7, 2026};
  data.yearlyDepreciationCents = 4800 * kEuro;
  f.AddReceipt(1, kLeasing, {15, 7, 2026}, 600000, 0);
  f.AddReceipt(2, test::kInsurance, {15, 7, 2026}, 200000, 0);
  TaxComparison c = Compare();
  EXPECT_EQ(c.divisor, 4);
  EXPECT_EQ(c.months, 6);                  // July to December
  EXPECT_EQ(c.depreciationDatum, 240000);  // half a year of 4.800,00
  EXPECT_EQ(c.depreciationDatumCounted, 60000);
  ASSERT_EQ(c.groups.size(), 2u);
  EXPECT_EQ(c.groups[0].name, "Versicherung");
  EXPECT_EQ(c.groups[0].counted, 200000);
  EXPECT_EQ(c.groups[1].counted, 150000);
  EXPECT_EQ(c.totalCosts, 200000 + 150000 + 60000);
  EXPECT_TRUE(c.Has(TaxNote::kDepreciationTwice));
  // The quarter of 45.370 € rounded down: 11.300 €, 113,00 a month for six months.
  EXPECT_EQ(c.flatMonthly, 11300);
  EXPECT_EQ(c.flatYear, 67800);

  // For a combustion car the full leasing and the full half-year depreciation count.
  data.drive = TaxDrive::kCombustion;
  c = Compare();
  EXPECT_EQ(c.totalCosts, 200000 + 600000 + 240000);
}

TEST_F(TaxComparisonTest, MonthsFollowTheAcquisitionAndThePrivateUse) {
  // Acquired on 31 October, October to December give 3 months. privateMonths of 2 lowers the
  // count. Acquired after the tax year, no month counts and the note says so.
  AddYear(1000, 100, 0);
  data.acquired = {31, 10, 2026};
  EXPECT_EQ(Compare().months, 3);
  data.privateMonths = 2;
  EXPECT_EQ(Compare().months, 2);
  data.acquired = {1, 1, 2027};
  const TaxComparison later = Compare();
  EXPECT_EQ(later.months, 0);
  EXPECT_EQ(later.flatYear, 0);
  EXPECT_TRUE(later.Has(TaxNote::kAcquiredAfterYear));
}

TEST_F(TaxComparisonTest, SelfEmployedAreWarnedAtHalfBusinessUseOrLess) {
  struct Case {
    int businessKm10;  // tenths
    int privateKm10;
    TaxUserKind user;
    bool warned;
    const char* share;  // as the warning says it
  };
  // 50000 of 100000 is exactly half, so the warning is given. 50001 of 100001 is 50.0005 %, which
  // is shown as 50,00 % yet is not warned, so the test compares exact km and not the rounded
  // share. Employees are never warned.
  const Case cases[] = {{50000, 50000, TaxUserKind::kSelfEmployed, true, "nur 50,00 %"},
                        {50010, 49990, TaxUserKind::kSelfEmployed, false, ""},
                        // 50.0005 %: shown as 50,00 %, yet more than half.
                        {50001, 50000, TaxUserKind::kSelfEmployed, false, ""},
                        {10000, 90000, TaxUserKind::kSelfEmployed, true, "nur 10,00 %"},
                        {10000, 90000, TaxUserKind::kEmployee, false, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.businessKm10);
    f.ledger = TripLedger{f.texts};
    f.AddTrip({3, 3, 2026}, 0, k.businessKm10, 1);
    f.AddTrip({4, 3, 2026}, 1, k.privateKm10, 1);
    data.user = k.user;
    const TaxComparison c = Compare();
    EXPECT_EQ(c.Has(TaxNote::kSelfEmployedAtMostHalf), k.warned);
    if (k.warned) {
      EXPECT_NE(TaxNoteText(TaxNote::kSelfEmployedAtMostHalf, c, f.texts).find(k.share),
                std::string::npos);
    }
  }
  // Home to work counts as business use: 40 % business and 20 % home to work pass.
  f.ledger = TripLedger{f.texts};
  // Business 4000 plus home-to-work 2000 out of 10000 is 60 %, which is held as 6000 in hundredths
  // of a percent.
  f.AddTrip({3, 3, 2026}, 0, 4000, 1);
  f.AddTrip({4, 3, 2026}, 2, 2000, 1);
  f.AddTrip({5, 3, 2026}, 1, 4000, 1);
  data.user = TaxUserKind::kSelfEmployed;
  EXPECT_EQ(Compare().businessShare, 6000);
  EXPECT_FALSE(Compare().Has(TaxNote::kSelfEmployedAtMostHalf));
}

TEST_F(TaxComparisonTest, WithoutTripsTheFlatRateRuleIsTheOnlyMethod) {
  // The trip with true as its last argument is struck, and the other trip lies in 2025, so no km
  // count. Then the logbook method has nothing to split and the flat rate is lower.
  f.AddReceipt(1, test::kInsurance, {15, 3, 2026}, 100000, 0);
  // Struck trips and trips of other years do not count.
  f.AddTrip({3, 3, 2026}, 1, 5000, 1, true);
  f.AddTrip({3, 3, 2025}, 1, 5000, 1);
  const TaxComparison c = Compare();
  EXPECT_EQ(c.kmAll, 0);
  EXPECT_TRUE(c.Has(TaxNote::kNoTrips));
  EXPECT_EQ(c.logbookTotal, 0);
  EXPECT_EQ(c.lower, TaxMethod::kFlatRate);
}

// The rows must rise strictly by year, and each must carry a flat rate of 10000 ppm (1 %) and a
// source longer than 10 characters. A year past the table falls back to the last row with exact
// set to false.
TEST(TaxRuleTable, EveryYearHasItsRatesAndSourcesAndTheRowsAreInOrder) {
  int previous = 0;
  for (const TaxYearRule& row : TaxYearRules()) {
    EXPECT_GT(row.year, previous);
    previous = row.year;
    EXPECT_EQ(row.flatRatePpm, 10000) << row.year;
    EXPECT_GT(std::string(row.source).size(), 10u) << row.year;
  }
  bool exact = true;
  EXPECT_EQ(TaxYearRuleFor(2026, &exact).householdPricePerKwh, 3400);
  EXPECT_TRUE(exact);
  EXPECT_EQ(TaxYearRuleFor(2040, &exact).year, previous);
  EXPECT_FALSE(exact);
  // Each reduction's date range must be in order, and its divisor must be 2 or 4.
  for (const ListPriceReduction& r : ListPriceReductions()) {
    EXPECT_LE(CompareDates(r.acquiredFrom, r.acquiredTo), 0);
    EXPECT_TRUE(r.divisor == 2 || r.divisor == 4);
    EXPECT_GT(std::string(r.source).size(), 10u);
  }
}

// MulDivRounded(a, b, c) is a × b / c rounded half away from zero. 1100000 × 44000 / 300000 =
// 161333.3 gives 161333, the logbook commute share above. ±2.5 gives ±3, and 4/3 gives 1.
TEST(TaxMoney, RoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDivRounded(1100000, 44000, 300000), 161333);
  EXPECT_EQ(MulDivRounded(5, 1, 2), 3);
  EXPECT_EQ(MulDivRounded(-5, 1, 2), -3);
  EXPECT_EQ(MulDivRounded(4, 1, 3), 1);
  EXPECT_EQ(MulDivRounded(-4, 1, 3), -1);
}

}  // namespace
}  // namespace odolux

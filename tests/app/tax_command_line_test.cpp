// The tax reports of the command-line tool: the comparison's JSON read back by an independent
// JSON reader (python3), the what-if options against the stored tax data, a logbook left as it
// was, the charging statement, and the errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "costs/HomeCharging.h"
#include "costs/VehicleTaxData.h"
#include "data/CEreignis.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"

namespace odolux {
namespace {

// Each test starts from one new logbook with three trips and three receipts, one of them marked as
// charged at home; Tool, ReadBack and FileBytes all work on that file through path.
class TaxCommandLineTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    path = Create(false);
    // 300 km business, 100 km private, 20 km home to work: 4.200,0 tenths in all.
    Enter({{"Bonn", 3000, Date{10, 12, 2026}, CFahrt::kBusiness},
           {"Köln", 1000, Date{11, 12, 2026}, CFahrt::kPrivate, ""},
           {"Büro", 200, Date{12, 12, 2026}, CFahrt::kHomeToWork, ""}});
    // Every figure below assumes exactly these three trips, 420 km in all.
    ASSERT_EQ(ctx.document.ledger.Count(), 3);
    // Insurance: 1.000,00 € in the group of standard index 2, no quantity; with the road charge's
    // 15,00 € it gives the year's costs of 1.015,00 €.
    insurance = AddReceipt(2, Date{1, 6, 2026}, 100000, 0);
    // The home charge has no amount, only 2000 hundredths of a kWh (20 kWh), so its cost comes
    // from the charging price alone.
    homeCharge = AddReceipt(0, Date{5, 12, 2026}, 0, 2000);
    roadCharge = AddReceipt(0, Date{6, 12, 2026}, 1500, 3000);  // charged on the road
    // Only the home charge is marked, at meter 1234500 hundredths (12.345,00 kWh); the road charge
    // stays unmarked until the mark-charging test.
    ASSERT_TRUE(MarkHomeCharging(ctx.files.LogbookFile, homeCharge, 1234500));
  }

  // Adds a receipt to the group with this standard index; returns its id.
  std::uint32_t AddReceipt(int standardIndex, Date date, int gross, int quantity) {
    CEreignis r(ctx.files.LogbookFile);
    // If several groups share the index the last one wins; if none does, groupId keeps the value
    // CEreignis starts with.
    for (const auto& g : ctx.document.groups.Items()) {
      if (g.standardIndex == standardIndex) r.groupId = static_cast<int>(g.id);
    }
    r.date = date;
    r.amountGross = gross;
    r.quantity = quantity;
    // EXPECT rather than ASSERT: a fatal gtest assertion cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(r.Append());
    return r.Id();
  }

  std::string path;
  // Receipt ids set by SetUp and used as --receipt arguments.
  std::uint32_t insurance = 0, homeCharge = 0, roadCharge = 0;
};

// What-if options for report tax: list price in whole euros, an ISO date, the drive, km to work,
// the kind of user, and JSON output.
const std::vector<std::string> kWhatIf = {
    "--list-price", "45370", "--acquired", "2025-08-01", "--drive",  "combustion",
    "--commute-km", "20",    "--user",     "employee",   "--format", "json"};

TEST_F(TaxCommandLineTest, TheComparisonReadsBackAsJson) {
  std::vector<std::string> args = {"report", "tax", path, "--year", "2026"};
  args.insert(args.end(), kWhatIf.begin(), kWhatIf.end());
  const ToolRun r = Tool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  // Traced: 45.370 € cut to full hundreds is 45.300 € (4530000); 1 % is 45300; 0,03 % × 20 km is
  // 27180; 0,002 % × 20 km × 1 day is 1812; 12 × 45300 + 1812 = 545412, capped to 101500. Logbook:
  // 101500 × 100/420 = 24166,7 → 24167 and 101500 × 20/420 = 4833,3 → 4833, so the difference is
  // 101500 − 29000 = 72500.
  const std::string values = ReadBack(
      r.out,
      "f=d[\"figures\"]; print(d[\"year\"], d[\"lower\"], d[\"difference\"]); "
      "print(*[f[k][\"cents\"] for k in (\"flat.base\", \"flat.monthly\", \"flat.commuteMonthly\", "
      "\"flat.commuteSingle\", \"flat.beforeCap\", \"flat.total\", \"logbook.totalCosts\", "
      "\"logbook.private\", \"logbook.commute\")]); "
      "print(f[\"flat.commuteSingle\"][\"marked\"], f[\"flat.capped\"][\"value\"], "
      "\"Steuerberatung\" in d[\"notice\"], len(f[\"flat.monthly\"][\"rule\"]) > 0)");
  // One day to work: the single valuation (18,12) beats twelve months (3.261,60); the flat
  // values (5.436,00 + 18,12) are capped at the year's costs of 1.015,00 (insurance and fuel).
  // Logbook: 100 of 420 km private, 20 home to work.
  EXPECT_EQ(values,
            "2026 logbook 72500\n"
            "4530000 45300 27180 1812 545412 101500 101500 24167 4833\n"
            "True ja True True\n");
}

TEST_F(TaxCommandLineTest, StoredTaxDataCountAndOptionsOverrideThemWithoutWriting) {
  VehicleTaxData data;
  data.listPriceCents = 4537000;
  data.acquired = {1, 8, 2025};
  data.commuteKm = 20;
  // Stored before the snapshot, so the snapshot holds these values and any write by the tool after
  // it would change the bytes.
  WriteVehicleTaxData(ctx.options, data);
  const std::vector<std::uint8_t> before = FileBytes();

  // With no what-if options the stored 45.370 € gives 1 % of 45.300 €, 45300 cents.
  ToolRun stored = Tool({"report", "tax", path, "--year", "2026", "--format", "json"});
  ASSERT_EQ(stored.status, 0) << stored.err;
  EXPECT_EQ(ReadBack(stored.out, "print(d[\"figures\"][\"flat.monthly\"][\"cents\"])"), "45300\n");

  // What if it were a battery electric car bought in July 2025: a quarter of the list price.
  ToolRun electric = Tool({"report", "tax", path, "--year", "2026", "--format", "json", "--drive",
                           "electric", "--acquired", "2025-07-01"});
  ASSERT_EQ(electric.status, 0) << electric.err;
  // A quarter of 45.370 € is 11.342,50 €; the expected 1130000 is that cut to full hundreds.
  EXPECT_EQ(ReadBack(electric.out,
                     "f=d[\"figures\"]; print(f[\"flat.base\"][\"cents\"], "
                     "f[\"flat.reduction\"][\"value\"])"),
            "1130000 ein Viertel\n");
  // The what-if options leave both the file bytes and the stored tax data as they were.
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(ReadVehicleTaxData(ctx.options), data);
}

TEST_F(TaxCommandLineTest, TextAndCsvNameTheRulesAndSayItIsAnEstimate) {
  std::vector<std::string> args = {"report", "tax",           path,           "--year", "2026",
                                   "--user", "self-employed", "--list-price", "45370"};
  ToolRun text = Tool(args);
  ASSERT_EQ(text.status, 0) << text.err;
  // rfind at position 0 checks that the output starts with the title line.
  EXPECT_EQ(
      text.out.rfind("Steuervergleich 2026: 1-%-Regelung oder Fahrtenbuchmethode (VW K-AB 1)", 0),
      0u)
      << text.out;
  EXPECT_NE(text.out.find("keine Steuerberatung"), std::string::npos);
  EXPECT_NE(text.out.find("R 8.1 Abs. 9 Nr. 1 Satz 6 LStR"), std::string::npos);
  // 300 km of 420 are business and 20 home to work: more than half, no warning.
  EXPECT_EQ(text.out.find("Warnung"), std::string::npos) << text.out;

  // The same options again, now as CSV.
  args.push_back("--format");
  args.push_back("csv");
  ToolRun csv = Tool(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Cells are quoted and separated by semicolons, amounts with a decimal comma; 453,00 is 1 % of
  // 45.300 €.
  EXPECT_NE(csv.out.find(";\"Monatlich 1 %\";\"453,00\";\"\";"), std::string::npos) << csv.out;
}

TEST_F(TaxCommandLineTest, TheChargingStatementTakesTheReceiptsChargedAtHome) {
  // months is a list starting with January, so index 11 is December.
  ToolRun r = Tool({"report", "charging", path, "--year", "2026", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 20,00 kWh at the average price of 2026 (0,34 €): 6,80 €, in December.
  EXPECT_EQ(ReadBack(r.out,
                     "m=d[\"months\"][11]; t=d[\"total\"]; print(d[\"priceSource\"], "
                     "d[\"pricePerKwh\"], m[\"kwhHundredths\"], m[\"cents\"], "
                     "t[\"charges\"], t[\"cents\"], d[\"receipts\"][0][\"meterHundredths\"])"),
            "household-average 0,3400 2000 680 1 680 1234500\n");

  // A price with four decimals replaces the year's average and is named as the contract price.
  r = Tool({"report", "charging", path, "--year", "2026", "--price", "0,2999"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("0,2999 EUR/kWh, Vertragspreis"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Dezember"), std::string::npos);
  EXPECT_NE(r.out.find("6,00"), std::string::npos) << r.out;  // 20 × 0,2999 = 5,998

  // One month: December holds the charge, November none.
  r = Tool({"report", "charging", path, "--year", "2026", "--month", "12", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBack(r.out,
                     "print(d[\"month\"], [(m[\"month\"], m[\"cents\"]) for m in d[\"months\"]], "
                     "d[\"total\"][\"cents\"], len(d[\"receipts\"]))"),
            "12 [(12, 680)] 680 1\n");
  // November holds no marked receipt: zero charges and an empty receipts list, still with status
  // 0.
  r = Tool({"report", "charging", path, "--year", "2026", "--month", "11", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBack(r.out, "print(d[\"total\"][\"charges\"], len(d[\"receipts\"]))"), "0 0\n");
}

TEST_F(TaxCommandLineTest, MarkChargingSetsAndRemovesTheMarkOfAFuelReceipt) {
  ToolRun r =
      Tool({"mark-charging", path, "--receipt", std::to_string(roadCharge), "--meter", "12400,5"});
  // The meter 12400,5 is kept as 1240050 hundredths and printed as 12.400,50.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Beleg " + std::to_string(roadCharge) +
                       ": zu Hause geladen, Zählerstand 12.400,50 kWh\n");
  // Removing the mark set in SetUp leaves the road charge as the only home charge.
  r = Tool({"mark-charging", path, "--receipt", std::to_string(homeCharge), "--remove"});
  ASSERT_EQ(r.status, 0) << r.err;

  r = Tool({"report", "charging", path, "--year", "2026", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The road charge's quantity of 3000 hundredths (30 kWh) is now the year's only charge.
  EXPECT_EQ(ReadBack(r.out,
                     "t=d[\"total\"]; c=d[\"receipts\"]; print(t[\"charges\"], "
                     "t[\"kwhHundredths\"], c[0][\"receiptId\"], c[0][\"meterHundredths\"])"),
            "1 3000 " + std::to_string(roadCharge) + " 1240050\n");

  // Only fuel receipts can be charged.
  r = Tool({"mark-charging", path, "--receipt", std::to_string(insurance)});
  // Refusing a non-fuel receipt ends with status 2, like the wrong values in the last test.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Kein Tankbeleg"), std::string::npos) << r.err;
}

TEST_F(TaxCommandLineTest, TaxDataShowsAndStoresTheVehiclesTaxData) {
  std::vector<std::uint8_t> before = FileBytes();
  // Shown without options: list price 0, no date, combustion and 12 private months.
  ToolRun r = Tool({"tax-data", path, "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBack(r.out,
                     "print(d[\"listPriceCents\"], d[\"acquired\"], d[\"drive\"], "
                     "d[\"privateMonths\"])"),
            "0 None combustion 12\n");
  EXPECT_EQ(FileBytes(), before);  // showing writes nothing

  // The price 0,31 is stored as 3100, ten-thousandths of a euro, as the printed 0,3100 shows.
  r = Tool({"tax-data", path, "--list-price", "45370", "--acquired", "2025-07-01", "--drive",
            "electric", "--commute-km", "20", "--price", "0,31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Bruttolistenpreis: 45.370,00 EUR\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Strompreis zu Hause: 0,3100 EUR/kWh\n"), std::string::npos) << r.out;
  // Opened again so that ctx.options reads what the tool stored in the file.
  ASSERT_TRUE(ctx.document.Open(path, false));
  const VehicleTaxData d = ReadVehicleTaxData(ctx.options);
  EXPECT_EQ(d.listPriceCents, 4537000);
  EXPECT_EQ(d.acquired, (Date{1, 7, 2025}));
  EXPECT_EQ(d.drive, TaxDrive::kBatteryElectric);
  EXPECT_EQ(d.commuteKm, 20);
  EXPECT_EQ(d.chargingPricePerKwh, 3100);

  // The comparison takes them up: a quarter of the list price.
  r = Tool({"report", "tax", path, "--year", "2026", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBack(r.out, "print(d[\"figures\"][\"flat.base\"][\"cents\"])"), "1130000\n");

  // Storing the same again changes nothing.
  before = FileBytes();
  // 20 km to work are stored already, so not one byte may change.
  EXPECT_EQ(Tool({"tax-data", path, "--commute-km", "20"}).status, 0);
  EXPECT_EQ(FileBytes(), before);
}

// Each case must end with status 2, its message on stderr and nothing on stdout.
TEST_F(TaxCommandLineTest, WrongValuesEndWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"report", "tax", path, "--drive", "diesel"}, "--drive: ungültiger Wert 'diesel'"},
      {{"report", "tax", path, "--list-price", "viel"}, "--list-price"},
      {{"report", "tax", path, "--acquired", "1.8.2025"}, "--acquired"},
      {{"report", "tax", path, "--months", "13"}, "--months"},
      {{"report", "tax", path, "--year", "26"}, "--year"},
      {{"report", "tax", path, "--period", "2026"}, "--year statt --period"},
      {{"report", "stats", path, "--list-price", "45370"}, "gilt nur für report tax"},
      {{"report", "charging", path, "--year", "2025"}, "kein Durchschnittspreis"},
      {{"report", "charging", path, "--price", "-1"}, "--price"},
      {{"report", "charging", path, "--month", "13"}, "--month braucht einen Monat"},
      {{"report", "tax", path, "--month", "3"}, "--month gilt nur für report charging"},
      {{"report", "costs", path, "--month", "3"}, "--month gilt nur für report charging"},
      {{"mark-charging", path, "--receipt", "x"}, "--receipt"},
      {{"tax-data", path, "--user", "boss"}, "--user"},
      {{"tax-data", path, "--year", "2026"}, "unbekannte Option --year"},
      {{"mark-charging", path, "--receipt", "1", "--meter", "1", "--remove"}, "schließen sich aus"},
  };
  for (const Case& c : cases) {
    // Puts the case's arguments into any failure message, so the failing case can be found.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A failing call writes no partial report.
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace odolux

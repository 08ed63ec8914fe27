// The vehicle's tax data as logbook options: a logbook without them reads the defaults, every
// datum survives reopening, and writing what is already there writes nothing.
#include <gtest/gtest.h>

#include "costs/VehicleTaxData.h"
#include "costs/VehicleTaxForm.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

// Checks that the vehicle's tax data survive both of their stores: the logbook options, written by
// WriteVehicleTaxData and read by ReadVehicleTaxData, and the form texts, made by TaxTextsOf and
// read back by ReadTaxTexts. The LogbookFixture supplies the options, the document that can reopen
// the file from the path Create returns, a FileBytes snapshot of that file and a ui that records
// the ids of shown messages. ReadTaxTexts returns 0 when it accepts every text; otherwise it
// returns the TaxField id of the rejected field and shows one message.
class VehicleTaxDataTest : public test::LogbookFixture {};

TEST_F(VehicleTaxDataTest, ALogbookWithoutTaxDataReadsTheDefaults) {
  Create(false);
  // A fresh logbook holds no tax options, so the data read back must equal a value-initialised
  // VehicleTaxData.
  EXPECT_EQ(ReadVehicleTaxData(ctx.options), VehicleTaxData{});
  // An electric logbook (kWh receipts) starts as a battery electric car.
  ctx.options.SetNumber(OptionKey::kDriveType, 1);
  // Setting kDriveType changes the drive that is read back, so with no tax drive stored the
  // default drive depends on that other option.
  EXPECT_EQ(ReadVehicleTaxData(ctx.options).drive, TaxDrive::kBatteryElectric);
}

TEST_F(VehicleTaxDataTest, EveryDatumSurvivesReopeningAndAnUnchangedWriteWritesNothing) {
  // The path is kept so that the same logbook can be reopened below.
  const std::string path = Create(false);
  VehicleTaxData d;
  // 4537050 cents is 45,370.50, the amount the form test shows as "45.370,50".
  d.listPriceCents = 4537050;
  // Dates are given as day, month, year; the check below shows them stored as ISO text.
  d.acquired = {1, 8, 2025};
  d.drive = TaxDrive::kPlugInHybrid;
  d.co2 = 38;
  d.electricRangeKm = 85;
  d.commuteKm = 20;
  d.user = TaxUserKind::kSelfEmployed;
  d.privateMonths = 7;
  d.yearlyDepreciationCents = 480000;
  // The price counts ten-thousandths per kWh, so 3125 is shown as "0,3125" in the form test below.
  d.chargingPricePerKwh = 3125;
  WriteVehicleTaxData(ctx.options, d);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kTaxAcquired), "2025-08-01");
  // Reopening before the read means the comparison covers what reached the file, not only what the
  // options hold in memory.
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ReadVehicleTaxData(ctx.options), d);

  // A byte snapshot of the whole file: writing identical data again must leave every byte as it
  // was, so unchanged options must not be rewritten.
  const std::vector<std::uint8_t> before = FileBytes();
  WriteVehicleTaxData(ctx.options, d);
  EXPECT_EQ(FileBytes(), before);
}

// Each drive word must parse back to its own drive; "diesel" is no drive word, and "Employee" is
// rejected as a user kind.
TEST(VehicleTaxWords, CommandLineWordsAndPrices) {
  for (TaxDrive drive : {TaxDrive::kCombustion, TaxDrive::kPlugInHybrid, TaxDrive::kBatteryElectric,
                         TaxDrive::kFuelCell}) {
    EXPECT_EQ(ParseTaxDrive(TaxDriveWord(drive)), drive);
  }
  EXPECT_EQ(ParseTaxDrive("diesel"), std::nullopt);
  EXPECT_EQ(ParseTaxUserKind("self-employed"), TaxUserKind::kSelfEmployed);
  EXPECT_EQ(ParseTaxUserKind("Employee"), std::nullopt);

  // Prices parse to ten-thousandths, so "0,34" gives 3400 and "1" gives 10000. Either ',' or '.'
  // works as the decimal mark. A fifth decimal, a sign, an empty text, a second mark or a unit
  // each give nullopt.
  const std::pair<const char*, std::optional<int>> prices[] = {{"0,34", 3400},
                                                               {"0.3412", 3412},
                                                               {"1", 10000},
                                                               {"0,29999", std::nullopt},
                                                               {"-1", std::nullopt},
                                                               {"", std::nullopt},
                                                               {"0,3,4", std::nullopt},
                                                               {"34 ct", std::nullopt}};
  for (const auto& [text, value] : prices) EXPECT_EQ(ParsePricePerKwh(text), value) << text;
  // Formatting writes four decimals with the given mark, so 3400 becomes "0,3400".
  EXPECT_EQ(PricePerKwhText(3400, ','), "0,3400");
}

}  // namespace
}  // namespace odolux

namespace odolux {
namespace {

class VehicleTaxFormTest : public test::LogbookFixture {
 protected:
  // Sets every field, with values that differ from those in the options test (fuel-cell drive,
  // other months and depreciation), so that the form round trip covers further values.
  VehicleTaxData Full() const {
    VehicleTaxData d;
    d.listPriceCents = 4537050;
    d.acquired = {1, 8, 2025};
    d.drive = TaxDrive::kFuelCell;
    d.co2 = 12;
    d.electricRangeKm = 400;
    d.commuteKm = 20;
    d.user = TaxUserKind::kSelfEmployed;
    d.privateMonths = 5;
    d.yearlyDepreciationCents = 123456;
    d.chargingPricePerKwh = 3125;
    return d;
  }
};

TEST_F(VehicleTaxFormTest, TextsShownAndReadBackGiveTheSameData) {
  for (const char decimal : {',', '.'}) {
    // Both a full record and an all-default record must survive with either decimal mark.
    for (const VehicleTaxData& d : {Full(), VehicleTaxData{}}) {
      const VehicleTaxTexts t = TaxTextsOf(d, decimal, 0);
      VehicleTaxData back;
      back.privateMonths = 1;  // overwritten
      // A 0 result means every text was accepted; back must then be filled whole, including the
      // privateMonths that was preset to 1.
      EXPECT_EQ(ReadTaxTexts(t, decimal, 0, Date{15, 12, 2026}, ctx.Messages(), back), 0);
      EXPECT_EQ(back, d) << decimal;
    }
  }
  const VehicleTaxTexts t = TaxTextsOf(Full(), ',', 0);
  // With ',' as the decimal mark, thousands are grouped with '.': 4537050 cents shows as
  // "45.370,50".
  EXPECT_EQ(t.listPrice, "45.370,50");
  EXPECT_EQ(t.acquired, "01.08.2025");
  EXPECT_EQ(t.chargingPrice, "0,3125");
  // An unset CO2 value shows as an empty text rather than as 0.
  EXPECT_EQ(TaxTextsOf(VehicleTaxData{}, ',', 0).co2, "");
  // Neither showing nor reading valid texts may raise a message.
  EXPECT_TRUE(ui.ShownIds().empty());
}

TEST_F(VehicleTaxFormTest, AWrongTextIsNamedAndLeavesTheDataAsTheyWere) {
  // Each case puts one bad text into one field through a pointer to a member, and names the
  // message and the field id that ReadTaxTexts must return.
  struct Case {
    std::string VehicleTaxTexts::*field;
    const char* text;
    int message;
    int fieldId;
  };
  const Case cases[] = {
      {&VehicleTaxTexts::listPrice, "-5", msg::kTaxAmountInvalid, TaxField::kListPrice},
      {&VehicleTaxTexts::listPrice, "viel", msg::kTaxAmountInvalid, TaxField::kListPrice},
      {&VehicleTaxTexts::acquired, "32.13.2025", msg::kTaxDateInvalid, TaxField::kAcquired},
      {&VehicleTaxTexts::co2, "12,5", msg::kTaxNumberInvalid, TaxField::kCo2},
      {&VehicleTaxTexts::commuteKm, "-3", msg::kTaxNumberInvalid, TaxField::kCommuteKm},
      {&VehicleTaxTexts::months, "13", msg::kTaxMonthsInvalid, TaxField::kMonths},
      {&VehicleTaxTexts::months, "", msg::kTaxMonthsInvalid, TaxField::kMonths},
      {&VehicleTaxTexts::depreciation, "1 Mio", msg::kTaxAmountInvalid, TaxField::kDepreciation},
      {&VehicleTaxTexts::chargingPrice, "0,32 ct", msg::kTaxPriceInvalid, TaxField::kChargingPrice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VehicleTaxTexts t = TaxTextsOf(Full(), ',', 0);
    t.*c.field = c.text;
    VehicleTaxData data = Full();
    // co2 is moved off its Full value, so the texts hold a value that differs from data; a read
    // that stored accepted fields before it rejected one would change co2.
    data.co2 = 99;
    const VehicleTaxData before = data;
    ui.shown.clear();
    EXPECT_EQ(ReadTaxTexts(t, ',', 0, Date{15, 12, 2026}, ctx.Messages(), data), c.fieldId);
    // Exactly one message is shown for each rejected text.
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message});
    // A rejected form leaves every field untouched, not only the bad one.
    EXPECT_EQ(data, before);
  }
  // Units and blanks around an amount are welcome.
  VehicleTaxTexts t = TaxTextsOf(Full(), ',', 0);
  // The blanks and the euro sign are dropped. With no decimal part, "45.370" reads as thousands,
  // giving 4537000 cents.
  t.listPrice = " 45.370 € ";
  VehicleTaxData data;
  EXPECT_EQ(ReadTaxTexts(t, ',', 0, Date{15, 12, 2026}, ctx.Messages(), data), 0);
  EXPECT_EQ(data.listPriceCents, 4537000);
}

}  // namespace
}  // namespace odolux

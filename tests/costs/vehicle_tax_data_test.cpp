// The vehicle's tax data as logbook options: a logbook without them reads the defaults, every
// datum survives reopening, and writing what is already there writes nothing.
#include <gtest/gtest.h>

#include "costs/VehicleTaxData.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class VehicleTaxDataTest : public test::LogbookFixture {};

TEST_F(VehicleTaxDataTest, ALogbookWithoutTaxDataReadsTheDefaults) {
  Create(false);
  EXPECT_EQ(ReadVehicleTaxData(ctx.options), VehicleTaxData{});
  // An electric logbook (kWh receipts) starts as a battery electric car.
  ctx.options.SetNumber(OptionKey::kDriveType, 1);
  EXPECT_EQ(ReadVehicleTaxData(ctx.options).drive, TaxDrive::kBatteryElectric);
}

TEST_F(VehicleTaxDataTest, EveryDatumSurvivesReopeningAndAnUnchangedWriteWritesNothing) {
  const std::string path = Create(false);
  VehicleTaxData d;
  d.listPriceCents = 4537050;
  d.acquired = {1, 8, 2025};
  d.drive = TaxDrive::kPlugInHybrid;
  d.co2 = 38;
  d.electricRangeKm = 85;
  d.commuteKm = 20;
  d.user = TaxUserKind::kSelfEmployed;
  d.privateMonths = 7;
  d.yearlyDepreciationCents = 480000;
  d.chargingPricePerKwh = 3125;
  WriteVehicleTaxData(ctx.options, d);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kTaxAcquired), "2025-08-01");
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ReadVehicleTaxData(ctx.options), d);

  const std::vector<std::uint8_t> before = FileBytes();
  WriteVehicleTaxData(ctx.options, d);
  EXPECT_EQ(FileBytes(), before);
}

TEST(VehicleTaxWords, CommandLineWordsAndPrices) {
  for (TaxDrive drive : {TaxDrive::kCombustion, TaxDrive::kPlugInHybrid, TaxDrive::kBatteryElectric,
                         TaxDrive::kFuelCell}) {
    EXPECT_EQ(ParseTaxDrive(TaxDriveWord(drive)), drive);
  }
  EXPECT_EQ(ParseTaxDrive("diesel"), std::nullopt);
  EXPECT_EQ(ParseTaxUserKind("self-employed"), TaxUserKind::kSelfEmployed);
  EXPECT_EQ(ParseTaxUserKind("Employee"), std::nullopt);

  const std::pair<const char*, std::optional<int>> prices[] = {{"0,34", 3400},
                                                               {"0.3412", 3412},
                                                               {"1", 10000},
                                                               {"0,29999", std::nullopt},
                                                               {"-1", std::nullopt},
                                                               {"", std::nullopt},
                                                               {"0,3,4", std::nullopt},
                                                               {"34 ct", std::nullopt}};
  for (const auto& [text, value] : prices) EXPECT_EQ(ParsePricePerKwh(text), value) << text;
  EXPECT_EQ(PricePerKwhText(3400, ','), "0,3400");
}

}  // namespace
}  // namespace odolux

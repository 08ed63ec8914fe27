// Electricity charged at home: the statement's sums by month, which receipts it takes, the
// price that applies, and the marks in a real logbook file (a record type of our own that the
// file check and the opening of the logbook accept).
#include <gtest/gtest.h>

#include "costs/HomeCharging.h"
#include "data/CEreignis.h"
#include "data/CHeimladung.h"
#include "data/RecordFileCheck.h"
#include "evaluation_fixture.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

using test::EvaluationFixture;

TEST(HomeChargingStatement, SumsTheMarkedFuelReceiptsOfTheYearByMonth) {
  EvaluationFixture f;
  f.receipts.clear();
  // Quantities in hundredths of a kWh.
  f.AddReceipt(1, test::kFuel, {5, 1, 2026}, 0, 0, 1000);        // 10,00 kWh, marked
  f.AddReceipt(2, test::kFuel, {20, 1, 2026}, 0, 0, 1555);       // 15,55 kWh, marked
  f.AddReceipt(3, test::kFuel, {21, 1, 2026}, 900, 1900, 4000);  // charged on the road
  f.AddReceipt(4, test::kFuel, {3, 2, 2026}, 0, 0, 3333);        // 33,33 kWh, marked
  f.AddReceipt(5, test::kFuel, {31, 12, 2025}, 0, 0, 5000);      // marked, last year
  f.AddReceipt(6, test::kWash, {4, 2, 2026}, 0, 0, 7000);        // marked, not the fuel group
  const std::vector<HomeChargingMark> marks = {
      {11, 1, 100000}, {12, 2, 101000}, {13, 4, 0}, {14, 5, 0}, {15, 6, 0}};

  const HomeChargingStatement s =
      ComputeHomeCharging(f.receipts, test::kFuel, marks, 2026, 3400, false);
  EXPECT_EQ(s.charges[0], 2);
  EXPECT_EQ(s.kwh[0], 2555);
  EXPECT_EQ(s.amount[0], 869);  // 25,55 kWh × 0,34 = 8,687 → 8,69
  EXPECT_EQ(s.charges[1], 1);
  EXPECT_EQ(s.kwh[1], 3333);
  EXPECT_EQ(s.amount[1], 1133);  // 33,33 × 0,34 = 11,3322 → 11,33
  for (std::size_t m = 2; m < 12; ++m) EXPECT_EQ(s.kwh[m], 0) << m;
  EXPECT_EQ(s.totalCharges, 3);
  EXPECT_EQ(s.totalKwh, 5888);
  EXPECT_EQ(s.totalAmount, 869 + 1133);

  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].receiptId, 1u);
  EXPECT_EQ(s.lines[0].meterReading, 100000);
  EXPECT_EQ(s.lines[0].amount, 340);
  EXPECT_EQ(s.lines[1].amount, 529);  // 15,55 × 0,34 = 5,287
  EXPECT_EQ(s.lines[2].date, (Date{3, 2, 2026}));
}

TEST(HomeChargingStatement, TheContractPriceComesFirstThenTheAverageOfTheYear) {
  EXPECT_EQ(HomeChargingPrice(2026, 0), 3400);
  EXPECT_EQ(HomeChargingPrice(2026, 2999), 2999);
  EXPECT_EQ(HomeChargingPrice(2025, 3100), 3100);
  // No average is published for 2025 (flat monthly amounts applied then) nor beyond the table.
  EXPECT_EQ(HomeChargingPrice(2025, 0), std::nullopt);
  EXPECT_EQ(HomeChargingPrice(2040, 0), std::nullopt);
}

class HomeChargingFileTest : public test::LogbookFixture {};

TEST_F(HomeChargingFileTest, MarksAreStoredChangedAndRemovedBesideTheReceipts) {
  const std::string path = Create(false);
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.groupId = 1;
  receipt.date = {5, 1, 2026};
  receipt.quantity = 2000;
  ASSERT_TRUE(receipt.Append());

  CVarBase& file = ctx.files.LogbookFile;
  ASSERT_TRUE(MarkHomeCharging(file, receipt.Id(), 123456));
  ASSERT_TRUE(MarkHomeCharging(file, receipt.Id(), 123999));  // a new reading replaces it
  std::vector<HomeChargingMark> marks = LoadHomeChargingMarks(file);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].receiptId, receipt.Id());
  EXPECT_EQ(marks[0].meterReading, 123999);

  // The receipt itself is untouched, the file check knows the new type, and the logbook opens.
  CEreignis reread(file);
  ASSERT_TRUE(reread.ReadById(receipt.Id()));
  EXPECT_EQ(reread.Fields(), receipt.Fields());
  const RecordFileCheckResult report = CheckRecordFile(path);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(report.records[RecordType::kHomeCharging], 1);
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ctx.document.receipts.Count(), 1);

  ASSERT_TRUE(UnmarkHomeCharging(ctx.files.LogbookFile, receipt.Id()));
  EXPECT_TRUE(LoadHomeChargingMarks(ctx.files.LogbookFile).empty());
}

}  // namespace
}  // namespace odolux

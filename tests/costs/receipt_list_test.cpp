// The receipt list: order on load and insert, moving on update, receipt numbers.
#include <gtest/gtest.h>

#include "costs/ReceiptList.h"
#include "data/CEreignis.h"
#include "data/RecordFiles.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Each test stores receipts in a logbook file in a temporary directory, then loads or changes
// `list` from that file.
class ReceiptListTest : public ::testing::Test {
 protected:
  void SetUp() override { files.LogbookFile.SetFileName(dir.File("log.km2")); }

  // Appends a receipt with this date, odometer and number, and returns the id the file gave it.
  std::uint32_t Store(Date date, int odometer, const std::string& number = "") {
    CEreignis r(files.LogbookFile);
    r.date = date;
    r.odometer = odometer;
    r.receiptNumber = number;
    EXPECT_TRUE(r.Append(true));
    return r.Id();
  }

  std::vector<std::uint32_t> Ids() const {
    std::vector<std::uint32_t> ids;
    for (const auto& item : list.Items()) ids.push_back(item.id);
    return ids;
  }

  test::TempDir dir;
  RecordFiles files;
  CEreignisArray list;
};

// Date sorts before odometer, so 5.3.2024 with odometer 100 comes last. An empty date precedes
// every dated receipt. The two 500 ties keep the order they were stored in.
TEST_F(ReceiptListTest, LoadSortsByDateThenOdometerAndKeepsFileOrderForTies) {
  auto late = Store({5, 3, 2024}, 100);
  auto tieA = Store({1, 2, 2024}, 500);
  auto early = Store({1, 2, 2024}, 200);
  auto tieB = Store({1, 2, 2024}, 500);
  auto undated = Store({}, 900);
  auto lastYear = Store({31, 12, 2023}, 99999);
  list.Load(files.LogbookFile);
  EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{undated, lastYear, early, tieA, tieB, late}));
}

TEST_F(ReceiptListTest, InsertGoesBehindEqualDateAndEqualOrLowerOdometer) {
  Store({1, 2, 2024}, 100);
  auto same = Store({1, 2, 2024}, 300);
  auto higher = Store({1, 2, 2024}, 500);
  list.Load(files.LogbookFile);

  // This receipt is in the file but reaches the list only through Add. It lands at index 2: after
  // the stored 300, before the 500.
  CEreignis r(files.LogbookFile);
  r.date = {1, 2, 2024};
  r.odometer = 300;
  r.Append(true);
  EXPECT_EQ(list.Add(r), 2);  // behind the other 300, before 500
  EXPECT_EQ(list.Items()[1].id, same);
  EXPECT_EQ(list.Items()[3].id, higher);
}

TEST_F(ReceiptListTest, UpdateMovesTheItemToItsNewDate) {
  auto a = Store({1, 1, 2024}, 0);
  auto b = Store({1, 2, 2024}, 0);
  auto c = Store({1, 3, 2024}, 0);
  list.Load(files.LogbookFile);
  CEreignis r(files.LogbookFile);
  ASSERT_TRUE(r.ReadById(a));
  r.date = {15, 2, 2024};
  // Update re-sorts the item and returns its new index. An id the list lacks gives -1 and adds
  // nothing.
  EXPECT_EQ(list.Update(r), 1);
  EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{b, a, c}));
  EXPECT_EQ(list.Find(a)->date, (Date{15, 2, 2024}));
  r.SetId(9999);
  EXPECT_EQ(list.Update(r), -1);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(ReceiptListTest, NextFreeReceiptNumberReadsLeadingDigits) {
  list.Load(files.LogbookFile);
  EXPECT_EQ(list.NextFreeReceiptNumber(0), 1);  // no receipts

  // "7", "12a" and "x" read as 7, 12 and 0, so the next free number is 12 + 1. Without receipt
  // twelve the highest is 7.
  Store({1, 1, 2024}, 0, "7");
  auto twelve = Store({2, 1, 2024}, 0, "12a");
  Store({3, 1, 2024}, 0, "x");
  list.Load(files.LogbookFile);
  EXPECT_EQ(list.NextFreeReceiptNumber(0), 13);
  // The receipt being edited does not count itself.
  EXPECT_EQ(list.NextFreeReceiptNumber(twelve), 8);
}

TEST(ReceiptNumberValue, ReadsTheLeadingDecimalNumber) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"7", 7},    {"12a", 12},
      {"x", 0},    {"", 0},
      {" 42", 42}, {"-3", -3},
      {"a12", 0},  {"0012", 12},
      {"+5", 5},   {"99999999999999999999999", 9223372036854775807LL},
  };
  // Leading blanks, a sign and leading zeros are read and trailing text is dropped. A value past
  // the range of long long saturates at its maximum.
  for (const auto& c : cases) EXPECT_EQ(ReceiptNumberValue(c.text), c.value) << c.text;
}

// At the maximum, adding one would overflow, so the next free number stays at the maximum.
TEST_F(ReceiptListTest, HugeReceiptNumberDoesNotOverflowTheNextOne) {
  Store({1, 1, 2024}, 0, "99999999999999999999999");
  list.Load(files.LogbookFile);
  EXPECT_EQ(list.NextFreeReceiptNumber(0), 9223372036854775807LL);
}

}  // namespace
}  // namespace odolux

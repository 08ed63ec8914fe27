/*
 * Tests COptionTable, the keyed view of COptionItem records stored in a record file. It covers
 * loading, where a later record of a key replaces an earlier one, and setters that write through
 * to the file. It also covers lenient parsing of numbers and margins, the choice of decimal
 * separator, re-reading the odometer from the file, and storing a vehicle photo up to a size
 * limit. Each fixture test starts on a new temporary file that the table and any raw items share.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/COptionItem.h"
#include "data/CVarBase.h"
#include "data/OptionTable.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

class OptionTableTest : public ::testing::Test {
 protected:
  void SetUp() override { file.SetFileName(dir.File("log.km2")); }
  // Writes an option record directly, bypassing the table, so a test can place two records with
  // the same key in the file.
  void AppendRaw(int key, const std::string& value) {
    COptionItem item(file);
    item.key = key;
    item.value = value;
    ASSERT_TRUE(item.Append(true));
  }
  test::TempDir dir;
  CVarBase file;
  // Declared after file, so the CVarBase it refers to already exists when the table is
  // constructed.
  COptionTable table{file};
};

TEST_F(OptionTableTest, TheLastRecordOfAKeyWins) {
  AppendRaw(OptionKey::kMode, "0");
  AppendRaw(OptionKey::kMode, "1");
  // Load reads records in file order, so "1", appended second, replaces "0".
  table.Load();
  EXPECT_EQ(table.GetNumber(OptionKey::kMode, 0), 1);
}

TEST_F(OptionTableTest, ValuesAreWrittenThroughAndReadBack) {
  table.SetText(OptionKey::kPlate, "M-AB 123");
  table.SetNumber(OptionKey::kVatRate, 1900);
  table.SetText(OptionKey::kPlate, "M-XY 9");  // rewrites the same record
  table.SetText(OptionKey::kPassword, "GeHeim");
  // A second table loaded from the file proves the values reached the file and not only this
  // instance's memory.
  COptionTable fresh(file);
  fresh.Load();
  EXPECT_EQ(fresh.GetText(OptionKey::kPlate), "M-XY 9");
  EXPECT_EQ(fresh.GetNumber(OptionKey::kVatRate), 1900);
  // The password was set as "GeHeim" and comes back lowercased.
  EXPECT_EQ(fresh.GetText(OptionKey::kPassword), "geheim");
  // Three keys, although the plate was written twice, because the second write rewrote the first
  // record.
  EXPECT_EQ(fresh.Keys().size(), 3u);
  EXPECT_EQ(fresh.GetText(OptionKey::kMake, "none"), "none");
  EXPECT_EQ(fresh.GetNumber(OptionKey::kMake, 7), 7);
}

TEST_F(OptionTableTest, NumbersMarginsAndSeparatorReadLeniently) {
  struct NumberCase {
    const char* text;
    int value;
  } numbers[] = {{"42", 42}, {" -7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}};
  for (const auto& c : numbers) EXPECT_EQ(ParseOptionNumber(c.text), c.value) << c.text;

  table.SetMargins(12, 15, 10, 20);
  // Margins are stored as one comma-separated text.
  EXPECT_EQ(table.GetText(OptionKey::kMargins), "12,15,10,20");
  EXPECT_EQ(table.GetMargins(), (std::array<int, 4>{12, 15, 10, 20}));
  // Any text that is not exactly four numbers falls back to 10 for every margin.
  for (const char* bad : {"12,15", "1,2,3,4,5", "a,b,c,d", "", "1,,3,4"}) {
    table.SetText(OptionKey::kMargins, bad);
    EXPECT_EQ(table.GetMargins(), (std::array<int, 4>{10, 10, 10, 10})) << bad;
  }

  EXPECT_EQ(table.DecimalSeparator("."), ".");  // absent: the regional default
  table.SetText(OptionKey::kDecimalSeparator, ";");
  // A stored ";" gives "," even when the default is ".".
  EXPECT_EQ(table.DecimalSeparator("."), ",");
  table.SetText(OptionKey::kDecimalSeparator, ".");
  EXPECT_EQ(table.DecimalSeparator(","), ".");
}

TEST_F(OptionTableTest, CurrentOdometerIsReadAfreshFromTheFile) {
  // Reading an absent odometer stores it as 0, which is why Has is true afterwards.
  EXPECT_EQ(table.CurrentOdometerFromFile(), 0);  // absent: stored as 0
  EXPECT_TRUE(table.Has(OptionKey::kCurrentOdometer));
  table.SetNumber(OptionKey::kCurrentOdometer, 1000);

  COptionTable otherInstance(file);
  otherInstance.Load();
  otherInstance.SetNumber(OptionKey::kCurrentOdometer, 2500);
  // This table keeps its loaded value until it is reloaded, while CurrentOdometerFromFile reads
  // the other instance's 2500 from the file.
  EXPECT_EQ(table.GetNumber(OptionKey::kCurrentOdometer), 1000);
  EXPECT_EQ(table.CurrentOdometerFromFile(), 2500);
}

TEST_F(OptionTableTest, VehiclePhotoIsStoredReplacedAndRemoved) {
  // Writes `size` bytes with the pattern i*7, truncated to char, and returns the file's path.
  auto writeFile = [&](const std::string& name, std::size_t size) {
    std::ofstream out(dir.File(name), std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7));
    return dir.File(name);
  };
  table.SetPhotoFromFile(writeFile("small.jpg", 1000));
  ASSERT_EQ(table.Photo().size(), 1000u);
  std::uint32_t id = table.PhotoId();
  table.SetPhotoFromFile(writeFile("bigger.jpg", 25600));
  EXPECT_EQ(table.Photo().size(), 25600u);
  EXPECT_EQ(table.PhotoId(), id);  // the same record, grown
  table.SetPhotoFromFile(writeFile("huge.jpg", 25601));
  // 25600 bytes is accepted and 25601 is not, so the photo stays unchanged.
  EXPECT_EQ(table.Photo().size(), 25600u);  // too large: ignored
  table.SetPhotoFromFile(dir.File("missing.jpg"));
  EXPECT_EQ(table.Photo().size(), 25600u);

  COptionTable fresh(file);
  fresh.Load();
  EXPECT_EQ(fresh.Photo(), table.Photo());

  // An empty source file removes the photo, and PhotoId returns to 0.
  table.SetPhotoFromFile(writeFile("empty.jpg", 0));
  EXPECT_TRUE(table.Photo().empty());
  EXPECT_EQ(table.PhotoId(), 0u);
  fresh.Load();
  EXPECT_TRUE(fresh.Photo().empty());
}

}  // namespace
}  // namespace odolux

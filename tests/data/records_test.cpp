/*
 * Tests the logbook record classes on files in a temporary directory. Some tests append records
 * and read them back by id; others build a RecordStream image by hand and feed it to Serialize, to
 * check how loading treats older layouts and out-of-range values. Snapshot lists and CopyRecord
 * move standard destinations from the import file into the logbook. The last test checks that the
 * standard cost groups take their names from a text source.
 */
#include <gtest/gtest.h>

#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/DataMessages.h"
#include "data/RecordCopy.h"
#include "data/RecordStream.h"
#include "data/StandardGroups.h"
#include "support/MapTextSource.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Each test gets fresh files: the logbook is log.km2, and the import file and the option peek file
// both name other.km2, so a logbook written there can be read through either.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.LogbookFile.SetFileName(dir.File("log.km2"));
    files.DestinationImportFile.SetFileName(dir.File("other.km2"));
    files.OptionPeekFile.SetFileName(dir.File("other.km2"));
  }
  test::TempDir dir;
  RecordFiles files;
};

// A group as older versions wrote it: the flag byte without bit 2 and no standard index.
CGruppen LoadOldGroup(CVarBase& file, int fuel, int symbol, const std::string& name, bool fixed) {
  RecordStream s;
  std::int32_t f = fuel, sym = symbol, vat = 1900;
  std::string n = name, note = "";
  bool tax = true, fix = fixed, bit2 = false;
  s.Int32(f);
  s.Int32(sym);
  s.SubstitutedText(n);
  s.Flags(tax, fix, bit2);
  s.SubstitutedText(note);
  s.Int32(vat);
  // This switches the same stream from writing to reading at its start; without it the Serialize
  // call below would write instead of read.
  s.StartLoading();
  CGruppen g(file);
  g.Serialize(s);
  return g;
}

// The fixed flag handed to LoadOldGroup is always false, so every expected true fixedCosts comes
// from the derived group. For example, "versicherung" with fuel 0 gets index 2, and with it fixed
// costs.
TEST_F(RecordsTest, OlderCostGroupsDeriveTheirStandardIndex) {
  struct Case {
    int fuel, symbol;
    const char* name;
    int index;
    bool fixed;
  } cases[] = {
      {0, -1, "versicherung", 2, true},    // name ignoring case; fixed costs by nature
      {1, 99, "Irgendwas", 0, false},      // the fuel flag wins over everything
      {0, -1, "tüv/zulassung", 8, false},  // letter case beyond ASCII
      {0, 33, "Mein Leasing", 9, true},    // by symbol
      {0, 50, "Abschreib.", -1, false},    // symbol 50 belongs to no group 0-9
      {0, 5, "Eigene", -1, false},
  };
  for (const auto& c : cases) {
    CGruppen g = LoadOldGroup(files.LogbookFile, c.fuel, c.symbol, c.name, false);
    EXPECT_EQ(g.standardIndex, c.index) << c.name;
    EXPECT_EQ(g.fixedCosts, c.fixed) << c.name;
    // The VAT field comes after the flags and the note, so 1900 reading back shows that the fields
    // after the old flag byte still line up.
    EXPECT_EQ(g.vatRate, 1900);
  }
}

TEST_F(RecordsTest, EveryRecordTypeSurvivesTheFile) {
  CFahrt trip(files.LogbookFile);
  trip.entryDate = {3, 4, 2026};
  trip.tripType = CFahrt::kHomeToWork;
  trip.note = "Notiz";
  trip.startStreet = "Hauptstraße 1";
  trip.startPlace = "München";
  trip.destinationStreet = "Am Markt 5";
  trip.destinationPlace = "Köln";
  trip.route = "A3";
  trip.purpose = "Kunde";
  trip.distance = 5735;
  trip.startOdometer = 1234567;
  trip.driverId = 4;
  trip.startDate = {2, 4, 2026};
  trip.startTime = {8, 15};
  trip.endDate = {2, 4, 2026};
  trip.endTime = {14, 0};
  trip.struck = true;
  trip.returnTrip = true;
  trip.destinationSymbol = 16;
  // writtenBySystem is never set on trip here, yet it reads back true below.
  ASSERT_TRUE(trip.Append());
  CFahrt tripBack(files.LogbookFile);
  ASSERT_TRUE(tripBack.ReadById(trip.Id()));
  EXPECT_EQ(tripBack.destinationPlace, "Köln");
  EXPECT_EQ(tripBack.startTime, (Time{8, 15}));
  // The end odometer is not stored but derived: 1234567 + 5735 = 1241302.
  EXPECT_EQ(tripBack.EndOdometer(), 1234567 + 5735);
  EXPECT_TRUE(tripBack.struck && tripBack.returnTrip && tripBack.writtenBySystem);
  EXPECT_EQ(tripBack.destinationSymbol, 16);

  CEreignis receipt(files.LogbookFile);
  receipt.groupId = 2;
  receipt.date = {31, 12, 2025};
  receipt.quantity = 4512;
  receipt.amountGross = -10000;
  receipt.vatRate = 1900;
  receipt.receiptNumber = "R-17";
  receipt.repeatMonths = 3;
  receipt.occurrences = 4;
  ASSERT_TRUE(receipt.Append());
  CEreignis receiptBack(files.LogbookFile);
  ASSERT_TRUE(receiptBack.ReadById(receipt.Id()));
  EXPECT_EQ(receiptBack.amountGross, -10000);
  EXPECT_EQ(receiptBack.receiptNumber, "R-17");
  EXPECT_EQ(receiptBack.occurrences, 4);

  CFahrer driver(files.LogbookFile);
  driver.name = "Erika Muster";
  driver.symbol = CFahrer::kDefaultSymbol;
  ASSERT_TRUE(driver.Append());
  CFahrer driverBack(files.LogbookFile);
  ASSERT_TRUE(driverBack.ReadById(driver.Id()));
  EXPECT_EQ(driverBack.name, "Erika Muster");
  // kDefaultSymbol reads back as 19, the same value the drivers dialog test passes for a named
  // driver.
  EXPECT_EQ(driverBack.symbol, 19);
}

TEST_F(RecordsTest, ATimeStoredAs2510KeepsThePreviousValue) {
  CFahrt trip(files.LogbookFile);
  trip.startTime = {9, 0};
  ASSERT_TRUE(trip.Append());
  // Patch the start time bytes in the image to 25:10 through a snapshot round trip.
  RecordSnapshotList list;
  // Add returns a negative index when the record cannot be taken into the list.
  int i = list.Add(trip);
  ASSERT_GE(i, 0);
  // This takes a copy, so patching it leaves the snapshot in the list unchanged.
  auto image = list.At(i).image;
  // Offsets: date 4, type 4, seven empty texts 7, three ints 12, date 4 -> start time at 31.
  ASSERT_EQ(image[31], 9);
  image[31] = 25;
  image[32] = 10;
  RecordStream s;
  s.LoadFrom(image.data(), image.size());
  // The image is loaded into a fresh trip rather than into trip, so the result shows the target's
  // previous value is kept, not the 9:00 stored in the file.
  CFahrt fresh(files.LogbookFile);
  fresh.Serialize(s);
  EXPECT_EQ(fresh.startTime, Time{});  // a fresh trip has no time, and keeps it
}

TEST_F(RecordsTest, StandardDestinationsImportThroughSnapshots) {
  {
    // The import file is only read; the other logbook is written through a file of its own.
    CVarBase other;
    other.SetFileName(files.DestinationImportFile.GetFileName());
    CStandardFahrt st(other);
    st.destinationPlace = "Hamburg";
    st.distance = 2890;
    st.homeToWork = true;
    ASSERT_TRUE(st.Append());
  }
  RecordSnapshotList list;
  CExternStandardFahrt ext(files);
  // The extern record is bound to the import file, not to the logbook it was constructed from.
  EXPECT_EQ(&ext.GetFile(), &files.DestinationImportFile);
  while (ext.ReadNext()) list.Add(ext);
  ASSERT_EQ(list.Count(), 1);
  CStandardFahrt mine(files.LogbookFile);
  // Restoring into a logbook record gives it id 1 in that file.
  ASSERT_TRUE(list.Restore(0, mine));
  EXPECT_EQ(mine.Id(), 1u);
  EXPECT_EQ(mine.destinationPlace, "Hamburg");
  EXPECT_TRUE(mine.homeToWork);
  CFahrt wrongType(files.LogbookFile);
  // A snapshot restores only into a record of the type it was taken from.
  EXPECT_FALSE(list.Restore(0, wrongType));

  CStandardFahrt copy(files.LogbookFile);
  // The source is the import record when id 1 can be read there, otherwise the restored one;
  // either way the distance must be 2890.
  ASSERT_TRUE(CopyRecord(ext.ReadById(1) ? static_cast<CStandardFahrt&>(ext) : mine, copy));
  EXPECT_EQ(copy.distance, 2890);
  ASSERT_TRUE(copy.Append(true));
  COptionItemExtern peek(files);
  // Option items read from the other logbook go through the peek file.
  EXPECT_EQ(&peek.GetFile(), &files.OptionPeekFile);
}

TEST_F(RecordsTest, StandardGroupsAreCreatedWithNamesFromTheTranslation) {
  test::MapTextSource texts;
  // Only two of the eleven group texts are supplied; the rest fall back to built-in names.
  texts.texts[msg::kTextGroupFuel] = "Tanken";
  texts.texts[msg::kTextGroupInspection] = "TÜV/Zulassung";
  auto groups = CreateStandardGroups(files.LogbookFile, 1900, texts);
  ASSERT_EQ(groups.size(), 11u);
  struct Expect {
    int symbol, vat;
    // Row i describes the group with standard index i, in the order the groups are read from the
    // file.
    bool fuel, tax, fixed;
  } expect[] = {
      {3, 1900, true, true, false},  {4, 1900, false, true, false},  {20, 0, false, true, true},
      {37, 0, false, true, true},    {6, 1900, false, true, false},  {23, 0, false, false, false},
      {7, 1900, false, true, false}, {12, 1900, false, true, false}, {29, 0, false, true, false},
      {33, 1900, false, true, true}, {50, 0, false, true, true}};
  CGruppen g(files.LogbookFile);
  int i = 0;
  while (g.ReadNext()) {
    EXPECT_EQ(g.standardIndex, i);
    EXPECT_EQ(g.symbol, expect[i].symbol);
    EXPECT_EQ(g.vatRate, expect[i].vat);
    EXPECT_EQ(g.fuelGroup == 1, expect[i].fuel);
    EXPECT_EQ(g.taxDeductible, expect[i].tax);
    EXPECT_EQ(g.fixedCosts, expect[i].fixed);
    // A standard group's note starts out equal to its name.
    EXPECT_EQ(g.standardNote, g.name);
    ++i;
  }
  EXPECT_EQ(i, 11);
  EXPECT_EQ(groups[8].name, "TÜV/Zulassung");
  EXPECT_EQ(groups[9].name, "Leasing");  // built-in German name when the text is missing
}

}  // namespace
}  // namespace odolux

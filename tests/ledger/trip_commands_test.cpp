/*
 * Tests trip commands through a LogbookFixture that creates a logbook and enters trips through
 * scripted dialogs, recording each message shown in ui. Create(true) gives the tax-office mode and
 * Create(false) the free mode. In tax-office mode an edit strikes the old trip and adds a
 * corrected one, deleting strikes trips to the end, and inserting is refused. In free mode trips
 * are removed and later odometers move. Several tests open a second ApplicationContext on the same
 * file as another program copy and check the reload question and a trip overtaken while being
 * entered. The TripLedger rules for loading times and day numbers are tested on files written
 * directly.
 */
#include <gtest/gtest.h>

#include "common/StringTable.h"
#include "data/COptionItem.h"
#include "ledger/TripLedger.h"
#include "ledger/TripMessages.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

using test::LogbookFixture;
using test::TripValues;

// Adds nothing to the fixture and only names the test group.
class TripCommandsTest : public LogbookFixture {};

TEST_F(TripCommandsTest, FirstTripAsksForTheLocationAndTripsChainAndNumberPerDay) {
  ASSERT_FALSE(Create(true).empty());
  // Each entry gives destination city, distance and an optional start date. Only the first trip
  // asks for the starting location.
  auto result = Enter(
      {{"Bonn", 300, {2, 1, 2026}}, {"Köln", 250, {2, 1, 2026}}, {"Aachen", 700, {3, 1, 2026}}});
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kAskLocation});
  EXPECT_EQ(ui.locationDialogs, 1);
  ASSERT_EQ(result.added.size(), 3u);
  const TripLedger& ledger = ctx.document.ledger;
  ASSERT_EQ(ledger.Count(), 3);
  // Odometers chain from 10000: 10000+300 gives 10300, and +250 gives 10550. The last end,
  // 10550+700 = 11250, is stored as the current odometer.
  EXPECT_EQ(ledger.At(0).startOdometer, 10000);
  EXPECT_EQ(ledger.At(0).start.city, "Köln");
  EXPECT_EQ(ledger.At(1).startOdometer, 10300);
  EXPECT_EQ(ledger.At(1).start.city, "Bonn");  // the next trip starts where the last ended
  EXPECT_EQ(ledger.At(2).startOdometer, 10550);
  // The two trips on 2 January are numbered 1 and 2. The trip on 3 January starts again at 1.
  EXPECT_EQ(ledger.At(0).dayNumber, 1);
  EXPECT_EQ(ledger.At(1).dayNumber, 2);
  EXPECT_EQ(ledger.At(2).dayNumber, 1);
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), 11250);
  // The trips get the id of the driver at index 0.
  EXPECT_EQ(ledger.At(0).driverId, static_cast<int>(ctx.document.drivers.IdAt(0)));
  EXPECT_EQ(ledger.At(2).entryDate, (Date{15, 12, 2026}));
}

TEST_F(TripCommandsTest, TaxOfficeEditStrikesTheOldTripAndAddsTheCorrectedOne) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  std::uint32_t second = IdAt(1);
  // The dialog sees an existing trip (isNew false) and changes only the purpose, which counts as a
  // change for the tax office.
  ui.enterTrip = [](TripEntryRequest& r) {
    EXPECT_FALSE(r.isNew);
    r.trip.purpose = "Messe";
    return true;
  };
  auto result = ctx.Trips().EditTrip(second);
  ASSERT_EQ(result.added.size(), 1u);
  const TripLedger& ledger = ctx.document.ledger;
  // Four entries: the three entered trips plus the correction, with the struck original kept.
  ASSERT_EQ(ledger.Count(), 4);
  const TripEntry& old = ledger.EntryOfId(second);
  const TripEntry& corrected = ledger.EntryOfId(result.added[0]);
  EXPECT_TRUE(old.struck);
  EXPECT_FALSE(corrected.struck);
  EXPECT_EQ(corrected.purpose, "Messe");
  // The correction keeps the original's odometer and day number and sits directly after it in the
  // ledger.
  EXPECT_EQ(old.startOdometer, corrected.startOdometer);
  EXPECT_EQ(old.dayNumber, 2);
  EXPECT_EQ(corrected.dayNumber, 2);
  EXPECT_EQ(ledger.IndexOfId(result.added[0]), ledger.IndexOfId(second) + 1);
  // The file agrees: the old record is struck, the corrected one is a new record.
  CFahrt stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(second));
  EXPECT_TRUE(stored.struck);
  // The struck record keeps the old purpose in the file. "Messe" lives only in the new record.
  EXPECT_EQ(stored.purpose, "Kunde");

  // A struck trip cannot be edited.
  ui.shown.clear();
  EXPECT_FALSE(ctx.Trips().EditTrip(second).changed);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kStruckCannotChange});
}

TEST_F(TripCommandsTest, ASymbolOnlyEditChangesTheTripInPlaceEvenInTaxOfficeMode) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Bonn", 300}});
  // Only the destination symbol changes, which TripChanged does not count. The trip is therefore
  // changed in place, with nothing struck or added.
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.destinationSymbol = 22;
    return true;
  };
  auto result = ctx.Trips().EditTrip(IdAt(0));
  EXPECT_TRUE(result.added.empty());
  const TripLedger& ledger = ctx.document.ledger;
  ASSERT_EQ(ledger.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ledger.At(i).struck);
  EXPECT_EQ(ledger.At(0).destinationSymbol, 22);
  EXPECT_EQ(ledger.At(2).destinationSymbol, 22);  // same destination: the symbol travels along
  EXPECT_EQ(ledger.At(1).destinationSymbol, -1);
  // The third trip's new symbol is written to the file too, and reloadList asks for the list to be
  // reread.
  CFahrt third(ctx.files.LogbookFile);
  ASSERT_TRUE(third.ReadById(IdAt(2)));
  EXPECT_EQ(third.destinationSymbol, 22);
  EXPECT_TRUE(result.reloadList);
}

TEST_F(TripCommandsTest, StrikingAsksForTheRestThenStrikesToTheEnd) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  ui.shown.clear();
  // rows is the ledger order; the second argument is the selection, here only the middle trip.
  std::vector<std::uint32_t> rows = {IdAt(0), IdAt(1), IdAt(2)};
  auto result = ctx.Trips().DeleteTrips(rows, {IdAt(1)});
  // Striking the middle trip first asks whether to strike the rest, with a warning icon and the
  // second button as default, and then confirms. The third trip is struck along with it.
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kAskStrikeToEnd, msg::kAskStrike}));
  EXPECT_EQ(ui.shown[0].style & 0xF0, MB_ICONWARNING);
  EXPECT_EQ(ui.shown[0].style & 0x300, MB_DEFBUTTON2);
  const TripLedger& ledger = ctx.document.ledger;
  EXPECT_FALSE(ledger.At(0).struck);
  EXPECT_TRUE(ledger.At(1).struck);
  EXPECT_TRUE(ledger.At(2).struck);
  // The current odometer returns to the end of the last active trip: 10000 + 300 = 10300.
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), 10300);

  // Only struck trips selected: a message, nothing changes.
  ui.shown.clear();
  // Both selected trips are already struck, so nothing is asked and the file stays unchanged.
  auto before = FileBytes();
  EXPECT_FALSE(ctx.Trips().DeleteTrips(rows, {IdAt(1), IdAt(2)}).changed);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kOnlyStruckSelected});
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(TripCommandsTest, StrikingEverythingResetsTheLogbook) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ui.shown.clear();
  std::vector<std::uint32_t> rows = {IdAt(0), IdAt(1)};
  // With every trip selected, the strike question is followed by kAllStruck. The logbook starts
  // over with no records and current odometer 0.
  ctx.Trips().DeleteTrips(rows, rows);
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kAskStrike, msg::kAllStruck}));
  EXPECT_EQ(ctx.document.ledger.Count(), 0);
  CFahrt any(ctx.files.LogbookFile);
  EXPECT_FALSE(any.ReadNext());
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), 0);
  ui.shown.clear();
  // An empty logbook asks for the starting location again, which is the second location dialog in
  // this test.
  Enter({{"Bonn", 300}});
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kAskLocation});
  EXPECT_EQ(ui.locationDialogs, 2);
}

TEST_F(TripCommandsTest, CancelAnywhereLeavesTheFileByteForByte) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  // Four commands, each cancelled at a different point, must all leave the file exactly as it was.
  auto before = FileBytes();
  std::vector<std::uint32_t> rows = {IdAt(0), IdAt(1), IdAt(2)};
  ui.answers = {IDCANCEL};  // at 163
  ctx.Trips().DeleteTrips(rows, {IdAt(1)});
  ui.answers = {IDOK, IDCANCEL};  // at 165
  ctx.Trips().DeleteTrips(rows, {IdAt(1)});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "geändert";
    return false;  // the entry dialog is cancelled
  };
  ctx.Trips().EditTrip(IdAt(0));
  // NewTrips uses the same cancelling dialog, so no trip is added.
  ctx.Trips().NewTrips();
  EXPECT_EQ(FileBytes(), before);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctx.document.ledger.At(i).struck);
}

TEST_F(TripCommandsTest, FreeModeDeleteAndInsertMoveLaterOdometers) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  std::vector<std::uint32_t> rows = {IdAt(0), IdAt(1), IdAt(2)};
  std::uint32_t last = IdAt(2);
  // In free mode the middle trip (250) is removed from both file and ledger, and the selection
  // moves to the trip after it.
  auto result = ctx.Trips().DeleteTrips(rows, {IdAt(1)});
  EXPECT_EQ(result.selectId, last);
  const TripLedger& ledger = ctx.document.ledger;
  ASSERT_EQ(ledger.Count(), 2);
  // Aachen now starts at 10300, where Bonn ends, and the current odometer becomes 10300+700 =
  // 11000.
  EXPECT_EQ(ledger.At(1).startOdometer, 10300);
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), 11000);
  CFahrt gone(ctx.files.LogbookFile);
  EXPECT_FALSE(gone.ReadById(rows[1]));

  // Insert before the first trip: it takes the first trip's start values.
  std::uint32_t first = IdAt(0);
  ui.enterTrip = [](TripEntryRequest& r) {
    EXPECT_EQ(r.trip.startOdometer, 10000);
    EXPECT_EQ(r.trip.startPlace, "Köln");
    r.trip.destinationPlace = "Brühl";
    r.trip.distance = 120;
    return true;
  };
  // Inserting Brühl (120) before the first trip pushes each later start up by 120: 10120 and
  // 10420. The current odometer becomes 11000+120 = 11120, and the file is updated as well.
  result = ctx.Trips().InsertTrip(first);
  ASSERT_EQ(result.added.size(), 1u);
  ASSERT_EQ(ledger.Count(), 3);
  EXPECT_EQ(ledger.At(0).id, result.added[0]);
  EXPECT_EQ(ledger.At(1).startOdometer, 10120);
  EXPECT_EQ(ledger.At(2).startOdometer, 10420);
  CFahrt moved(ctx.files.LogbookFile);
  ASSERT_TRUE(moved.ReadById(ledger.At(2).id));
  EXPECT_EQ(moved.startOdometer, 10420);
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), 11120);
}

TEST_F(TripCommandsTest, InsertIsRefusedInTaxOfficeMode) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}});
  ui.shown.clear();
  // The insert is refused with kNoInsertInTaxMode and changes nothing.
  EXPECT_FALSE(ctx.Trips().InsertTrip(IdAt(0)).changed);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kNoInsertInTaxMode});
}

TEST_F(TripCommandsTest, AChangeByAnotherProgramAsksToReload) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  // A second program on the same file adds a trip.
  test::ScriptedInteraction otherUi;
  ApplicationContext other(Environment(), otherUi);
  ASSERT_TRUE(other.document.Open(ctx.document.Path(), false));
  // The other copy's dialog accepts only on its first call, so its NewTrips stores exactly one
  // trip, to Essen, and then stops.
  otherUi.enterTrip = [n = 0](TripEntryRequest& r) mutable {
    r.trip.destinationPlace = "Essen";
    r.trip.distance = 900;
    return n++ == 0;
  };
  other.Trips().NewTrips();

  ui.shown.clear();
  // Answering Cancel to the reload question ends the delete without writing anything or reloading
  // the ledger.
  ui.answers = {IDCANCEL};
  auto before = FileBytes();
  EXPECT_FALSE(ctx.Trips().DeleteTrips({IdAt(0)}, {IdAt(0)}).changed);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kChangedElsewhere});
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(ctx.document.ledger.Count(), 1);

  ui.shown.clear();
  // Answering OK reloads the ledger, which then holds the other copy's trip. The new trip is
  // prepared to start from Essen.
  ui.answers = {IDOK};
  ui.enterTrip = [](TripEntryRequest& r) {
    EXPECT_EQ(r.trip.startPlace, "Essen");  // prepared from the reloaded ledger
    return false;
  };
  ctx.Trips().NewTrips();
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kChangedElsewhere});
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
}

// A stored time that cannot be read leaves the trip without that time; it never takes the time
// of the trip read before it.
TEST(TripLedgerRules, AnUnreadableTimeLoadsAsNoTimeNotAsTheTimeOfTheTripBefore) {
  test::TempDir dir;
  CVarBase file;
  file.SetFileName(dir.File("l.km2"));
  // The second row stores hours 25 and 24, which load as no time. The third row has no end time
  // and must not take 9:10 from the rows before it.
  const struct Row {
    Time start, end;
    Time loadedStart, loadedEnd;
  } rows[] = {
      {{8, 5}, {9, 10}, {8, 5}, {9, 10}},
      {{25, 10}, {24, 0}, {}, {}},
      {{7, 0}, {}, {7, 0}, {}},
  };
  // Odometers rise by 100 per record, matching each distance of 100.
  int odometer = 100;
  for (const Row& r : rows) {
    CFahrt t(file);
    t.startOdometer = odometer;
    t.distance = 100;
    odometer += 100;
    t.startDate = {1, 3, 2026};
    t.startTime = r.start;
    t.endTime = r.end;
    ASSERT_TRUE(t.Append(true));
  }
  TripLedger ledger(StringTable::German());
  ledger.Load(file);
  ASSERT_EQ(ledger.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ledger.At(i).startTime, rows[i].loadedStart) << i;
    EXPECT_EQ(ledger.At(i).endTime, rows[i].loadedEnd) << i;
  }
}

TEST(TripLedgerRules, NumbersRestartPerDayAndStruckPairsShareTheirNumber) {
  test::TempDir dir;
  CVarBase file;
  file.SetFileName(dir.File("l.km2"));
  struct Row {
    int odometer, day, month;
    bool struck;
    int number;
  } rows[] = {{100, 1, 3, false, 1},
              {200, 1, 3, true, 2},
              {200, 1, 3, false, 2},
              {300, 1, 3, false, 3},
              {400, 2, 3, false, 1},
              {500, 2, 3, false, 2},
              // 31 February counts as the last day of February: the same day as the 28th.
              {600, 28, 2, false, 1},
              {700, 31, 2, false, 2},
              {800, 1, 3, false, 1}};
  TripLedger ledger(StringTable::German());
  for (const auto& r : rows) {
    CFahrt t(file);
    t.startOdometer = r.odometer;
    t.distance = 100;
    t.startDate = {r.day, r.month, 2026};
    t.struck = r.struck;
    t.Append(true);
  }
  ledger.Load(file);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ledger.At(i).dayNumber, rows[i].number) << i;
  // An index past the end gives an entry with id 0.
  EXPECT_EQ(ledger.At(99).id, 0u);
  // The entry before the fourth is active, so LastActiveBefore returns it. NextActiveId from the
  // first entry skips the struck second entry and gives the third.
  EXPECT_EQ(ledger.LastActiveBefore(ledger.At(3).id).id, ledger.At(2).id);
  EXPECT_EQ(ledger.NextActiveId(ledger.At(0).id), ledger.At(2).id);
}

}  // namespace
}  // namespace odolux

namespace odolux {
namespace {

TEST_F(TripCommandsTest, EnteredTripsAreLearnedAsStandardTripsOnce) {
  ASSERT_FALSE(Create(false).empty());
  // Four trips going back and forth between Bonn and Köln produce three standard trips. A repeated
  // route updates its existing entry instead of adding another.
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Bonn", 310}, {"Köln", 260}});
  const auto& list = ctx.document.standardTrips;
  // Bonn→Köln was driven twice: one standard trip, with the later distance.
  int found = list.FindByPlaces(Place{"Markt 1", "Bonn"}, Place{"Markt 1", "Köln"});
  ASSERT_GE(found, 0);
  EXPECT_EQ(list.Items()[static_cast<std::size_t>(found)].distance, 260);
  EXPECT_EQ(list.Items().size(), 3u);
}

}  // namespace
}  // namespace odolux

#include "support/FailingFileSystem.h"

namespace odolux {
namespace {

// The other copy adds an 80 km trip first. The OK answer reloads the ledger, and the Cancel answer
// then stops the delete.
TEST_F(TripCommandsTest, AReloadAlwaysAsksForANewListEvenWhenTheCommandIsCancelled) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  test::ScriptedInteraction otherUi;
  ApplicationContext other(Environment(), otherUi);
  ASSERT_TRUE(other.document.Open(ctx.document.Path(), false));
  otherUi.enterTrip = [n = 0](TripEntryRequest& r) mutable {
    r.trip.distance = 80;
    return n++ == 0;
  };
  other.Trips().NewTrips();

  ui.shown.clear();
  ui.answers = {IDOK, IDCANCEL};  // reload at 310, then cancel at 162
  auto result = ctx.Trips().DeleteTrips({IdAt(0)}, {IdAt(0)});
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kChangedElsewhere, msg::kAskDeleteFree}));
  EXPECT_FALSE(result.changed);
  // reloadList is set even though the delete was cancelled, because the ledger was reloaded and
  // now holds two trips.
  EXPECT_TRUE(result.reloadList);
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
}

// Two program copies entering trips at the same time: the trip stored second is not written
// over the first one's kilometres; its user is told and enters it again from the new end.
TEST_F(TripCommandsTest, ATripOvertakenByAnotherCopyIsEnteredAgainFromTheNewEnd) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  test::ScriptedInteraction otherUi;
  ApplicationContext other(Environment(), otherUi);
  ASSERT_TRUE(other.document.Open(ctx.document.Path(), false));
  otherUi.enterTrip = [n = 0](TripEntryRequest& r) mutable {
    r.trip.destinationPlace = "Hamm";
    r.trip.distance = 80;
    return n++ == 0;
  };
  std::vector<int> startsOffered;
  ui.shown.clear();
  // The first entry types Brühl (120) and, before returning, lets the other copy store its 80 km
  // trip. The second call must bring back the typed values, and the third call cancels.
  ui.enterTrip = [&, n = 0](TripEntryRequest& r) mutable {
    startsOffered.push_back(r.trip.startOdometer);
    if (n++ == 0) {
      r.trip.destinationPlace = "Brühl";
      r.trip.purpose = "Messe";
      r.trip.distance = 120;
      other.Trips().NewTrips();  // the other copy stores its trip meanwhile
      return true;
    }
    if (n == 2) {
      EXPECT_EQ(r.trip.destinationPlace, "Brühl");  // what was typed comes back
      EXPECT_EQ(r.trip.distance, 120);
      return true;
    }
    return false;
  };
  const TripCommandResult result = ctx.Trips().NewTrips();
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kChangedWhileEntering});
  // Starts offered: 10300 at first, then 10380 after the other copy's 80 km, then 10380 + 120 =
  // 10500 for the next trip once Brühl is stored.
  EXPECT_EQ(startsOffered, (std::vector<int>{10300, 10380, 10500}));
  EXPECT_TRUE(result.reloadList);
  const TripLedger& ledger = ctx.document.ledger;
  ASSERT_EQ(ledger.Count(), 3);
  // Every start equals the previous end, so no kilometres overlap.
  for (int i = 1; i < ledger.Count(); ++i) {
    EXPECT_EQ(ledger.At(i).startOdometer, ledger.At(i - 1).EndOdometer()) << i;
  }
  EXPECT_EQ(ledger.At(2).destination.city, "Brühl");
}

// A third context opens the logbook through a file system whose writes can be made to fail.
class FailingTripCommandsTest : public test::LogbookFixture {
 protected:
  test::FailingFileSystem fs;
  test::ScriptedInteraction failingUi;
  ApplicationContext failing{Environment(), failingUi, fs};
};

TEST_F(FailingTripCommandsTest, ATaxOfficeEditWhoseCorrectionCannotBeStoredStrikesNothing) {
  std::string path = Create(true);
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ASSERT_TRUE(failing.document.Open(path, false));
  std::uint32_t id = failing.document.ledger.At(1).id;
  failingUi.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  fs.FailOneWriteAfter(1);  // striking the old trip works, storing the correction fails
  auto result = failing.Trips().EditTrip(id);
  // With the correction unstored, no trip is added, and the old trip ends up not struck in either
  // the ledger or the file.
  EXPECT_TRUE(result.added.empty());
  EXPECT_FALSE(failing.document.ledger.EntryOfId(id).struck);
  CFahrt stored(failing.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(id));
  EXPECT_FALSE(stored.struck);
  EXPECT_EQ(failing.document.ledger.Count(), 2);
}

}  // namespace
}  // namespace odolux

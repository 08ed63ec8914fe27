// The commands of the standard destinations dialog, the import from another logbook and the
// checks of the standard trip dialog.
#include <gtest/gtest.h>

#include "data/CStandardFahrt.h"
#include "data/DataMessages.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "data/RecordFiles.h"
#include "ledger/StandardDestinationRows.h"
#include "ledger/StandardDestinations.h"
#include "ledger/StandardTripCheck.h"
#include "ledger/StandardTripDialogs.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripMessages.h"
#include "support/FileBytes.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "toolkit/ListCellMarkup.h"

namespace odolux {
namespace {

using odolux::IDCANCEL;
using odolux::IDOK;

// Tests the standard destinations commands against a real logbook in a temporary directory. The
// fixture stores three standard trips through StoreTrip, which appends one record with a fixed
// street, distance 100 and route "Route <start>" and returns its id: two trips to Köln with symbol
// 2, and one already deleted. It then loads the options and the in-memory list from that file.
// Commands run over the shared files, list and options, a message fixture that records and answers
// questions, and scripted dialogs. Results are read from the returned change and by rereading
// records from the file; cancel and refusal cases compare the file byte for byte.
std::uint32_t StoreTrip(CVarBase& file, const std::string& from, const std::string& to,
                        int symbol = -1, bool removed = false) {
  CStandardFahrt r(file);
  r.startPlace = from;
  r.destinationStreet = "Am Markt 5";
  r.destinationPlace = to;
  r.distance = 100;
  r.destinationSymbol = symbol;
  r.removed = removed;
  r.route = "Route " + from;
  EXPECT_TRUE(r.Append(true));
  return r.Id();
}

class StandardDestinationsTest : public ::testing::Test {
 protected:
  // The list is loaded only after the three records are written, so it starts with bonn, essen and
  // gone in file order. The options are loaded from the same file before any command reads them.
  void SetUp() override {
    path = dir.File("log.km2");
    files.LogbookFile.SetFileName(path);
    bonn = StoreTrip(files.LogbookFile, "Bonn", "Köln", 2);
    essen = StoreTrip(files.LogbookFile, "Essen", "Köln", 2);
    gone = StoreTrip(files.LogbookFile, "Trier", "Mainz", -1, true);
    options.Load();
    list.Load(files.LogbookFile);
  }

  // Each call builds a fresh command object over the fixture's shared state. The extra callback
  // records each destination whose symbol the commands pass on to trips, and the symbol with it,
  // then returns false to the commands.
  StandardDestinations Commands() {
    return StandardDestinations(files, list, options, m.context, dialogs,
                                [this](const Place& destination, int symbol) {
                                  tripPropagations.push_back({destination, symbol});
                                  return false;
                                });
  }

  // Reads every standard trip record straight from the file in stored order, so tests see what was
  // written rather than what the in-memory list holds.
  std::vector<CStandardFahrt> Stored() {
    std::vector<CStandardFahrt> out;
    CStandardFahrt r(files.LogbookFile);
    while (r.ReadNext()) out.push_back(r);
    return out;
  }

  test::TempDir dir;
  std::string path;
  RecordFiles files;
  CStandardFahrtList list;
  COptionTable options{files.LogbookFile};
  test::MessageFixture m;
  test::ScriptedInteraction dialogs;
  std::vector<std::pair<Place, int>> tripPropagations;
  // Ids of the three records written in SetUp; gone is stored with its removed flag already set.
  std::uint32_t bonn = 0, essen = 0, gone = 0;
};

TEST_F(StandardDestinationsTest, EachTabListsItsDestinationsWithTypedTextShownAsTyped) {
  // A start place with markup-like characters shows that typed text is not taken as markup. The
  // list is reloaded so that it includes the new record.
  const std::uint32_t ulm = StoreTrip(files.LogbookFile, "<b>A & B", "Ulm", 5);
  list.Load(files.LogbookFile);
  struct Case {
    bool deletedTab;
    std::vector<std::uint32_t> ids;
    const char* firstDestination;
  };
  // The active tab lists the three active trips in file order, with the destination as two lines,
  // city then street, and the city in bold markup. The deleted tab shows only gone, with each line
  // grayed and no symbol (-1).
  const Case cases[] = {{false, {bonn, essen, ulm}, "<b>Köln\nAm Markt 5"},
                        {true, {gone}, "<gray>Mainz\n<gray>Am Markt 5"}};
  for (const Case& k : cases) {
    const auto rows = StandardDestinationRows(list, k.deletedTab, ',', m.context.texts);
    ASSERT_EQ(rows.size(), k.ids.size());
    for (std::size_t i = 0; i < k.ids.size(); ++i) EXPECT_EQ(rows[i].id, k.ids[i]);
    EXPECT_EQ(rows[0].destination, k.firstDestination);
    // Every stored distance is 100, shown as "10,0 km" because ',' is passed as the decimal
    // separator.
    EXPECT_EQ(rows[0].distance, "10,0 km");
    EXPECT_EQ(rows[0].symbol, k.deletedTab ? -1 : 2);
  }
  const auto known = StandardDestinationRows(list, false, '.', m.context.texts);
  // The start cell of the last row (ulm) is split back into lines. Its first line keeps the typed
  // "<b>A & B" as text, and the bold flag comes from the row markup, not from the typed tag.
  const auto start = toolkit::SplitRowLines(known.back().start);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].text, "<b>A & B");
  EXPECT_TRUE(start[0].bold);
  // With '.' as separator, the same distance of 100 reads "10.0 km".
  EXPECT_EQ(known.back().distance, "10.0 km");
}

TEST_F(StandardDestinationsTest, KnownCitiesAndStreetsLeaveOutDeletedDestinations) {
  // Adds Köln and Bonn again in other letter case. KnownCities must still list each city once,
  // sorted, and leave out Trier and Mainz, which only occur on the deleted trip.
  StoreTrip(files.LogbookFile, "köln", "bonn");
  list.Load(files.LogbookFile);
  EXPECT_EQ(KnownCities(list), (std::vector<std::string>{"Bonn", "Essen", "Köln"}));
  // KnownStreets matches the city without regard to letter case, so "KÖLN" finds the street stored
  // for Köln.
  EXPECT_EQ(KnownStreets(list, "KÖLN"), (std::vector<std::string>{"Am Markt 5"}));
  EXPECT_TRUE(KnownStreets(list, "Mainz").empty());  // only on the deleted tab
}

TEST_F(StandardDestinationsTest, NewStandardTripSharesItsSymbolWithTheDestination) {
  // The scripted dialog stands in for the user. It fills a new trip to the Köln address in other
  // letter case, with symbol 8, and accepts.
  dialogs.editStandardTrip = [](CStandardFahrt& r) {
    r.startPlace = "Aachen";
    r.destinationStreet = "am markt 5";
    r.destinationPlace = "KÖLN";
    r.distance = 700;
    r.destinationSymbol = 8;
    return true;
  };
  // New appends the trip and asks for it to be selected. Because two stored trips share its
  // destination, their symbols are rewritten too, which is why a rebuild is requested.
  StandardDestinationsChange change = Commands().New();
  ASSERT_NE(change.select, 0u);
  EXPECT_TRUE(change.rebuild);  // the two other trips to Köln changed
  ASSERT_EQ(list.Count(), 4);
  // Reloading from the file proves the symbols were written and not only changed in memory. Only
  // the deleted Mainz trip keeps -1.
  list.Load(files.LogbookFile);
  for (const auto& item : list.Items()) {
    EXPECT_EQ(item.destinationSymbol, item.destinationPlace == "Mainz" ? -1 : 8) << item.startPlace;
  }
  // The trip callback runs once for the shared destination, with the new symbol 8.
  ASSERT_EQ(tripPropagations.size(), 1u);
  EXPECT_TRUE(tripPropagations[0].first.SameAs({"Am Markt 5", "Köln"}));
  EXPECT_EQ(tripPropagations[0].second, 8);
}

TEST_F(StandardDestinationsTest, EditWritesTheRecordAndRedrawsItsRow) {
  // The dialog receives the stored bonn record, which the start-place check confirms, and changes
  // its distance and symbol.
  dialogs.editStandardTrip = [](CStandardFahrt& r) {
    EXPECT_EQ(r.startPlace, "Bonn");
    r.distance = 250;
    r.destinationSymbol = 5;
    return true;
  };
  // Only the edited row needs redrawing. The symbol change also reaches essen, which goes to the
  // same Köln address, and that is what the rebuild flag signals.
  StandardDestinationsChange change = Commands().Edit(bonn);
  EXPECT_EQ(change.redraw, (std::vector<std::uint32_t>{bonn}));
  EXPECT_TRUE(change.rebuild);  // Essen → Köln took symbol 5 as well
  EXPECT_EQ(list.Find(bonn)->distance, 250);
  EXPECT_EQ(list.Find(essen)->destinationSymbol, 5);
  // Stored()[0] is bonn, the first record in the file.
  EXPECT_EQ(Stored()[0].distance, 250);

  // An id that cannot be read is skipped without the dialog.
  dialogs.standardTripDialogs = 0;
  EXPECT_TRUE(Commands().Edit(999).redraw.empty());
  EXPECT_EQ(dialogs.standardTripDialogs, 0);
}

TEST_F(StandardDestinationsTest, MoveToDeletedRestoreAndDeleteForGood) {
  auto commands = Commands();
  // The unknown id 999 in the selection is passed over. Only bonn is reported as a removed row,
  // because it leaves the active tab.
  StandardDestinationsChange moved = commands.MoveToDeleted({bonn, 999});
  EXPECT_EQ(moved.removedRows, (std::vector<std::uint32_t>{bonn}));
  EXPECT_TRUE(list.Find(bonn)->removed);
  EXPECT_TRUE(Stored()[0].removed);

  // Restore moves bonn and gone back to the active tab. Both leave the deleted tab, so both are
  // reported as removed rows.
  StandardDestinationsChange restored = commands.Restore({bonn, gone});
  EXPECT_EQ(restored.removedRows, (std::vector<std::uint32_t>{bonn, gone}));
  EXPECT_FALSE(list.Find(gone)->removed);

  // DeleteFinally drops essen from both the list and the file, leaving bonn and gone as the only
  // stored records.
  StandardDestinationsChange deleted = commands.DeleteFinally({essen});
  EXPECT_EQ(deleted.removedRows, (std::vector<std::uint32_t>{essen}));
  EXPECT_EQ(list.Find(essen), nullptr);
  EXPECT_EQ(Stored().size(), 2u);

  // Each of the three commands asked exactly one question. Moving and final deletion use the
  // cancel-default style, and restoring uses the plain confirm style.
  EXPECT_EQ(m.service.ShownIds(),
            (std::vector<int>{msg::kAskMoveToDeleted, msg::kAskRestore, msg::kAskDeleteFinally}));
  EXPECT_EQ(m.service.ShownStyles(),
            (std::vector<unsigned>{MessageStyle::kConfirmCancelDefault, MessageStyle::kConfirm,
                                   MessageStyle::kConfirmCancelDefault}));
  // No selection: no question.
  EXPECT_TRUE(commands.DeleteFinally({}).removedRows.empty());
  // An empty selection returns without asking, so the count of shown messages stays at three.
  EXPECT_EQ(m.service.shown.size(), 3u);
}

TEST_F(StandardDestinationsTest, CancelAnywhereLeavesTheFileByteForByte) {
  // A second logbook with standard trips, so that the import gets as far as its question.
  const std::string other = dir.File("other.km2");
  CVarBase otherFile;
  otherFile.SetFileName(other);
  StoreTrip(otherFile, "Ulm", "Kiel");
  otherFile.ResetFile();

  // Snapshot of the open logbook's bytes; the file is compared with it after every case.
  const auto before = test::ReadFileBytes(path);
  const struct {
    const char* what;
    std::function<StandardDestinationsChange(StandardDestinations&)> run;
    std::vector<int> shown;
  } cases[] = {
      {"new", [](StandardDestinations& c) { return c.New(); }, {}},
      {"edit", [&](StandardDestinations& c) { return c.Edit(bonn); }, {}},
      {"move to deleted",
       [&](StandardDestinations& c) { return c.MoveToDeleted({bonn}); },
       {msg::kAskMoveToDeleted}},
      {"restore", [&](StandardDestinations& c) { return c.Restore({gone}); }, {msg::kAskRestore}},
      {"delete",
       [&](StandardDestinations& c) { return c.DeleteFinally({gone}); },
       {msg::kAskDeleteFinally}},
      {"import", [](StandardDestinations& c) { return c.Import(); }, {msg::kAskImport}},
  };
  // Each case gets its own message fixture, which answers Cancel to the first question, and
  // commands built without the propagation callback. The scripted edit dialog is left unset in
  // this test, and New and Edit are expected to ask nothing and change nothing.
  for (const auto& c : cases) {
    test::MessageFixture f;
    f.service.answers = {IDCANCEL};
    dialogs.chosenFile = other;
    StandardDestinations commands(files, list, options, f.context, dialogs);
    StandardDestinationsChange change = c.run(commands);
    EXPECT_FALSE(change.rebuild) << c.what;
    EXPECT_TRUE(change.removedRows.empty() && change.redraw.empty() && change.select == 0)
        << c.what;
    EXPECT_EQ(f.service.ShownIds(), c.shown) << c.what;
    EXPECT_EQ(test::ReadFileBytes(path), before) << c.what;
    // The list still holds the three trips from SetUp after every case.
    EXPECT_EQ(list.Count(), 3) << c.what;
  }
}

TEST_F(StandardDestinationsTest, ImportFromAPasswordProtectedLogbookReplacesTheStandardTrips) {
  const std::string other = dir.File("Geheim.km2");
  {
    CVarBase otherFile;
    otherFile.SetFileName(other);
    COptionTable otherOptions(otherFile);
    // The other logbook stores the hash of "Sesam" as its password option. It holds one active
    // standard trip and one deleted one.
    otherOptions.SetText(OptionKey::kPassword, HashPassword("Sesam"));
    StoreTrip(otherFile, "Ulm", "Kiel", 7);
    StoreTrip(otherFile, "Graz", "Linz", 3, true);
  }
  dialogs.chosenFile = other;

  // Cancel at the prompt: nothing happens.
  const auto before = test::ReadFileBytes(path);
  // dialogs.passwords is still empty here, and the prompt is expected to end the import. Only the
  // file name is recorded as asked, and nothing is written.
  EXPECT_FALSE(Commands().Import().rebuild);
  EXPECT_EQ(dialogs.passwordAsked, (std::vector<std::string>{"Geheim.km2"}));
  EXPECT_EQ(test::ReadFileBytes(path), before);

  // A wrong password is refused with a message and asked again; letter case does not matter.
  dialogs.passwords = {"falsch", "SESAM"};
  m.service.answers = {IDOK, IDOK};
  // Three prompts in all: the cancelled one above, "falsch" refused with kWrongPassword, and
  // "SESAM" accepted. The first OK answers the wrong-password message, and the second confirms the
  // import.
  StandardDestinationsChange change = Commands().Import();
  EXPECT_TRUE(change.rebuild);
  EXPECT_EQ(m.service.ShownIds(), (std::vector<int>{msg::kWrongPassword, msg::kAskImport}));
  EXPECT_EQ(dialogs.passwordAsked.size(), 3u);

  // The import replaces bonn, essen and gone completely. Two records remain, in the other file's
  // order, with route, symbol and removed flag copied over.
  auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].startPlace, "Ulm");
  EXPECT_EQ(stored[0].destinationSymbol, 7);
  EXPECT_EQ(stored[0].route, "Route Ulm");
  EXPECT_FALSE(stored[0].removed);
  EXPECT_EQ(stored[1].startPlace, "Graz");
  EXPECT_TRUE(stored[1].removed);  // the deleted flag comes along
  // The imported records get fresh ids, none reusing the ids of the replaced trips.
  for (const auto& r : stored) EXPECT_TRUE(r.Id() != bonn && r.Id() != essen && r.Id() != gone);
  // The in-memory list matches the new file content without the test reloading it.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items()[0].startPlace, "Ulm");
  EXPECT_EQ(list.Items()[1].destinationPlace, "Linz");
}

TEST_F(StandardDestinationsTest, ImportRefusesTheOpenLogbookAndFilesWithoutStandardTrips) {
  // A logbook that holds an option but no standard trips.
  const std::string empty = dir.File("leer.km2");
  {
    CVarBase emptyFile;
    emptyFile.SetFileName(empty);
    COptionTable o(emptyFile);
    o.SetText(OptionKey::kMake, "VW");
  }
  const std::string foreign = dir.File("brief.txt");
  // A text file that is not a logbook at all.
  test::WriteFileBytes(foreign, {'H', 'a', 'l', 'l', 'o', '\n'});
  // A symbolic link to the open logbook must be recognised as the open logbook itself.
  std::filesystem::create_symlink(path, dir.File("link.km2"));

  const auto before = test::ReadFileBytes(path);
  const struct {
    std::string chosen;
    int message;
  } cases[] = {
      {path, msg::kOpenLogbookChosen},
      {dir.File("link.km2"), msg::kOpenLogbookChosen},
      {empty, msg::kNoStandardTrips},
      {foreign, msg::kNoStandardTrips},
      {dir.File("fehlt.km2"), msg::kNoStandardTrips},
  };
  // Each choice is refused with exactly one message and no rebuild. The missing fehlt.km2 counts
  // as having no standard trips.
  for (const auto& c : cases) {
    test::MessageFixture f;
    dialogs.chosenFile = c.chosen;
    StandardDestinations commands(files, list, options, f.context, dialogs);
    EXPECT_FALSE(commands.Import().rebuild) << c.chosen;
    EXPECT_EQ(f.service.ShownIds(), (std::vector<int>{c.message})) << c.chosen;
  }
  // No refusal writes to the open logbook, changes the text file, creates the missing file or
  // alters the list.
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(test::ReadFileBytes(foreign).size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(dir.File("fehlt.km2")));
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(StandardDestinationsTest, PurposeOptionIsStoredAtOnce) {
  auto commands = Commands();
  EXPECT_FALSE(commands.PurposeIndependent());
  commands.SetPurposeIndependent(true);
  // SetPurposeIndependent writes the option through at once: a separate option table loading the
  // same file reads 1.
  COptionTable reread(files.LogbookFile);
  reread.Load();
  EXPECT_EQ(reread.GetNumber(OptionKey::kPurposeIndependent), 1);
  EXPECT_TRUE(commands.PurposeIndependent());
}

// The cases follow the check order. An empty start is reported before an empty destination, and
// both before a distance of zero or below. Each failure shows one message and moves focus to its
// field; success shows nothing and sets focus to None.
TEST(StandardTripCheck, ChecksStartDestinationDistanceInOrder) {
  RecordFiles files;
  const struct {
    const char* start;
    const char* destination;
    int distance;
    int message;
    StandardTripField focus;
  } cases[] = {
      {"", "", 0, msg::kStandardTripNoStart, StandardTripField::Start},
      {"Bonn", "", 0, msg::kStandardTripNoDestination, StandardTripField::Destination},
      {"Bonn", "Köln", 0, msg::kStandardTripNoDistance, StandardTripField::Distance},
      {"Bonn", "Köln", -5, msg::kStandardTripNoDistance, StandardTripField::Distance},
      {"Bonn", "Köln", 1, 0, StandardTripField::None},
  };
  for (const auto& c : cases) {
    CStandardFahrt r(files.LogbookFile);
    r.startStreet = c.start;  // a street alone is a place
    r.destinationPlace = c.destination;
    r.distance = c.distance;
    test::MessageFixture f;
    // Focus starts at Start, so the success case shows that the check overwrites it with None.
    StandardTripField focus = StandardTripField::Start;
    EXPECT_EQ(ConfirmStandardTripOk(r, f.context, &focus), c.message == 0) << c.message;
    EXPECT_EQ(focus, c.focus) << c.message;
    EXPECT_EQ(f.service.ShownIds(), c.message ? std::vector<int>{c.message} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace odolux

/*
 * Drives the logbook document through the shared fixture's context. Creating a logbook writes its
 * options, eleven groups and an owner driver under a file name built from make and plate. Opening,
 * password prompts, save-as, recent files and driver deletion are judged by what stays open and
 * which message ids the scripted interaction recorded. That interaction also supplies the answers,
 * passwords and driver edits a step needs, so tests set those and clear the shown list before the
 * step they check. The last two tests reopen a written file: one compares one-pass loading with
 * reading each record type alone, the other corrupts a trip block's type byte.
 */
#include <gtest/gtest.h>

#include "app/DocumentMessages.h"
#include "app/ShellMessages.h"
#include "app/UniqueFileName.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CGruppen.h"
#include "data/CStandardFahrt.h"
#include "data/DataMessages.h"
#include "data/Password.h"
#include "data/RecordTypes.h"
#include "support/FailingFileSystem.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LogbookDocumentTest : public test::LogbookFixture {};

TEST_F(LogbookDocumentTest, CreatingWritesOptionsGroupsOwnerAndAUniqueName) {
  std::string first = Create(true);
  ASSERT_EQ(test::FileNamePartOf(first), "VW K-AB 1.km2");
  std::string second = Create(false);
  // The counter 2 is appended to the taken stem "VW K-AB 1", giving "VW K-AB 12".
  EXPECT_EQ(test::FileNamePartOf(second), "VW K-AB 12.km2");
  EXPECT_EQ(ctx.document.Path(), second);
  // The newest file comes first in the recent list.
  EXPECT_EQ(ctx.shell.recentFiles.First(), second);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kOwner), "Erika Muster");
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kMode), 0);
  // The default -1 does not come back, so the odometer option was written with 0.
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kCurrentOdometer, -1), 0);
  ASSERT_EQ(ctx.document.drivers.Count(), 1);
  EXPECT_EQ(ctx.document.drivers.NameAt(0), "Erika Muster");
  EXPECT_EQ(ctx.document.drivers.SymbolAt(0), 19);
  int groups = 0;
  CGruppen g(ctx.files.LogbookFile);
  while (g.ReadNext()) ++groups;
  // Counts the group records in the file itself.
  EXPECT_EQ(groups, 11);
  // A name made only of dropped characters falls back to "odolux.km2".
  NewLogbookValues odd;
  odd.make = "§§";
  odd.plate = "!";
  // The owner is not part of the name, so dropping the make's and plate's characters leaves
  // nothing.
  odd.owner = "X";
  EXPECT_EQ(
      test::FileNamePartOf(CreateLogbook(odd, ctx.document, ctx.shell, ctx.files, ctx.options)),
      "odolux.km2");
}

TEST_F(LogbookDocumentTest, AVeryLongMakeGivesOneShortenedFileNameAndKeepsWhatWasTyped) {
  NewLogbookValues v;
  for (int i = 0; i < 30; ++i) v.make += "Volkswagen";  // 300 characters
  v.plate = "F-AB 1234";
  v.owner = "Max";
  const std::string path = CreateLogbook(v, ctx.document, ctx.shell, ctx.files, ctx.options);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(ui.ShownIds().empty());
  const std::string name = test::FileNamePartOf(path);
  // Only the first kMaxLogbookStemBytes bytes of the make remain, so the plate is cut off
  // entirely, while the option keeps all 300 characters.
  EXPECT_EQ(name, v.make.substr(0, kMaxLogbookStemBytes) + ".km2");
  EXPECT_EQ(ctx.options.GetText(OptionKey::kMake), v.make);
  // A second one of the same vehicle gets the next free name, not an error.
  const std::string again = CreateLogbook(v, ctx.document, ctx.shell, ctx.files, ctx.options);
  // The counter goes after the cut stem, so this name is one byte longer than the first stem, and
  // still no message is shown.
  EXPECT_EQ(test::FileNamePartOf(again), v.make.substr(0, kMaxLogbookStemBytes) + "2.km2");
  EXPECT_TRUE(ui.ShownIds().empty());
}

TEST(LogbookFileStem, DropsBlanksAndCutsLongNames) {
  const std::string longMake(200, 'x');
  struct Case {
    std::string make, plate, stem;
  } cases[] = {
      {"VW", "F-AB 1234", "VW F-AB 1234"},
      {" VW ", "", "VW"},
      {"Käfer", "1<2", "Kafer 12"},
      {longMake, "P 1", std::string(kMaxLogbookStemBytes, 'x')},
      // A cut that ends at a blank does not leave it at the end of the name.
      {std::string(kMaxLogbookStemBytes - 1, 'y'), "Z", std::string(kMaxLogbookStemBytes - 1, 'y')},
  };
  // Blanks around make and plate go, an empty plate adds no blank, "ä" becomes "a" and "<" is
  // dropped. In the last case the cut ends on the blank before "Z"; that blank is dropped, leaving
  // kMaxLogbookStemBytes - 1 bytes.
  for (const Case& c : cases) EXPECT_EQ(LogbookFileStem(c.make, c.plate), c.stem) << c.make;
}

TEST_F(LogbookDocumentTest, StandardTripsAreTakenOverFromASourceLogbook) {
  // Creates the source logbook and, while it is open, appends one standard trip marked removed.
  std::string source = Create(true, "S 1");
  CStandardFahrt st(ctx.files.LogbookFile);
  st.destinationPlace = "Hamburg";
  st.distance = 2890;
  st.removed = true;
  ASSERT_TRUE(st.Append(true));
  NewLogbookValues v;
  v.make = "Opel";
  v.plate = "B 2";
  v.owner = "Max";
  v.sourceLogbook = source;
  ASSERT_FALSE(CreateLogbook(v, ctx.document, ctx.shell, ctx.files, ctx.options).empty());
  CStandardFahrt copied(ctx.files.LogbookFile);
  // ctx.files.LogbookFile now belongs to the new logbook, so the one standard trip read back is
  // the copy, with its removed flag.
  ASSERT_TRUE(copied.ReadNext());
  EXPECT_EQ(copied.destinationPlace, "Hamburg");
  EXPECT_TRUE(copied.removed);
  EXPECT_FALSE(copied.ReadNext());
}

TEST_F(LogbookDocumentTest, FailedChecksKeepThePreviousLogbookOpen) {
  std::string good = Create(false);
  Enter({{"Bonn", 300}});
  // Three bytes that do not form a logbook, and a zero-byte file used at the end.
  test::WriteFileBytes(dir.File("notalogbook.km2"), {0x01, 0x01, 0x00});
  test::WriteFileBytes(dir.File("empty.km2"), {});
  struct Case {
    std::string path;
    int message;
  } cases[] = {{dir.File("missing.km2"), msg::kCannotOpen},
               {"", msg::kCannotOpen},
               {dir.File("notalogbook.km2"), msg::kNotALogbook}};
  for (const auto& c : cases) {
    // Clearing the list for each case lets each check see exactly one message.
    ui.shown.clear();
    EXPECT_FALSE(ctx.document.Open(c.path, true)) << c.path;
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message}) << c.path;
    // The message text names the path that failed.
    EXPECT_NE(ui.shown[0].text.find(c.path), std::string::npos);
    EXPECT_EQ(ctx.document.Path(), good);
    // Still the one trip entered above: a failed open leaves the previous document loaded.
    EXPECT_EQ(ctx.document.ledger.Count(), 1);
  }
  // A file that cannot be opened for writing is reported as read-only.
  test::FailingFileSystem fs;
  test::ScriptedInteraction otherUi;
  // A second context on the failing file system, so the read-only case does not touch ctx's open
  // document.
  ApplicationContext other(Environment(), otherUi, fs);
  fs.Fail(test::FailingFileSystem::Call::Open);
  EXPECT_FALSE(other.document.Open(good, true));
  EXPECT_EQ(otherUi.ShownIds(), std::vector<int>{msg::kReadOnly});

  // An empty file is an empty logbook.
  ui.shown.clear();
  // Checked last, because this open succeeds and replaces the good logbook the cases above compare
  // against; a zero-byte file loads with no trip and no message.
  ASSERT_TRUE(ctx.document.Open(dir.File("empty.km2"), true));
  EXPECT_EQ(ctx.document.ledger.Count(), 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LogbookDocumentTest, PasswordIsAskedUntilRightOrCancelled) {
  std::string locked = Create(false, "P 1");
  // Set while the first logbook is open, so only that file carries a password before the second is
  // created.
  ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
  std::string plain = Create(false, "P 2");

  // The first answer is wrong; the second differs from the set password only in letter case and is
  // accepted.
  ui.passwords = {"falsch", "GEHEIM"};
  ASSERT_TRUE(ctx.document.Open(locked, true));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kWrongPassword});
  // Each prompt names the file being opened.
  EXPECT_EQ(ui.passwordAsked, (std::vector<std::string>{"VW P 1.km2", "VW P 1.km2"}));

  ASSERT_TRUE(ctx.document.Open(plain, true));
  ui.passwords = {};  // cancel
  // Cancelling fails the open and leaves the plain logbook as the document.
  EXPECT_FALSE(ctx.document.Open(locked, true));
  EXPECT_EQ(ctx.document.Path(), plain);
  EXPECT_TRUE(ctx.document.Open(locked, false));  // reload does not ask
}

TEST_F(LogbookDocumentTest, SaveAsContinuesUnderTheNewPathAndRecentFilesFollow) {
  std::string a = Create(false, "A 1");
  std::string b = Create(false, "B 1");
  ASSERT_EQ(ctx.shell.recentFiles.Entries().size(), 2u);
  // OpenRecent(2) below opens the second entry, so 3 lies beyond the two entries.
  EXPECT_FALSE(ctx.document.OpenRecent(3));
  EXPECT_EQ(ctx.document.Path(), b);
  EXPECT_FALSE(ctx.document.SaveAs(b));  // its own path: nothing happens
  std::string c = dir.File("home/daten/neu.km2");
  ASSERT_TRUE(ctx.document.SaveAs(c));
  EXPECT_EQ(ctx.document.Path(), c);
  // SaveAs replaces b's entry with c instead of adding one, so the list keeps two entries.
  EXPECT_EQ(ctx.shell.recentFiles.Entries(), (std::vector<std::string>{c, a}));
  EXPECT_TRUE(ctx.shell.recentFiles.Entries().size() == 2u);
  ASSERT_TRUE(ctx.document.SaveCopy(dir.File("copy.km2")));
  // SaveCopy writes the same bytes elsewhere but leaves the document on c.
  EXPECT_EQ(ctx.document.Path(), c);
  EXPECT_EQ(test::ReadFileBytes(dir.File("copy.km2")), FileBytes());
  ASSERT_TRUE(ctx.document.OpenRecent(2));
  EXPECT_EQ(ctx.document.Path(), a);
}

TEST_F(LogbookDocumentTest, DeletingTheLastDriverCreatesOneNamedAfterTheOwner) {
  Create(false);
  CDriverList& drivers = ctx.document.drivers;
  ui.editDriver = [](CFahrer& d) {
    EXPECT_EQ(d.symbol, 19);
    d.name = "Max";
    return true;
  };
  std::uint32_t max = drivers.NewDriver(ctx.files.LogbookFile, ui);
  ASSERT_NE(max, 0u);
  ui.editDriver = [](CFahrer& d) {
    d.name = "Maximilian";
    return true;
  };
  // Editing returns the id it was given and renames that driver in place.
  EXPECT_EQ(drivers.EditDriver(ctx.files.LogbookFile, ui, max), max);
  EXPECT_EQ(drivers.NameOfId(max), "Maximilian");
  // An unknown id gives an empty name.
  EXPECT_EQ(drivers.NameOfId(4711), "");

  // The delete question is answered with Cancel, so both drivers remain.
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(drivers.DeleteDrivers(ctx.files.LogbookFile, ctx.options, ctx.Messages(),
                                     {drivers.IdAt(0), max}));
  EXPECT_EQ(drivers.Count(), 2);
  ui.shown.clear();
  // Deleting both drivers would empty the list, so a driver named after the owner, with symbol 19,
  // is created, and its message follows the question.
  EXPECT_TRUE(drivers.DeleteDrivers(ctx.files.LogbookFile, ctx.options, ctx.Messages(),
                                    {drivers.IdAt(0), max}));
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kAskDeleteDrivers, msg::kOwnerDriverCreated}));
  ASSERT_EQ(drivers.Count(), 1);
  EXPECT_EQ(drivers.NameAt(0), "Erika Muster");
  EXPECT_EQ(drivers.SymbolAt(0), 19);
  CDriverList fromFile;
  fromFile.Load(ctx.files.LogbookFile);
  // A list loaded fresh from the file shows the deletion and the new owner driver were written.
  EXPECT_EQ(fromFile.Count(), 1);
}

TEST(UniqueFileName, CountsUpIgnoringLetterCase) {
  test::TempDir dir;
  EXPECT_EQ(UniqueFileName(dir.Path(), "Golf.km2"), "Golf.km2");
  // A differently cased name in the folder counts as taken, so counting starts at 2.
  test::WriteFileBytes(dir.File("golf.KM2"), {});
  EXPECT_EQ(UniqueFileName(dir.Path(), "Golf.km2"), "Golf2.km2");
  test::WriteFileBytes(dir.File("Golf2.km2"), {});
  EXPECT_EQ(UniqueFileName(dir.Path(), "Golf.km2"), "Golf3.km2");
}

}  // namespace
}  // namespace odolux

namespace odolux {
namespace {

// Opening reads the file once for all lists; the lists must equal what reading each record
// type on its own gives.
TEST_F(LogbookDocumentTest, OnePassLoadingGivesTheSameListsAsReadingEachType) {
  std::string path = Create(true);
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  ctx.options.SetText(OptionKey::kMake, "Golf");  // a second record for key 6 after others
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.date = {1, 1, 2026};
  receipt.Append(true);
  CEreignis earlier(ctx.files.LogbookFile);
  earlier.date = {1, 12, 2025};
  // Appended after the January receipt but dated earlier.
  earlier.Append(true);
  // Reopens the file so the document's lists come from opening; each is then compared with its
  // record type loaded on its own.
  ASSERT_TRUE(ctx.document.Open(path, false));

  COptionTable options(ctx.files.LogbookFile);
  options.Load();
  // Every key's text must match and the key lists must agree, including the key written twice.
  for (int key : options.Keys()) EXPECT_EQ(ctx.options.GetText(key), options.GetText(key)) << key;
  EXPECT_EQ(ctx.options.Keys(), options.Keys());
  TripLedger ledger(ctx.shell.localization);
  ledger.Load(ctx.files.LogbookFile);
  ASSERT_EQ(ledger.Count(), ctx.document.ledger.Count());
  for (int i = 0; i < ledger.Count(); ++i) {
    EXPECT_EQ(ledger.At(i).id, ctx.document.ledger.At(i).id);
    EXPECT_EQ(ledger.At(i).dayNumber, ctx.document.ledger.At(i).dayNumber);
  }
  CEreignisArray receipts;
  receipts.Load(ctx.files.LogbookFile);
  ASSERT_EQ(ctx.document.receipts.Count(), 2);
  EXPECT_EQ(ctx.document.receipts.Items()[0].id, receipts.Items()[0].id);
  // Both loads put the December 2025 receipt first, though it was appended second.
  EXPECT_EQ(ctx.document.receipts.Items()[0].id, earlier.Id());
  CStandardFahrtList standard;
  standard.Load(ctx.files.LogbookFile);
  EXPECT_EQ(standard.Items().size(), ctx.document.standardTrips.Items().size());
  CGruppenCache groups;
  groups.Load(ctx.files.LogbookFile);
  EXPECT_EQ(groups.Items().size(), 11u);
  EXPECT_EQ(ctx.document.groups.Items().size(), 11u);
}

// A damaged type byte of a one-block trip has no second frame to disagree with: the trip's
// fields, read as another record, leave bytes over, and opening tells the damage instead of
// taking the trip for a receipt, a driver or an option.
TEST_F(LogbookDocumentTest, ATripWhoseTypeByteChangedIsDamageNotAnotherRecord) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Königswinter", 120}});
  const std::string path = ctx.document.Path();
  const std::uint32_t tripId = IdAt(1);
  const std::vector<std::uint8_t> original = FileBytes();
  // Block 0 is skipped. Each later 256-byte block starts with a frame whose byte 3 is the record
  // type and whose bytes 4 to 7 hold the owning record id, little-endian.
  std::size_t block = 0;
  for (std::size_t b = 1; b * 256 < original.size(); ++b) {
    const std::uint8_t* f = &original[b * 256];
    // f[7] is widened first so that shifting it by 24 cannot overflow a signed int.
    const std::uint32_t owner = f[4] | f[5] << 8 | f[6] << 16 | std::uint32_t{f[7]} << 24;
    // The last block that matches the trip's id wins.
    if (f[0] == 1 && f[3] == RecordType::kTrip && owner == tripId) block = b;
  }
  ASSERT_NE(block, 0u);
  // Byte 2 at 1 marks a record of one block, so no second frame can contradict the changed type.
  ASSERT_EQ(original[block * 256 + 2], 1) << "a one-block trip";
  const int receipts = ctx.document.receipts.Count();
  const int drivers = ctx.document.drivers.Count();
  // Tries every record type number from kOption to kStandardTrip except kTrip, each on a fresh
  // copy of the original bytes.
  for (int type = RecordType::kOption; type <= RecordType::kStandardTrip; ++type) {
    if (type == RecordType::kTrip) continue;
    SCOPED_TRACE(type);
    std::vector<std::uint8_t> bytes = original;
    bytes[block * 256 + 3] = static_cast<std::uint8_t>(type);
    test::WriteFileBytes(path, bytes);
    ui.shown.clear();
    ui.answers = {IDOK};  // work on with what was read
    ASSERT_TRUE(ctx.document.Open(path, false));
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kIncompleteLoad});
    // Only the undamaged trip is loaded, and the damaged one turns up in no other list.
    EXPECT_EQ(ctx.document.ledger.Count(), 1);
    EXPECT_EQ(ctx.document.receipts.Count(), receipts);
    EXPECT_EQ(ctx.document.drivers.Count(), drivers);
  }
}

}  // namespace
}  // namespace odolux

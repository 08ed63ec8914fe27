// The open logbook's file is never harmed by the file commands: copies onto itself by another
// name, backups that fail, and opening while another program holds part of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/BackupGenerations.h"
#include "app/DocumentMessages.h"
#include "app/Startup.h"
#include "data/CFahrt.h"
#include "data/ChangeJournal.h"
#include "data/Password.h"
#include "data/RecordFileMessages.h"
#include "platform/RecordFileSystem.h"
#include "support/FailingFileSystem.h"
#include "support/LogbookFixture.h"
#include "support/RecordingReporter.h"

namespace odolux {
namespace {

namespace stdfs = std::filesystem;
using test::ReadFileBytes;

class FileSafetyTest : public test::LogbookFixture {
 protected:
  void TearDown() override { stdfs::current_path(m_cwd); }
  stdfs::path m_cwd = stdfs::current_path();
};

// The save dialog may offer the open logbook under another spelling; whatever the user confirms,
// the logbook keeps every byte. Save as then does nothing; save copy says why it did nothing.
TEST_F(FileSafetyTest, SaveAsAndSaveCopyOntoTheOpenLogbookLeaveItIntact) {
  enum class Name { Relative, Symlink, HardLink, OpenedRelative };
  const Name names[] = {Name::Relative, Name::Symlink, Name::HardLink, Name::OpenedRelative};
  for (Name name : names) {
    for (bool copy : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "name " << int(name) << (copy ? " save copy" : " save as"));
      std::string path = Create(false, "S " + std::to_string(int(name)) + (copy ? "c" : "a"));
      ASSERT_FALSE(path.empty());
      Enter({{"Bonn"}});
      const std::string folder = test::FileNamePartOf(path);
      const std::string dataFolder = path.substr(0, path.size() - folder.size());
      stdfs::current_path(dataFolder);
      std::string target;
      switch (name) {
        case Name::Relative:
          target = "./" + test::FileNamePartOf(path);
          break;
        case Name::Symlink:
          target = dataFolder + "link " + folder;
          stdfs::create_symlink(path, target);
          break;
        case Name::HardLink:
          target = dataFolder + "hard " + folder;
          stdfs::create_hard_link(path, target);
          break;
        case Name::OpenedRelative:
          // Opened by a relative name, the dialog offers the absolute one.
          ASSERT_TRUE(ctx.document.Open(test::FileNamePartOf(path), false));
          target = path;
          break;
      }
      const auto before = FileBytes();
      ASSERT_GT(before.size(), 256u);
      ui.shown.clear();
      EXPECT_FALSE(copy ? ctx.document.SaveCopy(target) : ctx.document.SaveAs(target));
      EXPECT_EQ(ReadFileBytes(path), before);
      EXPECT_EQ(ui.ShownIds(), copy ? std::vector<int>{msg::kCopyOntoItself} : std::vector<int>{});
      // The logbook is still open and whole.
      ASSERT_TRUE(ctx.document.Reload());
      EXPECT_EQ(ctx.document.ledger.Count(), 1);
      stdfs::current_path(m_cwd);
    }
  }
}

TEST_F(FileSafetyTest, AFailedSaveLeavesTheOldTargetAndSaysSo) {
  test::FailingFileSystem failing;
  test::ScriptedInteraction otherUi;
  ApplicationContext other(Environment(), otherUi, failing);
  test::RecordingReporter reporter;
  other.SetFileErrorReporter(&reporter);
  NewLogbookValues v;
  v.make = "VW";
  v.plate = "F 1";
  v.owner = "Erika";
  std::string path = CreateLogbook(v, other.document, other.shell, other.files, other.options);
  ASSERT_FALSE(path.empty());
  const std::string target = dir.File("target.km2");
  test::WriteFileBytes(target, {1, 2, 3});
  for (bool copy : {false, true}) {
    failing.FailOneWriteAfter(0);
    reporter.reports.clear();
    EXPECT_FALSE(copy ? other.document.SaveCopy(target) : other.document.SaveAs(target));
    EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].second, target);
    EXPECT_EQ(other.document.Path(), path);
  }
}

// Generations: one per day, the newest ten, apart for equal names in different folders; a failed
// exit copy keeps the older copy and every generation and is reported.
TEST_F(FileSafetyTest, BackupGenerationsSurviveAFailingExitCopy) {
  std::string path = Create(false, "G 1");
  ShellContext& shell = ctx.shell;
  const std::string backupFolder = shell.paths.BackupFolder();
  for (int day = 1; day <= 12; ++day) {
    shell.clock.SetFixed(Date{day, 11, 2026});
    Enter({{"Ort " + std::to_string(day), 100, Date{day, 11, 2026}}});
    ASSERT_TRUE(MakeExitBackup(shell));
    ASSERT_TRUE(MakeExitBackup(shell));  // a second exit the same day replaces that day's copy
  }
  auto generations = ListGenerations(backupFolder, path);
  ASSERT_EQ(generations.size(), 10u);
  EXPECT_EQ(generations.front().date, (Date{12, 11, 2026}));
  EXPECT_EQ(generations.back().date, (Date{3, 11, 2026}));
  const auto lastGood = FileBytes();
  EXPECT_EQ(ReadFileBytes(generations.front().path), lastGood);

  // A logbook of the same name in another folder has generations of its own.
  const std::string elsewhere = dir.File("anderswo");
  stdfs::create_directories(elsewhere);
  const std::string twin = elsewhere + "/" + test::FileNamePartOf(path);
  stdfs::copy_file(path, twin);
  EXPECT_NE(GenerationStem(twin), GenerationStem(path));
  EXPECT_TRUE(ListGenerations(backupFolder, twin).empty());

  // The next exit fails at its first write: the exit copy and today's generation stay as they
  // were, and the user is told.
  shell.clock.SetFixed(Date{12, 11, 2026});
  Enter({{"Neu", 100, Date{12, 11, 2026}}});
  test::FailingFileSystem failing;
  test::RecordingReporter reporter;
  failing.Fail(test::FailingFileSystem::Call::WriteAt);
  EXPECT_FALSE(MakeExitBackup(shell, failing, &reporter));
  EXPECT_EQ(reporter.reports.size(), 2u);
  EXPECT_EQ(ReadFileBytes(BackupPathFor(shell, path)), lastGood);
  generations = ListGenerations(backupFolder, path);
  ASSERT_EQ(generations.size(), 10u);
  EXPECT_EQ(ReadFileBytes(generations.front().path), lastGood);

  // Restoring copies beside the logbook under a new name, never over anything.
  const std::string restored =
      RestoreGeneration(platform::SystemRecordFileSystem(), generations.front(), path);
  EXPECT_EQ(test::FileNamePartOf(restored), "VW G 1 Sicherung 2026-11-12.km2");
  {
    // The copy holds the generation's records and, last in its journal, the restore.
    CVarBase copy, generation;
    copy.SetFileName(restored);
    generation.SetFileName(generations.front().path);
    std::vector<JournalRecord> before = ChangeJournal(generation).ReadAll(),
                               after = ChangeJournal(copy).ReadAll();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().entry.action, "restore");
    EXPECT_EQ(after.back().entry.reason, "Sicherung vom 2026-11-12");
    EXPECT_EQ(after.back().entry.previous, HashOfEntry(before.back().entry));
    std::vector<TripFields> tripsBefore, tripsAfter;
    for (CFahrt t(generation); t.ReadNext();) tripsBefore.push_back(t.Fields());
    for (CFahrt t(copy); t.ReadNext();) tripsAfter.push_back(t.Fields());
    EXPECT_EQ(tripsAfter, tripsBefore);
    EXPECT_FALSE(tripsAfter.empty());
  }
  const std::string again =
      RestoreGeneration(platform::SystemRecordFileSystem(), generations.front(), path);
  EXPECT_EQ(test::FileNamePartOf(again), "VW G 1 Sicherung 2026-11-122.km2");
  EXPECT_NE(ReadFileBytes(path), lastGood);
}

// While another program holds blocks of the file, opening waits as the lock protocol says, then
// tells the user what it could not read, and writes nothing (not the current odometer either),
// whether the user works on or cancels.
TEST_F(FileSafetyTest, ALockedRegionDuringOpeningGivesAMessageAndWritesNothing) {
  std::string path = Create(false, "L 1");
  {
    CVarBase& file = ctx.files.LogbookFile;
    for (int i = 0; i < 1500; ++i) {
      CFahrt trip(file);
      trip.destinationPlace = "Ort";
      trip.startOdometer = 10000 + 100 * i;
      trip.distance = 100;
      trip.startDate = Date{1 + i % 28, 1 + i / 28 % 12, 2020 + i / 336};
      ASSERT_TRUE(trip.Append(true));
    }
  }
  ASSERT_TRUE(ctx.document.Open(path, false));  // stores the current odometer
  ASSERT_EQ(ctx.document.ledger.Count(), 1500);
  const auto before = FileBytes();
  ASSERT_GT(before.size(), 1200u * 256);

  auto& fs = platform::SystemRecordFileSystem();
  auto holder = fs.Open(path);
  ASSERT_EQ(fs.TryLock(holder, 1100 * 256, 10 * 256),
            platform::RecordFileSystem::LockResult::Locked);
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    ui.shown.clear();
    ui.answers = {answer};
    EXPECT_EQ(ctx.document.Open(path, false), answer == IDOK);
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kIncompleteLoad});
    EXPECT_EQ(ReadFileBytes(path), before);
    if (answer == IDOK) {
      EXPECT_LT(ctx.document.ledger.Count(), 1500);
      EXPECT_GT(ctx.document.ledger.Count(), 0);
    } else {
      EXPECT_FALSE(ctx.document.IsOpen());
    }
  }
  fs.Close(holder);
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ctx.document.ledger.Count(), 1500);
}

// Damage found while opening is told like a locked region, and nothing is written unless the
// user works on: a trip whose frame lost its start is no longer silently missing (the stored
// odometer is not rewritten from the rest), and debris of an interrupted write is cleared only
// after the user has seen the message.
TEST_F(FileSafetyTest, DamageFoundWhileOpeningIsToldAndRepairedOnlyWithConsent) {
  std::string path = Create(false, "D 1");
  Enter({{"Bonn"}, {"Köln"}, {"Bonn"}});
  ASSERT_TRUE(ctx.document.Open(path, false));
  ASSERT_EQ(ctx.document.ledger.Count(), 3);
  CFahrt last(ctx.files.LogbookFile);
  ASSERT_TRUE(last.ReadById(IdAt(2)));
  const std::uint32_t lastBlock = last.FirstBlock();
  ASSERT_TRUE(Create(false, "D 2").size());  // another logbook is open now

  auto bytes = ReadFileBytes(path);
  bytes.at(lastBlock * 256 + 1) = 1;  // the last trip's start looks like a run middle
  // Debris of an interrupted write, not followed by its continuation, behind the header.
  std::vector<std::uint8_t> debris(256, 0x55);
  debris[0] = 2, debris[1] = 2, debris[2] = 3, debris[3] = 16;
  debris[4] = 0x15, debris[5] = 0xCD, debris[6] = 0x5B, debris[7] = 0x07;  // 123,456,789
  bytes.insert(bytes.begin() + 256, debris.begin(), debris.end());
  test::WriteFileBytes(path, bytes);

  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    ui.shown.clear();
    ui.answers = {answer};
    EXPECT_EQ(ctx.document.Open(path, false), answer == IDOK);
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kIncompleteLoad});
    ASSERT_EQ(ui.shown.size(), 1u);
    // The trip and the debris.
    EXPECT_NE(ui.shown[0].text.find("und 2 Blöcke beschädigt"), std::string::npos)
        << ui.shown[0].text;
    if (answer == IDCANCEL) {
      EXPECT_EQ(ReadFileBytes(path), bytes);
      EXPECT_NE(ctx.document.Path(), path);
    } else {
      EXPECT_EQ(ctx.document.ledger.Count(), 2);
      auto repaired = bytes;
      std::fill(repaired.begin() + 256, repaired.begin() + 512, 0);
      EXPECT_EQ(ReadFileBytes(path), repaired);
    }
  }
}

// Under the usual umask a new file is readable by everyone; a copy of a private logbook must
// not be: the saved copy, the logbook saved under another name, the exit copy and the dated
// generation all take the logbook's permissions.
TEST_F(FileSafetyTest, CopiesOfAPrivateLogbookStayPrivate) {
  const mode_t umaskBefore = ::umask(022);
  for (mode_t mode : {mode_t{0600}, mode_t{0640}}) {
    SCOPED_TRACE(mode);
    std::string path = Create(false, "M " + std::to_string(mode));
    Enter({{"Bonn"}});
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    auto modeOf = [](const std::string& file) {
      struct stat st {};
      EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
      return st.st_mode & 0777;
    };
    const std::string copy = dir.File("Kopie " + std::to_string(mode) + ".km2");
    ASSERT_TRUE(ctx.document.SaveCopy(copy));
    EXPECT_EQ(modeOf(copy), mode);
    ASSERT_TRUE(MakeExitBackup(ctx.shell));
    EXPECT_EQ(modeOf(BackupPathFor(ctx.shell, path)), mode);
    const auto generations = ListGenerations(ctx.shell.paths.BackupFolder(), path);
    ASSERT_EQ(generations.size(), 1u);
    EXPECT_EQ(modeOf(generations[0].path), mode);
    const std::string moved = dir.File("Weiter " + std::to_string(mode) + ".km2");
    ASSERT_TRUE(ctx.document.SaveAs(moved));
    EXPECT_EQ(modeOf(moved), mode);
  }
  ::umask(umaskBefore);
}

// Save as: the dialogs add ".km2" themselves (so they ask before replacing the real target),
// and when the new file cannot be opened the logbook that stays open stays in the recent files.
TEST_F(FileSafetyTest, SaveAsKeepsTheOpenLogbookListedWhenTheNewFileDoesNotOpen) {
  std::string path = Create(false, "R 1");
  ctx.shell.recentFiles.Add(path, ctx.shell.settings);
  for (const SaveFileRequest& request :
       {ctx.document.SaveAsRequest(), ctx.document.SaveCopyRequest()}) {
    EXPECT_EQ(request.defaultExtension, "km2");
    EXPECT_EQ(request.filter, "Fahrtenbücher (*.km2)|*.km2|Alle Dateien (*.*)|*.*||");
    EXPECT_EQ(request.initialFolder + test::FileNamePartOf(path), path);
  }
  EXPECT_EQ(ctx.document.SaveAsRequest().proposedName, test::FileNamePartOf(path));
  EXPECT_EQ(ctx.document.SaveCopyRequest().proposedName, "Kopie " + test::FileNamePartOf(path));

  // A damaged frame: the copy opens incompletely, and the user does not work on with it.
  Enter({{"Bonn"}});
  CFahrt trip(ctx.files.LogbookFile);
  ASSERT_TRUE(trip.ReadById(IdAt(0)));
  auto bytes = FileBytes();
  bytes.at(trip.FirstBlock() * 256 + 1) = 1;
  test::WriteFileBytes(path, bytes);
  ui.shown.clear();
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(ctx.document.SaveAs(dir.File("neu.km2")));
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kIncompleteLoad, msg::kIncompleteLoad}));
  EXPECT_EQ(ctx.document.Path(), path);
  EXPECT_EQ(ctx.shell.recentFiles.First(), path);
}

// A password that lies in a region locked elsewhere is not known: the logbook is not opened as
// one without a password.
TEST_F(FileSafetyTest, APasswordBehindALockIsNotTakenAsNoPassword) {
  std::string path = Create(false, "P 1");
  ctx.options.SetText(OptionKey::kPassword, HashPassword("geheim"));
  ASSERT_TRUE(Create(false, "P 2").size());  // another logbook is open now
  auto& fs = platform::SystemRecordFileSystem();
  auto holder = fs.Open(path);
  ASSERT_EQ(fs.TryLock(holder, 256, 1 << 20), platform::RecordFileSystem::LockResult::Locked);
  ui.shown.clear();
  EXPECT_FALSE(ctx.document.Open(path, true));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPasswordUnreadable});
  EXPECT_TRUE(ui.passwordAsked.empty());
  EXPECT_NE(ctx.document.Path(), path);
  fs.Close(holder);
  ui.passwords = {"GEHEIM"};
  EXPECT_TRUE(ctx.document.Open(path, true));
  EXPECT_EQ(ui.passwordAsked.size(), 1u);
}

}  // namespace
}  // namespace odolux

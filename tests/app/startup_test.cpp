// Start-up and exit decisions, and settings that one run leaves for the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ShellContext.h"
#include "app/ShellMessages.h"
#include "app/Startup.h"
#include "common/PathText.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CommandLine, OpenPathAndVersion) {
  const std::pair<const char*, const char*> cases[] = {
      {"/open:\"/home/u/Mein Auto.km2\"", "/home/u/Mein Auto.km2"},
      {"/open:  \"/home/u/Mein Auto.km2\" /x", "/home/u/Mein Auto.km2"},
      {"/OPEN:/home/U/Golf.km2", "/home/U/Golf.km2"},
      {"/open:\"C:\\Daten\\\"", "C:\\Daten"},  // one trailing backslash is removed
      {"/open:/home/u/daten/", "/home/u/daten"},
      {"/open:", ""},
      {"/open:\"", ""},
      {"odolux3", ""},
      {"", ""},
  };
  for (const auto& [line, path] : cases) EXPECT_EQ(OpenPathFromCommandLine(line), path) << line;

  const std::string line = CommandLineFromArgs({"/open:/home/u/Mein Auto.km2", "/extra"});
  EXPECT_EQ(OpenPathFromCommandLine(line), "/home/u/Mein Auto.km2");
  EXPECT_TRUE(HasVersionSwitch("odolux3 /VERSION"));
  EXPECT_TRUE(HasVersionSwitch("/version"));
  EXPECT_TRUE(HasVersionSwitch("/open:\"/a b.km2\" /Version"));
  // A path that merely contains the word is opened, not taken for the switch.
  EXPECT_FALSE(HasVersionSwitch("/open:/home/u/versions.km2"));
  EXPECT_FALSE(HasVersionSwitch(CommandLineFromArgs({"/open:/home/u/x /version/a.km2"})));
}

// A file manager starts the program with the logbook as an argument of its own.
TEST(CommandLine, PlainPathArgumentOpensTheFile) {
  test::TempDir dir;
  const std::string plain = dir.File("Mein Auto");  // an existing file without extension
  WriteFile(plain, "x");
  struct Case {
    std::vector<std::string> args;
    std::string opened;
  };
  const Case cases[] = {
      {{"/home/u/Mein Auto.km2"}, "/home/u/Mein Auto.km2"},
      {{"/home/u/ALT.KM"}, "/home/u/ALT.KM"},
      {{plain}, plain},
      {{"/home/u/a/../b/Golf.km2"}, "/home/u/b/Golf.km2"},
      // "/open:" wins over a plain path, wherever it stands.
      {{"/home/u/other.km2", "/open:/home/u/Golf.km2"}, "/home/u/Golf.km2"},
      // Options of the toolkit, switches and names of missing non-logbook files open nothing.
      {{"-platform", "offscreen"}, ""},
      {{"/version"}, ""},
      {{"/home/u/missing.txt"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const std::string line = CommandLineFromArgs(c.args);
    EXPECT_EQ(OpenPathFromCommandLine(line), c.opened) << line;
  }
  // A relative path is taken from the working folder.
  const std::string relative = CommandLineFromArgs({"Golf.km2"});
  EXPECT_EQ(OpenPathFromCommandLine(relative), (fs::current_path() / "Golf.km2").string());
  // The path of a plain argument never counts as the version switch.
  EXPECT_FALSE(HasVersionSwitch(CommandLineFromArgs({"/home/u/x /version/a.km2"})));
}

TEST(StartView, LastChildAboveSevenShowsSeven) {
  EXPECT_EQ(StartView(9, true), 7);
  EXPECT_EQ(StartView(7, true), 7);
  EXPECT_EQ(StartView(3, true), 3);
  EXPECT_EQ(StartView(-2, true), 0);
  EXPECT_EQ(StartView(3, false), 0);
}

class StartupTest : public ::testing::Test {
 protected:
  ShellEnvironment Environment() const {
    ShellEnvironment env;
    env.configFolder = dir.File("cfg/karvello");
    env.dataHome = dir.File("share/odolux3");
    env.computerName = "Büro-PC 2";
    env.localeName = "de_DE.UTF-8";
    env.today = Date{15, 3, 2024};
    return env;
  }

  // Answers the takeover question with OK unless scripted; the conversion appends "2".
  StartupTest() {
    host.convertLegacy = [](const std::string& path) { return path + "2"; };
  }

  test::TempDir dir;
  test::ScriptedInteraction host;
};

TEST_F(StartupTest, SettingsOfOneRunAreReadByTheNext) {
  {
    ShellContext first(Environment());
    EXPECT_EQ(first.paths.ProgramFolder(), dir.File("share/odolux3/"));
    EXPECT_TRUE(fs::is_directory(first.paths.DataFolder()));
    EXPECT_EQ(first.settings.ComputerSection(), "Buro-PC 2");
    EXPECT_TRUE(first.tripPeriod.all);
    EXPECT_EQ(first.localization.DateFormat(), 0);
    first.tripPeriod.SetKind(2, first.clock.Today());
    first.evaluationPeriod = CZeitraum(false, {1, 3, 2014}, {31, 3, 2014});
    first.recentFiles.Add("/home/u/Golf.km2", first.settings);
    first.localization.ApplyChoice(0, 3, first.registry);
    SaveOnMainWindowClose(first, false, 4);
  }
  ShellEnvironment later = Environment();
  later.today = Date{10, 8, 2025};
  ShellContext second(later);
  EXPECT_EQ(second.tripPeriod, CZeitraum(false, {1, 1, 2025}, {31, 12, 2025}));
  EXPECT_EQ(second.evaluationPeriod, CZeitraum(false, {1, 8, 2025}, {31, 8, 2025}));
  EXPECT_FALSE(second.showHelp);
  EXPECT_EQ(second.settings.ReadInt(SettingsSection::Computer, settings::kLastChild), 4);
  EXPECT_EQ(second.localization.DateFormat(), 3);
  SaveOnMainWindowClose(second, true, 9);  // 9 is not stored
  EXPECT_EQ(second.settings.ReadInt(SettingsSection::Computer, settings::kLastChild), 4);

  test::ScriptedInteraction unused;
  EXPECT_EQ(ChooseStartLogbook(second, "", unused), "/home/u/Golf.km2");
  EXPECT_EQ(ChooseStartLogbook(second, "/open:\"/tmp/Anderes Auto.km2\"", unused),
            "/tmp/Anderes Auto.km2");
}

TEST_F(StartupTest, FirstStartWithoutAnythingOffersNothingAndMarksTheTakeover) {
  ShellContext context(Environment());
  EXPECT_EQ(ChooseStartLogbook(context, "", host), "");
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(context.settings.ReadInt(SettingsSection::Global, settings::kTakeOver), 1);
  FinishStartLogbook(context, "", false);
  EXPECT_EQ(context.currentLogbookPath, "");
  EXPECT_EQ(StartView(1, false), 0);  // and the UI posts the new-logbook command
}

TEST_F(StartupTest, TakesOverTheSecondGenerationsRecentFilesOnce) {
  const std::string old = dir.File("gen2/");
  WriteFile(old + "daten/A.km2", "A");
  WriteFile(dir.File("elsewhere/B.km2"), "B");
  WriteFile(old + "daten/data.ini", "[Büro-PC 2]\nLastFile1=" + old +
                                        "daten/A.km2\nLastFile2=" + dir.File("elsewhere/B.km2") +
                                        "\nLastFile3=" + old + "daten/gone.km2\n");
  ShellContext context(Environment());
  context.registry.Write(kSecondGenerationProfileKey, "Path", dir.File("gen2"));

  const std::string copied = context.paths.DataPath("A.km2");
  EXPECT_EQ(ChooseStartLogbook(context, "", host), copied);
  EXPECT_EQ(Slurp(copied), "A");
  EXPECT_EQ(context.recentFiles.Entries(),
            (std::vector<std::string>{copied, dir.File("elsewhere/B.km2")}));
  EXPECT_EQ(context.settings.ReadInt(SettingsSection::Global, settings::kTakeOver), 1);

  // The next start finds "Uebernehmen" and only the recent list.
  ShellContext next(Environment());
  next.registry.Write(kSecondGenerationProfileKey, "Path", dir.File("gen2"));
  next.settings.Remove(SettingsSection::Computer, "LastFile1");
  next.settings.Remove(SettingsSection::Computer, "LastFile2");
  EXPECT_EQ(ChooseStartLogbook(next, "", host), "");
  EXPECT_TRUE(host.shown.empty());
}

TEST_F(StartupTest, OffersTheFirstGenerationsLastLogbookAndConvertsACopy) {
  const std::string old = dir.File("gen1/");
  WriteFile(old + "daten/Golf.km", "legacy");
  WriteFile(old + "daten/global.ini", "[GLOBAL]\nlastfile=" + old + "daten/Golf.km\n");
  {
    ShellContext context(Environment());
    context.registry.Write(kFirstGenerationProfileKey, "Path", old);
    host.answers = {IDCANCEL};
    EXPECT_EQ(ChooseStartLogbook(context, "", host), "");
    ASSERT_EQ(host.ShownIds(), std::vector<int>{msg::kAskTakeOver});
    EXPECT_EQ(host.shown[0].style, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_NE(host.shown[0].text.find("Golf.km"), std::string::npos);
    EXPECT_TRUE(host.converted.empty());
    // Declined once, never asked again.
    EXPECT_EQ(ChooseStartLogbook(context, "", host), "");
    EXPECT_EQ(host.shown.size(), 1u);
  }
  fs::remove_all(dir.File("share"));
  fs::remove_all(dir.File("cfg"));
  ShellContext context(Environment());
  context.registry.Write(kFirstGenerationProfileKey, "Path", old);
  const std::string copy = context.paths.DataPath("Golf.km");
  EXPECT_EQ(ChooseStartLogbook(context, "", host), copy + "2");
  EXPECT_EQ(host.converted, (std::vector<std::string>{copy}));
  EXPECT_EQ(Slurp(copy), "legacy");
}

TEST_F(StartupTest, ExitBackupIsACopyNamedKopieButNeverOntoItself) {
  ShellContext context(Environment());
  const std::string logbook = context.paths.DataPath("Golf.km2");
  WriteFile(logbook, "v1");
  FinishStartLogbook(context, logbook, true);
  EXPECT_EQ(context.recentFiles.First(), logbook);
  ASSERT_TRUE(MakeExitBackup(context));
  EXPECT_EQ(Slurp(context.paths.BackupPath("Kopie Golf.km2")), "v1");
  WriteFile(logbook, "v2");
  ASSERT_TRUE(MakeExitBackup(context));  // overwrites the older copy
  EXPECT_EQ(Slurp(context.paths.BackupPath("Kopie Golf.km2")), "v2");

  // A translation whose copy name is the file name itself would copy the backup onto itself.
  WriteFile(context.paths.ProgramPath("lang_odolux3_nl.ini"), "item=Kopie %s\t%s\n");
  ASSERT_TRUE(context.localization.SetLanguage(1));
  context.currentLogbookPath = context.paths.BackupPath("Golf.km2");
  WriteFile(context.currentLogbookPath, "in backup");
  EXPECT_EQ(BackupPathFor(context, context.currentLogbookPath), context.currentLogbookPath);
  EXPECT_FALSE(MakeExitBackup(context));
  EXPECT_EQ(Slurp(context.currentLogbookPath), "in backup");

  context.currentLogbookPath.clear();
  EXPECT_FALSE(MakeExitBackup(context));
}

// A relative "/open:" path is stored absolute, taken from the working directory at start, as a
// plain path argument is: the recent files must still find it from another directory.
TEST_F(StartupTest, ARelativeOpenPathIsKeptAbsolute) {
  const fs::path before = fs::current_path();
  fs::create_directories(dir.File("autos"));
  fs::current_path(dir.File("autos"));
  ShellContext context(Environment());
  test::ScriptedInteraction unused;
  const std::string chosen = ChooseStartLogbook(context, "/open:\"../autos/Golf.km2\"", unused);
  const std::string plain = OpenPathFromCommandLine(CommandLineFromArgs({"Golf.km2"}));
  fs::current_path(before);
  EXPECT_EQ(chosen, dir.File("autos/Golf.km2"));
  EXPECT_EQ(chosen, plain);
  FinishStartLogbook(context, chosen, true);
  EXPECT_EQ(context.recentFiles.First(), dir.File("autos/Golf.km2"));
}

// A logbook in a folder whose name differs from the backup folder's only in letter case is
// another file on this system: its exit copy is made.
TEST_F(StartupTest, ExitBackupTellsPathsApartByLetterCase) {
  ShellContext context(Environment());
  WriteFile(context.paths.ProgramPath("lang_odolux3_nl.ini"), "item=Kopie %s\t%s\n");
  ASSERT_TRUE(context.localization.SetLanguage(1));
  std::string folder = context.paths.BackupFolder();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::string upper = FolderPart(folder) + "BACKUP/";
  fs::create_directories(upper);
  context.currentLogbookPath = upper + "Golf.km2";
  WriteFile(context.currentLogbookPath, "in BACKUP");
  ASSERT_EQ(BackupPathFor(context, context.currentLogbookPath),
            context.paths.BackupPath("Golf.km2"));
  EXPECT_TRUE(MakeExitBackup(context));
  EXPECT_EQ(Slurp(context.paths.BackupPath("Golf.km2")), "in BACKUP");
}

}  // namespace
}  // namespace odolux

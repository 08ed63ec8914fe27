// The INI layer, the registry profile, folders, "data.ini" and the recent-file list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/IniFile.h"
#include "app/Paths.h"
#include "app/RecentFiles.h"
#include "app/Registry.h"
#include "app/Settings.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Reads the file back byte for byte in binary mode, so the tests can compare the exact text the
// INI layer wrote, line ends included.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps the \r\n line ends of the test text as given; the temporary stream is closed,
// and so flushed, before the next statement reads the file.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(IniFile, ReadsWithoutRegardToCaseAndDefaultsWhenMissing) {
  test::TempDir dir;
  WriteFile(dir.File("a.ini"),
            "; comment\r\n[Global]\r\nUebernehmen = 1 \r\nName=\"  quoted  \"\r\n"
            "Empty=\r\n[Büro]\r\nÄnderung=ja\r\n[global]\r\nUebernehmen=7\r\n");
  IniFile ini(dir.File("a.ini"));
  // Both [Global] and [global] match "GLOBAL", yet the 1 of the first section is read, not the 7
  // of the second; the space after the 1 does not stop it from reading as a number.
  EXPECT_EQ(ini.ReadInt("GLOBAL", "uebernehmen", 5), 1);  // first matching section counts
  // The surrounding quotes are stripped, but the spaces inside them are kept.
  EXPECT_EQ(ini.ReadString("global", "NAME"), "  quoted  ");
  // Letter case is ignored beyond ASCII too: "BÜRO" finds [Büro] and "änderung" finds Änderung.
  EXPECT_EQ(ini.ReadString("BÜRO", "änderung"), "ja");
  // An empty value is not a number, so the default 5 comes back, while HasKey still reports the
  // key as present.
  EXPECT_EQ(ini.ReadInt("GLOBAL", "Empty", 5), 5);
  EXPECT_TRUE(ini.HasKey("GLOBAL", "Empty"));
  EXPECT_EQ(ini.ReadString("GLOBAL", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInt("Nowhere", "x", -1), -1);
  // A file that does not exist reads like an empty one: every lookup yields its default.
  EXPECT_EQ(IniFile(dir.File("missing.ini")).ReadString("GLOBAL", "x", "d"), "d");
}

TEST(IniFile, WritesThroughAndKeepsOtherContent) {
  test::TempDir dir;
  IniFile ini(dir.File("b.ini"));
  // Each write goes straight to disk with no separate save step, which is why a fresh IniFile on
  // the same path sees it below.
  ASSERT_TRUE(ini.WriteInt("GLOBAL", "Uebernehmen", 1));
  ASSERT_TRUE(ini.WriteString("PC1", "LastFile1", "/home/u/Golf.km2"));
  ASSERT_TRUE(ini.WriteString("pc1", "lastfile1", "/home/u/Polo.km2"));  // replaces, any case
  // The line breaks inside the value are written as spaces, so the value stays on one line and
  // cannot open a section of its own, as the file text checked below shows.
  ASSERT_TRUE(ini.WriteString("GLOBAL", "Evil", "x\n[PC1]\nLastFile1=/etc/passwd"));
  EXPECT_EQ(IniFile(dir.File("b.ini")).ReadString("PC1", "LastFile1"), "/home/u/Polo.km2");
  EXPECT_EQ(ini.ReadInt("GLOBAL", "Uebernehmen", 0), 1);
  // Removing matches the key without regard to case and drops the whole line from the file.
  ASSERT_TRUE(ini.RemoveKey("GLOBAL", "UEBERNEHMEN"));
  EXPECT_FALSE(ini.HasKey("GLOBAL", "Uebernehmen"));
  EXPECT_EQ(ini.ReadString("PC1", "LastFile1"), "/home/u/Polo.km2");
  // The section and key keep their first spelling, "[PC1]" and "LastFile1", and sections are
  // separated by one empty line with plain \n ends.
  EXPECT_EQ(Slurp(dir.File("b.ini")),
            "[GLOBAL]\nEvil=x [PC1] LastFile1=/etc/passwd\n\n[PC1]\nLastFile1=/home/u/Polo.km2\n");
  // A write into a folder that does not exist fails with false; the folder is not created.
  EXPECT_FALSE(IniFile(dir.File("no/such/folder.ini")).WriteInt("A", "b", 1));
}

TEST(IniFile, ValuesAreReadWithAnEightThousandCharacterBuffer) {
  test::TempDir dir;
  IniFile ini(dir.File("c.ini"));
  std::string longValue(9000, 'x');
  // The ä occupies bytes 8094 and 8095, but only 8095 bytes (0 to 8094) fit, so only its first
  // byte would fit and the read stops before it, leaving 8094 x's.
  longValue.replace(8094, 2, "ä");  // a two-byte character across the limit is not split
  ASSERT_TRUE(ini.WriteString("S", "K", longValue));
  EXPECT_EQ(ini.ReadString("S", "K"), std::string(8094, 'x'));
  // Exactly 8095 bytes fit, so a value of that length is read back whole.
  ASSERT_TRUE(ini.WriteString("S", "K", std::string(8095, 'y')));
  EXPECT_EQ(ini.ReadString("S", "K").size(), 8095u);
}

TEST(Registry, KeepsValuesPerKeyPathAndMapsOtherRootsToTheMachine) {
  test::TempDir dir;
  Registry registry(dir.File("cfg/karvello"));  // the folder is created on the first write
  EXPECT_EQ(registry.Read(kProfileKey, "Path"), "");
  ASSERT_TRUE(registry.Write(kProfileKey, "Path", "/opt/odolux3/"));
  ASSERT_TRUE(registry.WriteInt(kProfileKey, "Language", 3));
  // A second Registry on the same folder reads what the first wrote, so values persist on disk.
  Registry again(dir.File("cfg/karvello"));
  // This lower-case spelling finds the value written under kProfileKey, so key paths and value
  // names match without regard to case.
  EXPECT_EQ(again.Read("hkey_current_user/software/karvello/Odolux 3/Odolux 3", "path"),
            "/opt/odolux3/");
  EXPECT_EQ(again.ReadInt(kProfileKey, "Language", -1), 3);
  EXPECT_EQ(again.ReadInt(kProfileKey, "DateFormat", -1), -1);
  // The short root HKLM is expanded to its full name, and a full root name passes through
  // unchanged.
  EXPECT_EQ(Registry::SectionFor("HKLM/Software/x"), "HKEY_LOCAL_MACHINE/Software/x");
  EXPECT_EQ(Registry::SectionFor("HKEY_CURRENT_USER/Software/x"), "HKEY_CURRENT_USER/Software/x");
}

TEST(Paths, FileNameAndFolderParts) {
  // Both slash and backslash split a path, and a drive colon ends the folder too; the folder part
  // keeps its trailing separator.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/home/u/daten/Golf.km2", "Golf.km2", "/home/u/daten/"},
      {"C:\\daten\\Golf.km2", "Golf.km2", "C:\\daten\\"},
      {"C:Golf.km2", "Golf.km2", ""},
      {"Golf.km2", "Golf.km2", ""},
      {"/home/u/daten/", "/home/u/daten/", "/home/u/daten/"},
      {"", "", ""},
  };
  for (const auto& [path, name, folder] : cases) {
    EXPECT_EQ(FileNamePart(path), name) << path;
    EXPECT_EQ(FolderPart(path), folder) << path;
  }
}

TEST(Paths, SafeNameKeepsOnlyPlainCharacters) {
  // Accented letters fold to their base letter and ß to s; letters, digits, spaces, hyphens and
  // underscores stay, and everything else is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"Büro-PC 2", "Buro-PC 2"},
      {"ÄÖÜäöüßéè", "AOUaousee"},
      {"Golf (neu)/2024.km2", "Golf neu2024km2"},
      {"my_host-01", "my_host-01"},
      {"ñ€✓", ""},
      {"\xff\xfe", ""},  // invalid UTF-8 is dropped, not crashed on
  };
  for (const auto& [text, safe] : cases) EXPECT_EQ(SafeName(text), safe) << text;
}

TEST(Paths, FoldersDeriveFromTheProgramFolder) {
  // The given folder gains a trailing slash; data files go to "daten", copies to "backup", and
  // temporary files to "tmp".
  const Paths paths("/data/odolux3");
  EXPECT_EQ(paths.ProgramFolder(), "/data/odolux3/");
  EXPECT_EQ(paths.ProgramPath("lang_odolux3_fr.ini"), "/data/odolux3/lang_odolux3_fr.ini");
  EXPECT_EQ(paths.DataPath("Golf.km2"), "/data/odolux3/daten/Golf.km2");
  EXPECT_EQ(paths.TempFolder(), "/data/odolux3/tmp");
  EXPECT_EQ(paths.TempPath("dokument.pdf"), "/data/odolux3/tmp/dokument.pdf");
  EXPECT_EQ(paths.BackupPath("Kopie Golf.km2"), "/data/odolux3/backup/Kopie Golf.km2");
}

TEST(Paths, ProgramFolderIsTheRegisteredFolderOrTheDataHome) {
  test::TempDir dir;
  Registry registry(dir.File("cfg"));
  const std::string home = dir.File("share/odolux3/");
  // First start: nothing registered, the data home is used and registered.
  EXPECT_EQ(ResolveProgramFolder(registry, home), home);
  EXPECT_EQ(registry.Read(kProfileKey, "Path"), home);
  // A registered folder that exists wins.
  std::filesystem::create_directories(dir.File("elsewhere"));
  registry.Write(kProfileKey, "Path", dir.File("elsewhere"));
  // The registered folder comes back with a trailing slash added.
  EXPECT_EQ(ResolveProgramFolder(registry, home), dir.File("elsewhere/"));
  // A registered folder that is gone or relative is not used and stays registered.
  for (const char* bad : {"/no/such/folder", "relative/folder"}) {
    registry.Write(kProfileKey, "Path", bad);
    EXPECT_EQ(ResolveProgramFolder(registry, home), home);
    EXPECT_EQ(registry.Read(kProfileKey, "Path"), bad);
  }
  // EnsureFolders creates the backup and temp folders beneath the program folder.
  EXPECT_TRUE(Paths(home).EnsureFolders());
  EXPECT_TRUE(std::filesystem::is_directory(Paths(home).BackupFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(Paths(home).TempFolder()));
}

TEST(ProgramSettings, UsesTheComputerSectionAndTheKeyDefaults) {
  test::TempDir dir;
  ProgramSettings settings(dir.Path(), "Büro-PC 2");
  // The section is the computer name passed through SafeName, so "Büro-PC 2" becomes "Buro-PC 2".
  EXPECT_EQ(settings.ComputerSection(), "Buro-PC 2");
  // A name with nothing left after SafeName, or an empty one, falls back to the shared GLOBAL
  // section.
  EXPECT_EQ(ProgramSettings(dir.Path(), "€€").ComputerSection(), "GLOBAL");
  EXPECT_EQ(ProgramSettings(dir.Path(), "").ComputerSection(), "GLOBAL");

  // LastChild, ShowHelp and MsgSaveAs default to 1 when missing, while TripPeriod and TakeOver
  // default to 0.
  EXPECT_EQ(settings.ReadInt(SettingsSection::Computer, settings::kLastChild), 1);
  EXPECT_EQ(settings.ReadInt(SettingsSection::Computer, settings::kShowHelp), 1);
  EXPECT_EQ(settings.ReadInt(SettingsSection::Computer, settings::kMsgSaveAs), 1);
  EXPECT_EQ(settings.ReadInt(SettingsSection::Computer, settings::kTripPeriod), 0);
  EXPECT_EQ(settings.ReadInt(SettingsSection::Global, settings::kTakeOver), 0);
  // An empty stored value reads as the key's default, 1 here, not as 0.
  settings.WriteString(SettingsSection::Computer, settings::kShowHelp, "");
  EXPECT_EQ(settings.ReadInt(SettingsSection::Computer, settings::kShowHelp), 1);

  settings.WriteInt(SettingsSection::Computer, settings::kLastChild, 4);
  settings.WriteInt(SettingsSection::Global, settings::kTakeOver, 1);
  // The widths of list 0 are stored and read back in order; a list never stored reads as an empty
  // vector.
  settings.WriteListWidths(0, {12, 30, 7});
  ProgramSettings next(dir.Path(), "Büro-PC 2");
  EXPECT_EQ(next.ReadInt(SettingsSection::Computer, settings::kLastChild), 4);
  EXPECT_EQ(next.ReadInt(SettingsSection::Global, settings::kTakeOver), 1);
  EXPECT_EQ(next.ReadListWidths(0), (std::vector<int>{12, 30, 7}));
  EXPECT_TRUE(next.ReadListWidths(1).empty());
  // Another computer shares GLOBAL but not its own section.
  ProgramSettings other(dir.Path(), "laptop");
  EXPECT_EQ(other.ReadInt(SettingsSection::Computer, settings::kLastChild), 1);
  EXPECT_EQ(other.ReadInt(SettingsSection::Global, settings::kTakeOver), 1);
  next.Remove(SettingsSection::Computer, settings::kLastChild);
  // Removing the key from the "Buro-PC 2" section leaves the "laptop" section alone, where the
  // default 1 is still read.
  EXPECT_EQ(other.ReadInt(SettingsSection::Computer, settings::kLastChild), 1);
}

// On this system golf.km2 and Golf.km2 are two logbooks: entries are one only when they are
// the same path, spelled alike once made absolute and canonical.
TEST(RecentFiles, MostRecentFirstAtMostFiveOfOnePathEach) {
  test::TempDir dir;
  ProgramSettings settings(dir.Path(), "pc");
  RecentFiles recent;
  // Six additions into a list of five: the oldest, /a.km2, drops out.
  for (const char* path : {"/a.km2", "/b.km2", "/c.km2", "/d.km2", "/e.km2", "/f.km2"}) {
    recent.Add(path, settings);
  }
  EXPECT_EQ(recent.Entries(),
            (std::vector<std::string>{"/f.km2", "/e.km2", "/d.km2", "/c.km2", "/b.km2"}));
  recent.Add("/C.KM2", settings);  // another logbook
  EXPECT_EQ(recent.Entries(),
            (std::vector<std::string>{"/C.KM2", "/f.km2", "/e.km2", "/d.km2", "/c.km2"}));
  recent.Add("/./c.km2", settings);  // the same path moves to the front with the new spelling
  EXPECT_EQ(recent.Entries(),
            (std::vector<std::string>{"/./c.km2", "/C.KM2", "/f.km2", "/e.km2", "/d.km2"}));
  recent.Add("/c.km2", settings);  // already first: nothing happens
  EXPECT_EQ(recent.First(), "/./c.km2");

  RecentFiles loaded;
  // Add writes the list through to the settings, so loading into a new object gives the same
  // order.
  loaded.Load(ProgramSettings(dir.Path(), "pc"));
  EXPECT_EQ(loaded.Entries(), recent.Entries());
  // Entries are stored as LastFile1 to LastFile5 in the computer section, the oldest in LastFile5.
  EXPECT_EQ(settings.ReadString(SettingsSection::Computer, "LastFile5"), "/d.km2");
  // Removal compares paths by letter case, so /F.km2 matches no entry and nothing changes.
  EXPECT_FALSE(loaded.Remove("/F.km2", settings));
  EXPECT_TRUE(loaded.Remove("/f.km2", settings));
  loaded.Load(settings);
  EXPECT_EQ(loaded.Entries().size(), 4u);
  // After the removal the remaining four entries move up and LastFile5 is left empty.
  EXPECT_EQ(settings.ReadString(SettingsSection::Computer, "LastFile5"), "");

  // Real files: two spellings differing in case are two files; a link names the file it points to.
  std::filesystem::create_directory(dir.File("autos"));
  WriteFile(dir.File("autos/golf.km2"), "a");
  WriteFile(dir.File("autos/Golf.km2"), "b");
  std::filesystem::create_symlink(dir.File("autos"), dir.File("link"));
  EXPECT_FALSE(SamePath(dir.File("autos/golf.km2"), dir.File("autos/Golf.km2")));
  // SamePath resolves the link, so a path through it equals the target path; letter case still
  // tells files apart.
  EXPECT_TRUE(SamePath(dir.File("link/golf.km2"), dir.File("autos/golf.km2")));
  EXPECT_FALSE(SamePath(dir.File("link/golf.km2"), dir.File("autos/Golf.km2")));
}

// A settings file that exists but cannot be read is never replaced by one holding only the
// key written.
TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
  test::TempDir dir;
  // Larger than any settings file: it is not read into memory, so not understood.
  const std::string big = dir.File("big.ini");
  WriteFile(big, "[GLOBAL]\nUebernehmen=1\n");
  // 17u << 20 is 17,825,792 bytes (17 MiB); the file is padded with zero bytes after the real
  // content.
  std::filesystem::resize_file(big, 17u << 20);
  // A folder with an INI name cannot be read as a file either.
  std::filesystem::create_directory(dir.File("folder.ini"));
  for (const std::string& path : {big, dir.File("folder.ini")}) {
    SCOPED_TRACE(path);
    const auto before = std::filesystem::status(path).type();
    const auto size = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;
    IniFile ini(path);
    EXPECT_FALSE(ini.WriteInt("GLOBAL", "LastChild", 3));
    EXPECT_FALSE(ini.RemoveKey("GLOBAL", "Uebernehmen"));
    // Neither failed call may replace the path or change its type.
    EXPECT_EQ(std::filesystem::status(path).type(), before);
    // The size of the big file stays the same, so no shorter file was written over it.
    if (size > 0) EXPECT_EQ(std::filesystem::file_size(path), size);
  }
}

// Programs writing settings at the same time: each write changes the file as it is on disk
// under a lock, so no key written by another program is lost.
TEST(IniFile, WritersAtTheSameTimeLoseNoKey) {
  test::TempDir dir;
  const std::string path = dir.File("data.ini");
  WriteFile(path, "; Einstellungen\n[GLOBAL]\nUebernehmen=1\n");
  ::chmod(path.c_str(), 0600);
  // Four processes each write 25 keys into their own section, 100 keys in all, plus the existing
  // key that must survive.
  constexpr int kWriters = 4, kKeys = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      IniFile ini(path);
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        // The call comes first in the expression, so every write still runs after an earlier one
        // has failed.
        ok = ini.WriteInt("PC" + std::to_string(w), "Key" + std::to_string(k), k) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child exits with 0 only when all of its 25 writes reported success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInt("GLOBAL", "Uebernehmen", 0), 1);
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(ini.ReadInt("PC" + std::to_string(w), "Key" + std::to_string(k), -1), k)
          << w << " " << k;
    }
  }
  // The comment line that began the file is still its first line after all the rewrites.
  EXPECT_EQ(Slurp(path).rfind("; Einstellungen\n", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file keeps its permissions
}

}  // namespace
}  // namespace odolux

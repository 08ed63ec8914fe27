// Language files and the manual that come with the program: found beside an installed program
// and beside a program in its build folder, behind what the user placed in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ShellContext.h"
#include "app/ShellMessages.h"
#include "app/ShippedFiles.h"
#include "common/StringIds.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(ShippedFiles, TheSharedFolderLiesBesideTheExecutablesFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin", "/usr/share/odolux3/"},
      {"/opt/karvello/bin/", "/opt/karvello/share/odolux3/"},
      {"/work/wt/x/build/bin", "/work/wt/x/build/share/odolux3/"},
      {"", ""},
  };
  for (const auto& [exe, shared] : cases) EXPECT_EQ(ShippedFolderFor(exe), shared) << exe;
  // The running test program lies in build/bin, whose staged shared folder the build fills.
  EXPECT_EQ(RunningProgramShippedFolder(), ShippedFolderFor(ODOLUX_BIN_DIR));
}

TEST(ShippedFiles, ManualOfTheLanguageElseTheGermanOneInstalledFolderFirst) {
  test::TempDir dir;
  const std::string shipped = dir.File("share/"), program = dir.File("prog/");
  WriteFile(shipped + "handbuch/index.htm", "de");
  WriteFile(shipped + "handbuch_com/index.htm", "en");
  WriteFile(program + "handbuch/index.htm", "stale copy");
  WriteFile(program + "handbuch_nl/index.htm", "nl");
  struct Case {
    std::vector<std::string> folders;
    int language;
    std::string page;
  };
  const Case cases[] = {
      {{shipped, program}, 0, shipped + "handbuch/index.htm"},
      {{shipped, program}, 2, shipped + "handbuch_com/index.htm"},
      {{shipped, program}, 1, program + "handbuch_nl/index.htm"},  // only the user has one
      {{shipped, program}, 3, shipped + "handbuch/index.htm"},     // no French manual
      {{"", program}, 2, program + "handbuch/index.htm"},          // not installed
      {{shipped, program}, 42, shipped + "handbuch/index.htm"},    // invalid language
      {{dir.File("none/")}, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindManualPage(c.folders, c.language), c.page) << c.language;
  EXPECT_EQ(ManualFolderName(2), "handbuch_com");
  EXPECT_EQ(ManualFolderName(0), "handbuch");
}

// English chosen in an earlier run: the installed language file is read at start, but one the
// user placed in the data folder wins.
TEST(ShippedFiles, StartUpReadsTheInstalledLanguageFile) {
  test::TempDir dir;
  ShellEnvironment env;
  env.configFolder = dir.File("cfg/karvello");
  env.dataHome = dir.File("home/odolux3");
  env.computerName = "pc";
  env.localeName = "de_DE.UTF-8";
  env.shippedFolder = dir.File("usr/share/odolux3/");
  Registry(env.configFolder).WriteInt(kProfileKey, "Language", 2);
  WriteFile(env.shippedFolder + "lang_odolux3_com.ini", "item=Alles\tAll\n");
  {
    ShellContext shell(env);
    EXPECT_EQ(shell.localization.Language(), 2);
    EXPECT_EQ(shell.localization.Text(msg::kTextAll), "All");
  }
  WriteFile(env.dataHome + "/daten/lang_odolux3_com.ini", "item=Alles\tEverything\n");
  ShellContext shell(env);
  EXPECT_EQ(shell.localization.Text(msg::kTextAll), "Everything");
  // Without any language file the program falls back to German.
  env.shippedFolder.clear();
  fs::remove(env.dataHome + "/daten/lang_odolux3_com.ini");
  ShellContext german(env);
  EXPECT_EQ(german.localization.Language(), 0);
  EXPECT_EQ(german.localization.Text(msg::kTextAll), "Alles");
}

}  // namespace
}  // namespace odolux

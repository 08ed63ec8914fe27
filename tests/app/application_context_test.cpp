/*
 * Tests that each ApplicationContext owns its own files and options, and that a logbook open
 * resets the list rule colour. Two contexts built from the same environment and interaction must
 * not share file objects. Options written through one context are stored in that context's logbook
 * file, and a fresh option table on the same file reads them back. A file error reporter set on a
 * context gets one report for each failed open of any of its three files. The fixture test opens
 * logbooks in several ways: a successful open restores the default rule colour, and a failed one
 * keeps the colour that was chosen.
 */
#include <gtest/gtest.h>

#include "app/ApplicationContext.h"
#include "data/COptionItem.h"
#include "output/LogbookReport.h"
#include "support/LogbookFixture.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

TEST(ApplicationContext, ContextsAreIsolatedAndReportFileErrorsOfEveryFile) {
  test::TempDir dir;
  ShellEnvironment env;
  env.configFolder = dir.File("cfg");
  env.dataHome = dir.File("share");
  env.computerName = "pc";
  env.localeName = "de_DE.UTF-8";
  test::ScriptedInteraction ui;
  ApplicationContext a(env, ui), b(env, ui);
  // Comparing addresses proves the two contexts hold separate file objects, not one shared file.
  EXPECT_NE(&a.files.LogbookFile, &b.files.LogbookFile);

  a.files.LogbookFile.SetFileName(dir.File("a.km2"));
  a.options.SetText(OptionKey::kPlate, "K-A 1");
  // A separate option table on the same file object finds the plate only if SetText wrote it into
  // the file.
  COptionTable readBack(a.files.LogbookFile);
  readBack.Load();
  EXPECT_EQ(readBack.GetText(OptionKey::kPlate), "K-A 1");  // the options live in the logbook file

  test::RecordingReporter reporter;
  a.SetFileErrorReporter(&reporter);
  // Each file is given a path inside a folder that does not exist, so each Open fails and reports
  // once.
  for (CVarBase* file :
       {&a.files.LogbookFile, &a.files.OptionPeekFile, &a.files.DestinationImportFile}) {
    file->SetFileName(dir.File("no/such/folder/x.km2"));
    EXPECT_FALSE(file->Open());
  }
  ASSERT_EQ(reporter.reports.size(), 3u);
  // The third report belongs to the destination import file, and its second element is the path
  // that failed.
  EXPECT_EQ(reporter.reports[2].second, dir.File("no/such/folder/x.km2"));
  // Context b still has its default name, so changing a's files left b untouched.
  EXPECT_TRUE(b.files.LogbookFile.GetFileName() == "daten.vdt");
}

// The list printouts' rule colour is set by the print options dialog and goes back to its
// default whenever a logbook is opened; a failed open changes nothing.
class ListRuleColourTest : public test::LogbookFixture {};

TEST_F(ListRuleColourTest, EveryOpenedLogbookStartsWithTheDefaultColour) {
  const std::string first = Create(false, "K-AB 1");
  const std::string second = Create(false, "K-CD 2");
  ASSERT_NE(first, second);
  const toolkit::Colorref chosen = RuleColorOfIndex(2);
  // If the chosen colour were the default, a reset could not be told apart from no change.
  ASSERT_NE(chosen, kListRuleColourAtOpen);
  const struct {
    const char* what;
    std::function<bool()> open;
    bool opens;
  } cases[] = {
      {"open another", [&] { return ctx.document.Open(first, false); }, true},
      {"open the same again", [&] { return ctx.document.Open(first, false); }, true},
      {"reload", [&] { return ctx.document.Reload(); }, true},
      {"open from the main frame", [&] { return ctx.document.OpenFromMainFrame(second); }, true},
      {"a file that is missing", [&] { return ctx.document.Open(dir.File("gone.km2"), false); },
       false},
  };
  for (const auto& c : cases) {
    // Setting the chosen colour before every case means each case starts from a colour that is not
    // the default.
    ctx.listRuleColour = chosen;
    EXPECT_EQ(c.open(), c.opens) << c.what;
    EXPECT_EQ(ctx.listRuleColour, c.opens ? kListRuleColourAtOpen : chosen) << c.what;
  }
}

}  // namespace
}  // namespace odolux

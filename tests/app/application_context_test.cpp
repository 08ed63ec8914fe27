#include <gtest/gtest.h>

#include "app/ApplicationContext.h"
#include "data/COptionItem.h"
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
  EXPECT_NE(&a.files.LogbookFile, &b.files.LogbookFile);

  a.files.LogbookFile.SetFileName(dir.File("a.km2"));
  a.options.SetText(OptionKey::kPlate, "K-A 1");
  COptionTable readBack(a.files.LogbookFile);
  readBack.Load();
  EXPECT_EQ(readBack.GetText(OptionKey::kPlate), "K-A 1");  // the options live in the logbook file

  test::RecordingReporter reporter;
  a.SetFileErrorReporter(&reporter);
  for (CVarBase* file :
       {&a.files.LogbookFile, &a.files.OptionPeekFile, &a.files.DestinationImportFile}) {
    file->SetFileName(dir.File("no/such/folder/x.km2"));
    EXPECT_FALSE(file->Open());
  }
  ASSERT_EQ(reporter.reports.size(), 3u);
  EXPECT_EQ(reporter.reports[2].second, dir.File("no/such/folder/x.km2"));
  EXPECT_TRUE(b.files.LogbookFile.GetFileName() == "daten.vdt");
}

}  // namespace
}  // namespace odolux

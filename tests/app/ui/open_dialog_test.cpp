#include <gtest/gtest.h>

#include "app/ShellMessages.h"
#include "app/ui/COpenDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class OpenDialogTest : public test::LogbookFixture {};

TEST_F(OpenDialogTest, AnEmptyRecentListGoesStraightToTheFileChooser) {
  int chooserCalls = 0;
  std::string path = Create(false);
  ctx.shell.recentFiles.Remove(path, ctx.shell.settings);
  ASSERT_TRUE(ctx.shell.recentFiles.Empty());
  auto chooser = [&](QWidget*) {
    ++chooserCalls;
    return path;
  };
  EXPECT_EQ(ui::ChooseLogbookToOpen(nullptr, ctx, chooser, nullptr), path);
  EXPECT_EQ(chooserCalls, 1);
  // A chosen file that does not exist gives the cannot-open message and nothing to open.
  auto missing = [&](QWidget*) { return dir.File("weg.km2"); };
  EXPECT_EQ(ui::ChooseLogbookToOpen(nullptr, ctx, missing, nullptr), "");
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kCannotOpen});
}

TEST_F(OpenDialogTest, RecentFilesShowWhetherTheyStillExist) {
  std::string a = Create(false, "A 1");
  std::string b = Create(false, "B 1");
  ctx.shell.recentFiles.Add(dir.File("gone.km2"), ctx.shell.settings);
  auto present = ui::MakeRecentFileRow(a, ctx);
  EXPECT_TRUE(present.exists);
  EXPECT_TRUE(present.first.startsWith("<blue>VW A 1.km2\n<gray>"));
  EXPECT_TRUE(present.second.endsWith(" KB)"));
  auto gone = ui::MakeRecentFileRow(dir.File("gone.km2"), ctx);
  EXPECT_FALSE(gone.exists);
  EXPECT_EQ(gone.second, "-");

  ui::COpenDlg dialog(ctx);
  EXPECT_EQ(dialog.RowCount(), 3);
  EXPECT_EQ(ctx.shell.recentFiles.Entries().size(), 3u);
}

}  // namespace
}  // namespace odolux

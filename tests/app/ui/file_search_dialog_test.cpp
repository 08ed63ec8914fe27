#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/ui/CDateienSuchenDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class FileSearchDialogTest : public test::LogbookFixture {};

TEST_F(FileSearchDialogTest, FindsLogbooksShowsTheSummaryAndKeepsResultsForTheNextOpening) {
  std::string root = dir.File("disk");
  std::filesystem::create_directories(root + "/alt");
  std::ofstream(root + "/alt/ALT.KM") << "x";
  std::ofstream(root + "/$Recycle.km2") << "x";
  std::vector<SearchDrive> drives = {{root, "/dev/test", "ext4"}};
  {
    ui::CDateienSuchenDlg dialog(ctx, ctx.fileSearch, nullptr, drives);
    dialog.StartSearch();
    for (int i = 0; i < 200 && ui.shown.empty(); ++i) {
      dialog.PollOnce();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(dialog.RowCount(), 1);
    ASSERT_EQ(ui.shown.size(), 1u);  // the summary, once
    EXPECT_NE(ui.shown[0].text.find('1'), std::string::npos);
  }
  ui::CDateienSuchenDlg again(ctx, ctx.fileSearch, nullptr, drives);
  EXPECT_EQ(again.RowCount(), 1);
}

}  // namespace
}  // namespace odolux

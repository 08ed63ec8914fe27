/*
 * Runs the logbook file-search dialog over a temporary folder given as its only drive: StartSearch
 * begins, PollOnce is called until the dialog shows its summary, then rows, images, buttons and
 * the chosen path are checked. Results stay in ctx.fileSearch, so a dialog built later shows them
 * without searching again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <QHeaderView>
#include <QPushButton>

#include "app/ui/CDateienSuchenDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

class FileSearchDialogTest : public test::LogbookFixture {};

TEST_F(FileSearchDialogTest, FindsLogbooksShowsTheSummaryAndKeepsResultsForTheNextOpening) {
  std::string root = dir.File("disk");
  std::filesystem::create_directories(root + "/alt");
  // Two files, of which only one is expected as a row.
  std::ofstream(root + "/alt/ALT.KM") << "x";
  std::ofstream(root + "/$Recycle.km2") << "x";
  std::vector<SearchDrive> drives = {{root, "/dev/test", "ext4"}};
  {
    ui::CDateienSuchenDlg dialog(ctx, ctx.fileSearch, nullptr, drives);
    dialog.StartSearch();
    // Up to 200 polls 10 ms apart, about two seconds, ending as soon as the summary is shown.
    for (int i = 0; i < 200 && ui.shown.empty(); ++i) {
      dialog.PollOnce();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(dialog.RowCount(), 1);
    ASSERT_EQ(ui.shown.size(), 1u);  // the summary, once
    // The summary names the count of one file found.
    EXPECT_NE(ui.shown[0].text.find('1'), std::string::npos);
  }
  // No StartSearch here: the row comes from the results kept in ctx.fileSearch.
  ui::CDateienSuchenDlg again(ctx, ctx.fileSearch, nullptr, drives);
  EXPECT_EQ(again.RowCount(), 1);
}

TEST_F(FileSearchDialogTest, RowsShowTheirImageCancelWaitsForTheSearchAndOkNeedsARow) {
  std::string root = dir.File("disk");
  std::filesystem::create_directories(root + "/alt");
  std::ofstream(root + "/alt/ALT.KM") << "x";
  std::ofstream(root + "/Golf.km2") << "x";
  std::vector<SearchDrive> drives = {{root, "/dev/test", "ext4"}};
  ui::CDateienSuchenDlg dialog(ctx, ctx.fileSearch, nullptr, drives);
  // The Cancel button is found by its object name "2".
  auto* cancel = dialog.findChild<QPushButton*>("2");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isEnabled());
  dialog.StartSearch();
  EXPECT_FALSE(cancel->isEnabled()) << "Abbrechen is disabled while the search runs";
  for (int i = 0; i < 200 && ui.shown.empty(); ++i) {
    dialog.PollOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(dialog.RowCount(), 2);
  EXPECT_TRUE(cancel->isEnabled());
  const ui::CListModel& rows = dialog.List()->Model();
  for (int row = 0; row < 2; ++row) {
    bool current = rows.Cell(row, 0).endsWith(".km2");
    // The expected image depends on whether the name ends in .km2.
    EXPECT_EQ(rows.Image(row), current ? 2 : 49) << rows.Cell(row, 0).toStdString();
  }

  dialog.show();
  dialog.List()->clearSelection();
  // With no selected row the dialog ends rejected and leaves the path empty.
  dialog.OpenSelected();  // nothing selected
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.ChosenPath(), "");

  dialog.show();
  emit dialog.List()->horizontalHeader()->sectionClicked(0);  // sorted by name
  // After sorting, the Golf row is found by its name rather than assumed at a position.
  int golf = rows.Cell(0, 0).startsWith("Golf") ? 0 : 1;
  dialog.List()->SelectRow(golf);
  dialog.OpenSelected();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenPath(), root + "/Golf.km2");
}

}  // namespace
}  // namespace odolux

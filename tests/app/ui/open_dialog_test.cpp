/*
 * Tests the dialog for opening a logbook. With no recent files, ChooseLogbookToOpen asks the
 * chooser callback once and returns its path; a chosen path that does not exist shows kCannotOpen
 * and returns an empty string. MakeRecentFileRow marks each recent entry as present or gone, and
 * the dialog lists gone entries too. The sort tests click the file column header through the two
 * helpers below, then check that activating or removing a row acts on the entry that row displays,
 * not on the entry at the same list position.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "app/ShellMessages.h"
#include "app/ui/COpenDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

class OpenDialogTest : public test::LogbookFixture {};

TEST_F(OpenDialogTest, AnEmptyRecentListGoesStraightToTheFileChooser) {
  int chooserCalls = 0;
  std::string path = Create(false);
  // Only the just-created logbook was recent, so removing it empties the list and the call takes
  // the no-recent-files branch.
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
  // Three rows, one per recent entry, including the missing file. Building the dialog also leaves
  // the recent list at three entries.
  EXPECT_EQ(dialog.RowCount(), 3);
  EXPECT_EQ(ctx.shell.recentFiles.Entries().size(), 3u);
}

// A mouse click on the header of the file column.
void ClickFileColumn(QHeaderView* header) {
  // The point lies 10 px into section 0, halfway down the header, in viewport coordinates, because
  // the events go to the viewport.
  QPointF at(header->sectionViewportPosition(0) + 10, header->height() / 2);
  QPointF global = header->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // On release no button is still held, so the button state is NoButton.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &press);
  QApplication::sendEvent(header->viewport(), &release);
}

// Sorts the dialog's list by the file column, descending: the first click sorts ascending,
// the second descending.
void SortDescending(ui::COpenDlg& dialog) {
  // The dialog is shown first so the header is laid out and the clicks land on a real section.
  dialog.show();
  QHeaderView* header = dialog.List()->horizontalHeader();
  ClickFileColumn(header);
  // An ascending sort puts the "gone.km2" row first, which shows that the first click sorted.
  ASSERT_TRUE(dialog.List()->Model().Cell(0, 0).contains("gone.km2"));
  ClickFileColumn(header);
  ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(OpenDialogTest, ASortedListActsOnTheEntryShownInTheRow) {
  std::string a = Create(false, "A 1");
  std::string b = Create(false, "B 1");
  std::string gone = dir.File("gone.km2");
  ctx.shell.recentFiles.Add(gone, ctx.shell.settings);  // entries: gone, B, A
  {
    ui::COpenDlg dialog(ctx);
    SortDescending(dialog);  // rows: VW B 1, VW A 1, gone
    ASSERT_TRUE(dialog.List()->Model().Cell(0, 0).contains("VW B 1.km2"));
    for (int row = 0; row < dialog.RowCount(); ++row) {
      std::string path = dialog.PathOfRow(row);
      EXPECT_TRUE(dialog.List()->Model().Cell(row, 0).contains(QString::fromStdString(path)))
          << "row " << row << " shows " << dialog.List()->Model().Cell(row, 0).toStdString();
    }
    // In entry order, index 1 is B. In the sorted view, row 1 shows A, so getting a back proves
    // the row is mapped to its entry.
    emit dialog.List()->rowActivated(1);  // a double click on "VW A 1.km2"
    EXPECT_EQ(dialog.ChosenPath(), a);
  }
  ui::COpenDlg dialog(ctx);
  SortDescending(dialog);
  // Row 0 shows B, while entry 0 is gone. B must be the one removed.
  dialog.List()->SelectRow(0);  // "VW B 1.km2"
  dialog.RemoveSelected();
  const auto& left = ctx.shell.recentFiles.Entries();
  EXPECT_FALSE(Contains(left, b));
  EXPECT_TRUE(Contains(left, a));
  EXPECT_TRUE(Contains(left, gone));
  EXPECT_EQ(dialog.RowCount(), 2);
}

}  // namespace
}  // namespace odolux

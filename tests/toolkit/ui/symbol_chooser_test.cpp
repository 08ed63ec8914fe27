// The symbol chooser: OK hands back a symbol of the list, never "no symbol".
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "support/MapTextSource.h"
#include "toolkit/SymbolChooserTexts.h"
#include "toolkit/ui/CNewHtmlCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/CUniBoxDlg.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {

// Only the second sentence is checked in the box, since the <strong> line is turned into a
// heading.
constexpr const char* kHint = "<strong>Symbol wählen</strong><br>Bitte wählen Sie ein Symbol.";

// Each case opens the chooser on `current`, changes the selection as `select` says, then calls
// accept().
struct ChooserCase {
  const char* name;
  int current;     // the symbol the chooser opens with
  int select;      // row clicked before OK; -1 = none, -2 = the selection is cleared
  bool accepted;   // the chooser closed with OK
  int chosen;      // Chosen() afterwards
  int hintsShown;  // message boxes with text 29077
};

class SymbolChooserTest : public ::testing::TestWithParam<ChooserCase> {};

// When no symbol of the list is selected, accept() opens a modal hint box and the chooser stays
// open. The poll timer runs inside that box's loop, checks its text and presses its first button.
TEST_P(SymbolChooserTest, OkReturnsTheSelectedSymbolOrExplainsAndStaysOpen) {
  const ChooserCase& c = GetParam();
  test::MapTextSource texts({{msg::kTextChooseSymbolHint, kHint}});
  CSymbolDlg dlg(nullptr, c.current);
  dlg.SetTextSource(&texts);
  dlg.show();
  ASSERT_GT(dlg.List()->count(), 5);
  if (c.select >= 0) dlg.List()->setCurrentRow(c.select);
  if (c.select == -2) dlg.List()->clearSelection();

  int hints = 0;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&hints] {
    auto* box = qobject_cast<CUniBoxDlg*>(QApplication::activeModalWidget());
    // Between ticks there may be no box, or one that is already closing; those ticks do nothing,
    // so each box is counted once.
    if (!box || !box->isVisible()) return;
    EXPECT_TRUE(box->Panel()->Text().contains(QString::fromUtf8("Bitte wählen Sie ein Symbol.")));
    ++hints;
    box->Buttons().front()->click();
  });
  poll.start();
  // accept() blocks while a hint box is open and returns once the poll has closed it.
  dlg.accept();
  poll.stop();

  EXPECT_EQ(hints, c.hintsShown);
  EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
  // A refused OK leaves the chooser on screen, so it is visible exactly when it was not accepted.
  EXPECT_EQ(dlg.isVisible(), !c.accepted);
  EXPECT_EQ(dlg.Chosen(), c.chosen);
}

// Row 0 is a real symbol and −1 is none. A current value that no row holds (999) is refused, and
// Chosen() keeps it. A cleared selection is refused as well, even when the current symbol is
// valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolChooserTest,
    ::testing::Values(ChooserCase{"KeepsTheCurrentSymbol", 3, -1, true, 3, 0},
                      ChooserCase{"TakesTheClickedSymbol", 3, 5, true, 5, 0},
                      ChooserCase{"FirstSymbolIsASymbol", -1, 0, true, 0, 0},
                      ChooserCase{"NoSymbolYetAndNoneClicked", -1, -1, false, -1, 1},
                      ChooserCase{"CurrentOutsideTheList", 999, -1, false, 999, 1},
                      ChooserCase{"SelectionCleared", 4, -2, false, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolChooserNames, DoubleClickChoosesAndCellsAreNamedFromOne) {
  CSymbolDlg dlg(nullptr, -1);
  dlg.show();
  QListWidget* list = dlg.List();
  ASSERT_GT(list->count(), 8);
  // Names count from 1 and Chosen() counts from 0: row 7 is "Symbol 8" and gives Chosen() 7.
  EXPECT_EQ(list->item(0)->toolTip(), "Symbol 1");
  EXPECT_EQ(list->item(7)->data(Qt::AccessibleTextRole).toString(), "Symbol 8");
  // A symbol cell shows only its picture: no caption box under the selection.
  EXPECT_TRUE(list->item(7)->text().isEmpty());
  // The signal is emitted directly, so no item position is needed.
  emit list->itemDoubleClicked(list->item(7));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Chosen(), 7);
}

}  // namespace
}  // namespace odolux::ui

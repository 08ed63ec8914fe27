// The drivers dialog and the driver edit dialog on a real logbook.
#include <QAbstractButton>
#include <QLineEdit>

#include "data/CFahrer.h"
#include "data/DataMessages.h"
#include "data/ui/CFahrerDlg.h"
#include "data/ui/CFahrerEditDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::test {
namespace {

using ui::CFahrerDlg;
using ui::CFahrerEditDlg;

// SetUp fails the test when Create(true) returns an empty result; the logbook then holds one
// driver named "Erika Muster".
class DriversDialogTest : public LogbookFixture {
 protected:
  void SetUp() override { ASSERT_FALSE(Create(true).empty()); }
  // Builds a new dialog on each call, over the document's driver list, the logbook file, the
  // options, the messages and the ui stub that answers its prompts.
  std::unique_ptr<CFahrerDlg> Dialog() {
    return std::make_unique<CFahrerDlg>(ctx.document.drivers, ctx.files.LogbookFile, ctx.options,
                                        ctx.Messages(), ui);
  }
  // Collects the text of column 0 for every model row, in row order.
  static QStringList Rows(CFahrerDlg& dlg) {
    QStringList rows;
    for (int r = 0; r < dlg.List()->Model().rowCount(); ++r) rows << dlg.List()->Model().Cell(r, 0);
    return rows;
  }
  static void Click(CFahrerDlg& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }
};

// Edit and Delete stay disabled until a row is selected.
TEST_F(DriversDialogTest, EditAndDeleteNeedASelectedRow) {
  auto dlg = Dialog();
  EXPECT_EQ(Rows(*dlg), QStringList{"Erika Muster"});
  EXPECT_EQ(dlg->List()->Model().Image(0), CFahrer::kDefaultSymbol);
  EXPECT_FALSE(dlg->Control(CFahrerDlg::kEdit)->isEnabled());
  EXPECT_FALSE(dlg->Control(CFahrerDlg::kDelete)->isEnabled());
  dlg->List()->SelectRow(0);
  EXPECT_TRUE(dlg->Control(CFahrerDlg::kEdit)->isEnabled());
  EXPECT_TRUE(dlg->Control(CFahrerDlg::kDelete)->isEnabled());
}

TEST_F(DriversDialogTest, NewDriverIsStoredAddedAndSelected) {
  int proposed = -2;
  // The hook gets the driver before it is edited; proposed starts at -2 so the check below can
  // tell whether the hook ran and what symbol it was offered.
  ui.editDriver = [&](CFahrer& d) {
    proposed = d.symbol;
    d.name = "Max Mobil";
    d.symbol = 4;
    return true;
  };
  auto dlg = Dialog();
  Click(*dlg, CFahrerDlg::kNew);
  EXPECT_EQ(proposed, CFahrer::kDefaultSymbol);
  EXPECT_EQ(Rows(*dlg), (QStringList{"Erika Muster", "Max Mobil"}));
  // The new driver is appended as row 1 and becomes the selected row.
  EXPECT_EQ(dlg->List()->SelectedRows(), QList<int>{1});
  ASSERT_EQ(ctx.document.drivers.Count(), 2);
  // Reloading from the file shows the driver was stored, not just added to the list in memory.
  CDriverList reloaded;
  reloaded.Load(ctx.files.LogbookFile);
  EXPECT_EQ(reloaded.NameAt(1), "Max Mobil");
  EXPECT_EQ(reloaded.SymbolAt(1), 4);
}

TEST_F(DriversDialogTest, CancelledNewAddsNothing) {
  // When the edit hook returns false, the new driver is discarded.
  ui.editDriver = [](CFahrer&) { return false; };
  auto dlg = Dialog();
  Click(*dlg, CFahrerDlg::kNew);
  EXPECT_EQ(Rows(*dlg), QStringList{"Erika Muster"});
  EXPECT_EQ(ctx.document.drivers.Count(), 1);
}

TEST_F(DriversDialogTest, EditingKeepsTheIdAndReplacesTheRow) {
  std::uint32_t id = ctx.document.drivers.IdAt(0);
  ui.editDriver = [](CFahrer& d) {
    d.name = "Erika Neu";
    return true;
  };
  auto dlg = Dialog();
  dlg->List()->SelectRow(0);
  emit dlg->List()->rowActivated(0);  // a double-click edits
  EXPECT_EQ(Rows(*dlg), QStringList{"Erika Neu"});
  EXPECT_EQ(ctx.document.drivers.NameOfId(id), "Erika Neu");
  // Each row keeps the driver id as its item data, so the edited row still points at the same
  // record.
  EXPECT_EQ(dlg->List()->Model().ItemData(0), static_cast<qint64>(id));
}

TEST_F(DriversDialogTest, DeletingTheOnlyDriverLeavesOneNamedAfterTheOwner) {
  std::uint32_t old = ctx.document.drivers.IdAt(0);
  auto dlg = Dialog();
  dlg->List()->SelectRow(0);
  Click(*dlg, CFahrerDlg::kDelete);
  // The question comes first, then the notice that a driver named after the owner was created to
  // replace the deleted one.
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kAskDeleteDrivers, msg::kOwnerDriverCreated}));
  EXPECT_EQ(ui.shown[0].style, 289u);
  ASSERT_EQ(ctx.document.drivers.Count(), 1);
  // The replacement is a new record with a new id.
  EXPECT_NE(ctx.document.drivers.IdAt(0), old);
  EXPECT_EQ(ctx.document.drivers.SymbolAt(0), CFahrer::kDefaultSymbol);
  EXPECT_EQ(Rows(*dlg), QStringList{"Erika Muster"});
  // A row is listed but Delete is disabled, so the replacement row is not selected.
  EXPECT_FALSE(dlg->Control(CFahrerDlg::kDelete)->isEnabled());
}

TEST_F(DriversDialogTest, CancelledDeleteKeepsTheDriver) {
  // The delete question gets IDCANCEL as its answer.
  ui.answers = {IDCANCEL};
  std::uint32_t id = ctx.document.drivers.IdAt(0);
  auto dlg = Dialog();
  dlg->List()->SelectRow(0);
  Click(*dlg, CFahrerDlg::kDelete);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kAskDeleteDrivers});
  EXPECT_EQ(ctx.document.drivers.IdAt(0), id);
  EXPECT_EQ(Rows(*dlg), QStringList{"Erika Muster"});
}

TEST_F(DriversDialogTest, EditDialogNewDriverHeadingOkAndSymbol) {
  // An empty name and symbol -1 open the dialog for a new driver.
  CFahrerEditDlg dlg("", -1, &ctx.shell.localization);
  auto* heading = dlg.ControlAs<ui::CHtmlTextCtrl>(1001);
  EXPECT_EQ(heading->Text(), "<h1><blue>Neuen Fahrer anlegen");
  // Control 1 is the OK button, which stays disabled while the name is empty.
  auto* ok = dlg.ControlAs<QAbstractButton>(1);
  EXPECT_FALSE(ok->isEnabled());
  dlg.ControlAs<QLineEdit>(CFahrerEditDlg::kName)->setText("Max");
  EXPECT_TRUE(ok->isEnabled());
  // The remove button is hidden while no symbol is set, that is, while the symbol is -1.
  EXPECT_TRUE(dlg.Control(CFahrerEditDlg::kRemoveSymbol)->isHidden());
  int offered = -2;
  // The chooser gets the current symbol and returns the one picked, or -1 when cancelled.
  dlg.chooseSymbol = [&](int current) {
    offered = current;
    return 7;
  };
  dlg.ControlAs<QAbstractButton>(CFahrerEditDlg::kSymbol)->click();  // the image chooses too
  EXPECT_EQ(offered, -1);
  EXPECT_EQ(dlg.Symbol(), 7);
  EXPECT_FALSE(dlg.Control(CFahrerEditDlg::kRemoveSymbol)->isHidden());
  dlg.chooseSymbol = [](int) { return -1; };  // cancelled: the symbol stays
  dlg.ControlAs<QAbstractButton>(CFahrerEditDlg::kChooseSymbol)->click();
  EXPECT_EQ(dlg.Symbol(), 7);
  // Removing the symbol sets it back to -1 and hides the remove button again.
  dlg.ControlAs<QAbstractButton>(CFahrerEditDlg::kRemoveSymbol)->click();
  EXPECT_EQ(dlg.Symbol(), -1);
  EXPECT_TRUE(dlg.Control(CFahrerEditDlg::kRemoveSymbol)->isHidden());
}

TEST_F(DriversDialogTest, EditDialogOfANamedDriverKeepsItsHeading) {
  CFahrerEditDlg dlg("Erika", 19, &ctx.shell.localization);
  EXPECT_EQ(dlg.ControlAs<ui::CHtmlTextCtrl>(1001)->Text(), "<h1><blue>Fahrer bearbeiten");
  EXPECT_TRUE(dlg.ControlAs<QAbstractButton>(1)->isEnabled());
  // Clearing the name disables OK again.
  dlg.ControlAs<QLineEdit>(CFahrerEditDlg::kName)->clear();
  EXPECT_FALSE(dlg.ControlAs<QAbstractButton>(1)->isEnabled());
}

}  // namespace
}  // namespace odolux::test

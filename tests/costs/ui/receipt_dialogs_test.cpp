// The fuel and cost views with the receipt dialog, and the cost group dialogs, on the offscreen
// platform: what the user types lands in the file and in both views.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "costs/CostMessages.h"
#include "costs/ui/CEreignisDlg.h"
#include "costs/ui/CGruppeEditDlg.h"
#include "costs/ui/CGruppenDlg.h"
#include "costs/ui/CKostenDlg.h"
#include "data/CEreignis.h"
#include "data/CGruppen.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

class ReceiptDialogsTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    // Remembers the id of the fuel group, looked up through the localization, for the checks on
    // stored group ids.
    Create(false);
    fuel = ctx.document.groups.FuelGroupId(ctx.shell.localization);
  }

  // Returns 0 when no group has exactly that name, which the delete test uses to tell that a group
  // is gone.
  std::uint32_t GroupNamed(const std::string& name) const {
    for (const CGruppenItem& g : ctx.document.groups.Items()) {
      if (g.name == name) return g.id;
    }
    return 0;
  }

  static void Type(ui::CEreignisDlg& dialog, int id, const QString& text) {
    if (auto* edit = dialog.findChild<QLineEdit*>(QString::number(id))) {
      edit->setText(text);
      // editingFinished is emitted by hand because setText alone does not send it, and the dialog
      // must react to a finished entry.
      emit edit->editingFinished();
    } else if (auto* combo = dialog.findChild<QComboBox*>(QString::number(id))) {
      combo->setEditText(text);
    } else {
      ADD_FAILURE() << "no field " << id;
    }
  }

  // The receipt dialog as the views open it, filled by `fill` and confirmed with OK.
  ui::CKostenDlg* View(ui::CMainFrame& frame, std::function<void(ui::CEreignisDlg&)> fill) {
    auto* view = dynamic_cast<ui::CKostenDlg*>(frame.CurrentView());
    if (!view) return nullptr;
    // Swaps the view's editor for one that builds the dialog without showing it, lets fill type
    // into it and calls OnOk directly. Only an accepted dialog copies its form values into the
    // receipt.
    view->editor = [this, fill](CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                                HomeChargingChoice&) {
      ui::CEreignisDlg dialog(ctx, receipt, fuelEntry, tripsOfDay);
      fill(dialog);
      dialog.OnOk();
      if (dialog.result() != QDialog::Accepted) return false;
      receipt.Fields() = dialog.Form().Values().Fields();
      return true;
    };
    return view;
  }

  std::uint32_t fuel = 0;
};

TEST_F(ReceiptDialogsTest, AFuelReceiptTypedIntoTheDialogLandsInTheFileAndInBothViews) {
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowFuel);
  QString header;
  ui::CKostenDlg* view = View(frame, [&](ui::CEreignisDlg& d) {
    auto* link = d.findChild<ui::CHtmlTextCtrl*>("1084");
    ASSERT_NE(link, nullptr);
    header = link->Text();
    Type(d, ui::CEreignisDlg::kDate, "12.03.2026");
    Type(d, ui::CEreignisDlg::kTown, "Köln");
    Type(d, ui::CEreignisDlg::kGross, "80,58");
    Type(d, ui::CEreignisDlg::kQuantity, "44,28");
    // Typed with a comma for decimals and dots for thousands: 80,58 is stored as 8058, 44,28 as
    // 4428 and 12.345,6 as 123456.
    Type(d, ui::CEreignisDlg::kOdometer, "12.345,6");
  });
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Rows().RowCount(), 0);
  // The new-receipt command runs the replaced editor, so the filled dialog is confirmed and the
  // receipt written before the file is read back.
  view->HandleCommand(ui::receipt_command::kNew);
  EXPECT_EQ(header, QString::fromUtf8("<h1>Tankbeleg eingeben"));

  CEreignisArray stored;
  stored.Load(ctx.files.LogbookFile);
  ASSERT_EQ(stored.Count(), 1);
  const CEreignisItem& r = stored.Items()[0];
  EXPECT_EQ(static_cast<std::uint32_t>(r.groupId), fuel);
  EXPECT_EQ(r.date, (Date{12, 3, 2026}));
  EXPECT_EQ(r.amountGross, 8058);
  EXPECT_EQ(r.quantity, 4428);
  EXPECT_EQ(r.odometer, 123456);
  EXPECT_EQ(r.place, "Köln");

  ASSERT_EQ(view->List()->Model().rowCount(), 1);
  // The price per litre is 80,58 / 44,28 ≈ 1,8198, shown as 1,81.
  EXPECT_EQ(view->List()->Model().Cell(0, 6), QString::fromUtf8("44,28 L\n<gray>1,81 EUR/L"));
  EXPECT_EQ(view->SumLine()->Model().Cell(0, 5), QString::fromUtf8("<b>80,58"));
  // The cost view lists the same receipt under the name of the fuel group.
  frame.OnCommand(command::kShowCosts);
  auto* costs = dynamic_cast<ui::CKostenDlg*>(frame.CurrentView());
  ASSERT_NE(costs, nullptr);
  ASSERT_EQ(costs->List()->Model().rowCount(), 1);
  EXPECT_EQ(costs->List()->Model().Cell(0, 1), QString::fromUtf8("Tanken"));
  for (auto* label : costs->findChildren<ui::CHtmlTextCtrl*>()) {
    EXPECT_FALSE(label->Text().contains(QString::fromUtf8("folgt in Kürze")));
  }
}

TEST_F(ReceiptDialogsTest, AFixedCostGroupHidesPlaceAndOdometerAndARepeatNeedsACount) {
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.date = {1, 1, 2026};
  ui::CEreignisDlg dialog(ctx, receipt, false, true);
  dialog.Form().ChooseGroup(GroupNamed("Versicherung"));
  dialog.Form().ChooseRepetition(12);
  // ShowValues applies the chosen group and repetition to the widgets, and the checks on hidden
  // and shown fields depend on it.
  dialog.ShowValues();
  for (int id : {ui::CEreignisDlg::kOdometer, ui::CEreignisDlg::kTown, ui::CEreignisDlg::kStreet}) {
    EXPECT_TRUE(dialog.findChild<QWidget*>(QString::number(id))->isHidden()) << id;
  }
  EXPECT_FALSE(dialog.findChild<QWidget*>(QString::number(ui::CEreignisDlg::kCount))->isHidden());
  // OK with a repetition but no count is refused with its message. After a count of 3 is typed, OK
  // is accepted.
  dialog.OnOk();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kNoRepeatCount});
  Type(dialog, ui::CEreignisDlg::kCount, "3");
  dialog.OnOk();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Form().Values().occurrences, 3);
}

TEST_F(ReceiptDialogsTest, DeletingAStandardGroupWithAUserGroupKeepsTheStandardGroup) {
  CGruppen own(ctx.files.LogbookFile);
  own.name = "Vignette";
  ASSERT_TRUE(own.Append(true));
  ctx.document.groups.Add(own);
  // A stub that declines every edit, given to the dialog in place of real group editing.
  struct NoEdit : CostGroupDialogs {
    bool EditGroup(CGruppen&) override { return false; }
  } dialogs;
  ui::CGruppenDlg dialog(ctx, dialogs);
  const int before = dialog.List()->Model().rowCount();
  for (int row = 0; row < before; ++row) {
    const QString name = dialog.List()->Model().Cell(row, 0);
    // One standard group and one user group are selected together.
    if (name == "Strafzettel" || name == "Vignette") {
      dialog.List()->selectionModel()->select(dialog.List()->Model().index(row, 0),
                                              QItemSelectionModel::Select);
    }
  }
  dialog.OnDelete();
  // The dialog asks once, then reports that standard groups are kept. Only the user group is
  // removed, so exactly one row goes.
  EXPECT_EQ(ui.ShownIds(), (std::vector<int>{msg::kAskDeleteGroups, msg::kStandardGroupsKept}));
  EXPECT_EQ(dialog.List()->Model().rowCount(), before - 1);
  EXPECT_NE(GroupNamed("Strafzettel"), 0u);
  EXPECT_EQ(GroupNamed("Vignette"), 0u);
}

TEST_F(ReceiptDialogsTest, TheGroupEditDialogOffersOkOnlyWithAName) {
  CGruppen group(ctx.files.LogbookFile);
  ui::CGruppeEditDlg dialog(group, ctx.shell.localization, ',');
  auto* ok = dialog.findChild<QPushButton*>("1");
  ASSERT_NE(ok, nullptr);
  // A fresh group has an empty name, so OK starts disabled.
  EXPECT_FALSE(ok->isEnabled());
  auto* name = dialog.findChild<QLineEdit*>(QString::number(ui::CGruppeEditDlg::kName));
  name->setText("Maut");
  EXPECT_TRUE(ok->isEnabled());
  // "7,00 %" is read as a rate in hundredths, 700. The symbol is set directly, and CopyTo writes
  // all three values into the group.
  dialog.findChild<QLineEdit*>(QString::number(ui::CGruppeEditDlg::kRate))->setText("7,00 %");
  dialog.SetSymbol(5);
  dialog.CopyTo(group);
  EXPECT_EQ(group.name, "Maut");
  EXPECT_EQ(group.vatRate, 700);
  EXPECT_EQ(group.symbol, 5);
  // Clearing the name disables OK again, so OK follows the text and does not stay enabled once
  // set.
  name->clear();
  EXPECT_FALSE(ok->isEnabled());
}

}  // namespace
}  // namespace odolux

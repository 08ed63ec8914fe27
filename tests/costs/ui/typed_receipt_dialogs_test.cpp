// The receipt dialog and the cost group dialogs as a person uses them: fields typed in screen
// order with Tab, groups and repetitions chosen from their popup menus, OK clicked; the record is
// then read back from the file.
#include <gtest/gtest.h>

#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "common/CommandIds.h"
#include "common/LiteralMarkup.h"
#include "costs/CostMessages.h"
#include "costs/HomeCharging.h"
#include "costs/ui/CEreignisDlg.h"
#include "costs/ui/CGruppeEditDlg.h"
#include "costs/ui/CGruppenDlg.h"
#include "costs/ui/CKostenDlg.h"
#include "data/CEreignis.h"
#include "data/CGruppen.h"
#include "data/OptionTable.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ListCellMarkup.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

using test::ClickButton;
using test::ClickInto;
using test::ClickLink;
using test::ControlOf;
using test::HasFocus;
using test::PressTab;
using test::TypeInto;
using D = ui::CEreignisDlg;

struct Step {
  int id;
  const char* text;  // nullptr: the field is passed with Tab, nothing typed
};

// Types the steps in order: each one is reached with Tab from the one before.
void TypeSteps(QDialog& dialog, std::initializer_list<Step> steps) {
  for (const Step& s : steps) {
    PressTab();
    ASSERT_TRUE(HasFocus(dialog, s.id)) << "Tab from the field before " << s.id;
    if (s.text) TypeInto(dialog, s.id, QString::fromUtf8(s.text));
  }
}

class TypedReceiptDialogsTest : public test::LogbookFixture {
 protected:
  void SetUp() override { ASSERT_FALSE(Create(false).empty()); }

  std::uint32_t GroupNamed(const std::string& name) const {
    for (const CGruppenItem& g : ctx.document.groups.Items()) {
      if (g.name == name) return g.id;
    }
    return 0;
  }

  // The receipt as the file holds it (read anew through the record class).
  ReceiptFields StoredReceipt(std::uint32_t id) {
    CEreignis receipt(ctx.files.LogbookFile);
    EXPECT_TRUE(receipt.ReadById(id)) << id;
    return receipt.Fields();
  }
  CostGroupFields StoredGroup(std::uint32_t id) {
    CGruppen group(ctx.files.LogbookFile);
    EXPECT_TRUE(group.ReadById(id)) << id;
    return group.Fields();
  }

  std::uint32_t OnlyReceiptId() const {
    if (ctx.document.receipts.Items().size() != 1) return 0;
    return ctx.document.receipts.Items()[0].id;
  }

  ui::CKostenDlg* ShowView(ui::CMainFrame& frame, int command) {
    frame.OnCommand(command);
    return dynamic_cast<ui::CKostenDlg*>(frame.CurrentView());
  }
};

TEST_F(TypedReceiptDialogsTest, AFuelReceiptTypedFieldByFieldIsStoredAsTyped) {
  ui::CMainFrame frame(ctx);
  ui::CKostenDlg* view = ShowView(frame, command::kShowFuel);
  ASSERT_NE(view, nullptr);
  bool typed = false;
  test::WhenDialogOpens([&](QDialog& d) {
    ASSERT_TRUE(HasFocus(d, D::kDate));
    TypeInto(d, D::kDate, "12.03.2026");
    TypeSteps(d, {{D::kOdometer, "12.345,6"},
                  {D::kTown, "Köln"},
                  {D::kStreet, "Ringstraße 5"},
                  {D::kGross, "80,58"},
                  {D::kRate, nullptr},
                  {D::kVatAmount, nullptr},
                  {D::kNet, nullptr},
                  {D::kQuantity, "44,28"},
                  {D::kNote, "Voll getankt"},
                  {D::kNumber, "17"}});
    // Litres are not charged at home.
    EXPECT_TRUE(ControlOf(d, D::kHomeCharging)->isHidden());
    typed = true;
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kNew);
  ASSERT_TRUE(typed);
  ASSERT_NE(OnlyReceiptId(), 0u);
  const ReceiptFields r = StoredReceipt(OnlyReceiptId());
  EXPECT_EQ(static_cast<std::uint32_t>(r.groupId),
            ctx.document.groups.FuelGroupId(ctx.shell.localization));
  EXPECT_EQ(r.date, (Date{12, 3, 2026}));
  EXPECT_EQ(r.odometer, 123456);
  EXPECT_EQ(r.place, "Köln");
  EXPECT_EQ(r.street, "Ringstraße 5");
  EXPECT_EQ(r.amountGross, 8058);
  EXPECT_EQ(r.vatRate, 1900);
  EXPECT_EQ(r.quantity, 4428);
  EXPECT_EQ(r.note, "Voll getankt");
  EXPECT_EQ(r.receiptNumber, "17");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TypedReceiptDialogsTest, ARepeatingCostTypedWithGroupAndRepetitionMenusIsStoredAsTyped) {
  ui::CMainFrame frame(ctx);
  ui::CKostenDlg* view = ShowView(frame, command::kShowCosts);
  ASSERT_NE(view, nullptr);
  bool typed = false;
  test::WhenDialogOpens([&](QDialog& d) {
    test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Werkstatt"); });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(D::kGroupLink)));
    ClickInto(ControlOf(d, D::kDate));
    test::TypeHere("01.02.2026");
    TypeSteps(d, {{D::kOdometer, "20.000"},
                  {D::kTown, "Bonn"},
                  {D::kStreet, "Am Hof 2"},
                  {D::kGross, "250,00"},
                  {D::kRate, "7"},
                  {D::kVatAmount, nullptr},
                  {D::kNet, nullptr},
                  {D::kNote, "Stellplatz"}});
    test::PressKey(Qt::Key_Return);  // a second line of the note
    test::TypeHere("Tiefgarage");
    TypeSteps(d, {{D::kNumber, "18"}});
    test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Monatliche Kosten"); });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(D::kRepetition)));
    // Choosing a repetition puts the cursor into the count.
    ASSERT_TRUE(HasFocus(d, D::kCount));
    TypeInto(d, D::kCount, "12");
    typed = true;
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kNew);
  ASSERT_TRUE(typed);
  ASSERT_NE(OnlyReceiptId(), 0u);
  const ReceiptFields r = StoredReceipt(OnlyReceiptId());
  EXPECT_EQ(static_cast<std::uint32_t>(r.groupId), GroupNamed("Werkstatt"));
  EXPECT_EQ(r.date, (Date{1, 2, 2026}));
  EXPECT_EQ(r.odometer, 200000);
  EXPECT_EQ(r.place, "Bonn");
  EXPECT_EQ(r.street, "Am Hof 2");
  EXPECT_EQ(r.amountGross, 25000);
  EXPECT_EQ(r.vatRate, 700);
  EXPECT_EQ(r.note, "Stellplatz\nTiefgarage");
  EXPECT_EQ(r.receiptNumber, "18");
  EXPECT_EQ(r.repeatMonths, 1);
  EXPECT_EQ(r.occurrences, 12);
  EXPECT_TRUE(ui.shown.empty());
}

// In a logbook of an electric car a fuel receipt is marked as charged at home with the space bar
// and the meter reading typed; opened again and confirmed unchanged it leaves the file as it was;
// a click on the mark removes it, and the receipt stays as it was.
TEST_F(TypedReceiptDialogsTest, AChargeAtHomeIsMarkedWithItsMeterReadingAndUnmarkedAgain) {
  ctx.options.SetNumber(OptionKey::kDriveType, 1);  // kWh
  ui::CMainFrame frame(ctx);
  ui::CKostenDlg* view = ShowView(frame, command::kShowFuel);
  ASSERT_NE(view, nullptr);
  bool typed = false;
  test::WhenDialogOpens([&](QDialog& d) {
    TypeInto(d, D::kDate, "05.01.2026");
    TypeSteps(d, {{D::kOdometer, nullptr},
                  {D::kTown, "Köln"},
                  {D::kStreet, nullptr},
                  {D::kGross, "8,69"},
                  {D::kRate, nullptr},
                  {D::kVatAmount, nullptr},
                  {D::kNet, nullptr},
                  {D::kQuantity, "25,55"},
                  {D::kHomeCharging, nullptr}});
    // The meter waits until the mark is set.
    ASSERT_FALSE(ControlOf(d, D::kChargingMeter)->isEnabled());
    test::PressKey(Qt::Key_Space);
    TypeSteps(d, {{D::kChargingMeter, "12.345,6"}, {D::kNote, nullptr}});
    typed = true;
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kNew);
  ASSERT_TRUE(typed);
  const std::uint32_t id = OnlyReceiptId();
  ASSERT_NE(id, 0u);
  const ReceiptFields stored = StoredReceipt(id);
  EXPECT_EQ(stored.quantity, 2555);
  std::vector<HomeChargingMark> marks = LoadHomeChargingMarks(ctx.files.LogbookFile);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].receiptId, id);
  EXPECT_EQ(marks[0].meterReading, 1234560);

  // Opened and confirmed as it is: nothing is written.
  const std::vector<std::uint8_t> before = FileBytes();
  ASSERT_EQ(view->List()->Model().rowCount(), 1);
  view->List()->SelectRow(0);
  test::WhenDialogOpens([](QDialog& d) {
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(ControlOf(d, D::kHomeCharging))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(ControlOf(d, D::kChargingMeter))->text(), "12.345,60");
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kEdit);
  EXPECT_EQ(FileBytes(), before);

  // A click on the mark takes it off; the receipt keeps every field.
  view->List()->SelectRow(0);
  test::WhenDialogOpens([](QDialog& d) {
    QWidget* mark = ControlOf(d, D::kHomeCharging);
    QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(8, mark->height() / 2));
    EXPECT_FALSE(ControlOf(d, D::kChargingMeter)->isEnabled());
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kEdit);
  EXPECT_TRUE(LoadHomeChargingMarks(ctx.files.LogbookFile).empty());
  EXPECT_EQ(StoredReceipt(id), stored);

  // Moved into another group in the cost view, the receipt is no longer charged at home.
  ASSERT_TRUE(MarkHomeCharging(ctx.files.LogbookFile, id, 1234560));
  ui::CKostenDlg* costs = ShowView(frame, command::kShowCosts);
  ASSERT_NE(costs, nullptr);
  ASSERT_EQ(costs->List()->Model().rowCount(), 1);
  costs->List()->SelectRow(0);
  test::WhenDialogOpens([](QDialog& d) {
    ASSERT_TRUE(ControlOf(d, D::kHomeCharging)->isVisible());
    test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Werkstatt"); });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(D::kGroupLink)));
    EXPECT_FALSE(ControlOf(d, D::kHomeCharging)->isVisible());
    ClickButton(d, 1);
  });
  costs->HandleCommand(ui::receipt_command::kEdit);
  EXPECT_EQ(StoredReceipt(id).groupId, static_cast<int>(GroupNamed("Werkstatt")));
  EXPECT_TRUE(LoadHomeChargingMarks(ctx.files.LogbookFile).empty());
  EXPECT_TRUE(ui.shown.empty());
}

// A repetition whose last occurrence would lie after the calendar's last day is refused with its
// message and the cursor in the count; from 01.02.2026 monthly, 899 occurrences reach December
// 2100 and are taken.
TEST_F(TypedReceiptDialogsTest, ARepetitionPastTheCalendarsLastYearIsRefused) {
  ui::CMainFrame frame(ctx);
  ui::CKostenDlg* view = ShowView(frame, command::kShowCosts);
  ASSERT_NE(view, nullptr);
  bool refused = false;
  test::WhenDialogOpens([&](QDialog& d) {
    test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Versicherung"); });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(D::kGroupLink)));
    ClickInto(ControlOf(d, D::kDate));
    test::TypeHere("01.02.2026");
    ClickInto(ControlOf(d, D::kGross));
    test::TypeHere("50,00");
    test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Monatliche Kosten"); });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(D::kRepetition)));
    TypeInto(d, D::kCount, "900");
    ClickButton(d, 1);
    refused = d.isVisible() && HasFocus(d, D::kCount);
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kRepeatPastCalendar});
    TypeInto(d, D::kCount, "899");
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kNew);
  EXPECT_TRUE(refused);
  ASSERT_NE(OnlyReceiptId(), 0u);
  EXPECT_EQ(StoredReceipt(OnlyReceiptId()).occurrences, 899);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kRepeatPastCalendar});
}

TEST_F(TypedReceiptDialogsTest, AStoredReceiptChangedByTypingKeepsEveryOtherField) {
  // A receipt entered before, opened from the cost view: only the amount is typed over.
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.groupId = static_cast<int>(GroupNamed("Parken"));
  receipt.date = {3, 4, 2026};
  receipt.odometer = 55555;
  receipt.place = "Aachen";
  receipt.street = "Dom 1";
  receipt.amountGross = 1234;
  receipt.vatRate = 1900;
  receipt.note = "Parkhaus";
  receipt.receiptNumber = "5";
  ASSERT_TRUE(receipt.Append(true));
  ctx.document.receipts.Rebuild();
  ui::CMainFrame frame(ctx);
  ui::CKostenDlg* view = ShowView(frame, command::kShowCosts);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->List()->Model().rowCount(), 1);
  view->List()->SelectRow(0);
  test::WhenDialogOpens([](QDialog& d) {
    // With a place set the cursor waits in the amount.
    ASSERT_TRUE(HasFocus(d, D::kGross));
    TypeInto(d, D::kGross, "15,00");
    ClickButton(d, 1);
  });
  view->HandleCommand(ui::receipt_command::kEdit);
  ReceiptFields expected = receipt.Fields();
  expected.amountGross = 1500;
  EXPECT_EQ(StoredReceipt(receipt.Id()), expected);
}

TEST_F(TypedReceiptDialogsTest, AGroupTypedIntoTheGroupDialogIsStoredAndListedLiterally) {
  // A name that looks like list markup: the list shows it as typed, not as a separator line.
  const std::string name = "<line>Maut & Vignette";
  bool typed = false;
  std::uint32_t id = 0;
  test::WhenDialogOpens([&](QDialog& groups) {
    test::WhenDialogOpens([&](QDialog& d) {
      using G = ui::CGruppeEditDlg;
      ASSERT_TRUE(HasFocus(d, G::kName));
      TypeInto(d, G::kName, QString::fromStdString(name));
      TypeSteps(d, {{G::kNote, "Brenner"}, {G::kRate, "7,5"}, {G::kDeductible, nullptr}});
      test::PressKey(Qt::Key_Space);
      TypeSteps(d, {{G::kFixedCosts, nullptr}});
      test::PressKey(Qt::Key_Space);
      typed = true;
      ClickButton(d, 1);
    });
    ClickButton(groups, ui::CGruppenDlg::kNew);
    ui::CListBase* list = qobject_cast<ui::CGruppenDlg*>(&groups)->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SelectedRows().size(), 1);
    const int row = list->SelectedRows().front();
    id = static_cast<std::uint32_t>(list->Model().ItemData(row));
    std::string cell = list->Model().Cell(row, 0).toStdString();
    EXPECT_EQ(toolkit::TakeRowMarker(cell), toolkit::RowKind::kNormal);
    EXPECT_EQ(WithoutLiteralMarks(toolkit::ParseListCell(cell).text), name);
    ClickButton(groups, 1);
  });
  ui::RunCostGroupsDialog(nullptr, ctx);
  ASSERT_TRUE(typed);
  ASSERT_NE(id, 0u);
  const CostGroupFields g = StoredGroup(id);
  EXPECT_EQ(g.name, name);
  EXPECT_EQ(g.standardNote, "Brenner");
  EXPECT_EQ(g.vatRate, 750);
  EXPECT_TRUE(g.taxDeductible);
  EXPECT_TRUE(g.fixedCosts);
}

TEST_F(TypedReceiptDialogsTest, AGroupRenamedByTypingKeepsItsOtherFields) {
  const std::uint32_t id = GroupNamed("Werkstatt");
  ASSERT_NE(id, 0u);
  const CostGroupFields old = StoredGroup(id);
  test::WhenDialogOpens([&](QDialog& groups) {
    ui::CListBase* list = qobject_cast<ui::CGruppenDlg*>(&groups)->List();
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->Model().rowCount(); ++row) {
      if (static_cast<std::uint32_t>(list->Model().ItemData(row)) == id) list->SelectRow(row);
    }
    test::WhenDialogOpens([](QDialog& d) {
      ASSERT_TRUE(HasFocus(d, ui::CGruppeEditDlg::kName));
      test::PressKey(Qt::Key_End);
      test::TypeHere(" Müller");
      ClickButton(d, 1);
    });
    ClickButton(groups, ui::CGruppenDlg::kEdit);
    ClickButton(groups, 1);
  });
  ui::RunCostGroupsDialog(nullptr, ctx);
  CostGroupFields expected = old;
  expected.name = "Werkstatt Müller";
  EXPECT_EQ(StoredGroup(id), expected);
}

}  // namespace
}  // namespace odolux

// The driver dialogs as a person uses them (the name typed, the symbol chosen with the mouse, OK
// clicked, the driver read back from the file), and every driver of a generated logbook opened
// and confirmed unchanged, which leaves the file as it was.
#include <gtest/gtest.h>

#include "data/CFahrer.h"
#include "data/ui/CFahrerDlg.h"
#include "data/ui/CFahrerEditDlg.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::test {
namespace {

using ui::CFahrerDlg;
using ui::CFahrerEditDlg;

// Finds the list by its object name, the decimal text of CFahrerDlg::kList; findChild gives null
// when no child matches, which the round trip asserts against.
ui::CListBase* DriverList(QDialog& dialog) {
  return dialog.findChild<ui::CListBase*>(QString::number(CFahrerDlg::kList));
}

class TypedDriverDialogsTest : public LogbookFixture {
 protected:
  void SetUp() override { ASSERT_FALSE(Create(true).empty()); }
  // Reads the driver back through a fresh CFahrer on the logbook file, so the test sees what was
  // written rather than what the dialog holds; a failed read names the id and still returns the
  // fields.
  DriverFields StoredDriver(std::uint32_t id) {
    CFahrer driver(ctx.files.LogbookFile);
    EXPECT_TRUE(driver.ReadById(id)) << id;
    return driver.Fields();
  }
};

TEST_F(TypedDriverDialogsTest, ANewDriverTypedWithASymbolChosenIsStoredAsTyped) {
  std::uint32_t id = 0;
  // Each handler is registered before the click or call that opens its dialog; the inner ones
  // handle the edit dialog and the symbol chooser that open from inside it.
  WhenDialogOpens([&](QDialog& drivers) {
    WhenDialogOpens([&](QDialog& d) {
      ASSERT_TRUE(HasFocus(d, CFahrerEditDlg::kName));
      TypeInto(d, CFahrerEditDlg::kName, QString::fromUtf8("Jürgen <b>Groß</b>"));
      // Symbol 5 chosen here is what the stored driver must carry.
      WhenDialogOpens([](QDialog& chooser) { ChooseSymbol(chooser, 5); });
      ClickButton(d, CFahrerEditDlg::kChooseSymbol);
      // The chooser gave the focus back: the name is still what was typed.
      EXPECT_EQ(d.findChild<QLineEdit*>(QString::number(CFahrerEditDlg::kName))->text(),
                QString::fromUtf8("Jürgen <b>Groß</b>"));
      ClickButton(d, 1);
    });
    ClickButton(drivers, CFahrerDlg::kNew);
    // The new driver is expected selected in row 1, and that row's item data is its id, read back
    // after the dialog closes.
    ASSERT_EQ(DriverList(drivers)->SelectedRows(), QList<int>{1});
    id = static_cast<std::uint32_t>(DriverList(drivers)->Model().ItemData(1));
    ClickButton(drivers, 1);
  });
  ui::RunDriversDialog(nullptr, ctx);
  // id stays 0 if the handler never reached the list, so the read is not attempted.
  ASSERT_NE(id, 0u);
  const DriverFields d = StoredDriver(id);
  EXPECT_EQ(d.name, "Jürgen <b>Groß</b>");
  EXPECT_EQ(d.symbol, 5);
}

TEST_F(TypedDriverDialogsTest, ADriverRenamedByTypingKeepsItsIdAndSymbol) {
  // Row 0 of the dialog's list is taken to be the driver at position 0 of the document, whose id
  // is read before any change.
  const std::uint32_t id = ctx.document.drivers.IdAt(0);
  WhenDialogOpens([&](QDialog& drivers) {
    DriverList(drivers)->SelectRow(0);
    WhenDialogOpens([](QDialog& d) {
      ASSERT_TRUE(HasFocus(d, CFahrerEditDlg::kName));
      TypeInto(d, CFahrerEditDlg::kName, "Erika Mustermann");
      // Return confirms the dialog as its default button does.
      test::PressKey(Qt::Key_Return);
    });
    ClickButton(drivers, CFahrerDlg::kEdit);
    ClickButton(drivers, 1);
  });
  ui::RunDriversDialog(nullptr, ctx);
  const DriverFields d = StoredDriver(id);
  EXPECT_EQ(d.name, "Erika Mustermann");
  // Only the name was typed, so the symbol stays the default one.
  EXPECT_EQ(d.symbol, CFahrer::kDefaultSymbol);
}

class DriverDialogsRoundTrip : public GeneratedLogbookTest {};

TEST_P(DriverDialogsRoundTrip, EveryDriverConfirmedUnchangedLeavesTheFileAsItWas) {
  const int count = ctx.document.drivers.Count();
  ASSERT_GE(count, 3);
  int opened = 0;
  WhenDialogOpens([&](QDialog& drivers) {
    ui::CListBase* list = DriverList(drivers);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Model().rowCount(), count);
    for (int row = 0; row < count; ++row) {
      // Clearing first leaves exactly one row selected when Edit is clicked.
      list->clearSelection();
      list->SelectRow(row);
      WhenDialogOpens([](QDialog& d) { ClickButton(d, 1); });
      ClickButton(drivers, CFahrerDlg::kEdit);
      // Checked after each driver, so a failure names the first driver whose confirmation changed
      // the file.
      ASSERT_TRUE(Unchanged()) << "driver " << list->Model().Cell(row, 0).toStdString();
      ++opened;
    }
    ClickButton(drivers, 1);
  });
  ui::RunDriversDialog(nullptr, ctx);
  EXPECT_EQ(opened, count);
  EXPECT_TRUE(ui.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, DriverDialogsRoundTrip, ::testing::ValuesIn(kLogbookModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odolux::test

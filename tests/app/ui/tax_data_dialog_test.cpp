// The tax data dialog used as a person uses it: clicks into the fields, typed keys, the real OK
// button; the values are read back from the logbook file. A wrong value keeps the dialog open
// with the cursor in its field, and confirming the dialog unchanged writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/ui/COptionStammDlg.h"
#include "app/ui/CSteuerdatenDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux {
namespace {

class TaxDataDialogTest : public test::LogbookFixture {
 protected:
  // Shown and active, so that clicks put the focus into its fields.
  void ShowActive(QWidget& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  void TypeInto(ui::CSteuerdatenDlg& dialog, int id, const char* text) {
    QLineEdit* field = dialog.Field(id);
    ASSERT_NE(field, nullptr) << id;
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field) << id;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
  void PressOk(QWidget& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->text() == "OK") {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "no OK button";
  }
};

TEST_F(TaxDataDialogTest, TypedValuesAreStoredAndReadBackFromTheFile) {
  const std::string path = Create(false);
  {
    ui::CSteuerdatenDlg dialog(ctx);
    ShowActive(dialog);
    TypeInto(dialog, TaxField::kListPrice, "45.370");
    TypeInto(dialog, TaxField::kAcquired, "1.8.2025");
    dialog.Choice(TaxField::kDrive)->setCurrentIndex(static_cast<int>(TaxDrive::kPlugInHybrid));
    TypeInto(dialog, TaxField::kCo2, "38");
    TypeInto(dialog, TaxField::kElectricRange, "82");
    TypeInto(dialog, TaxField::kCommuteKm, "20");
    dialog.Choice(TaxField::kUser)->setCurrentIndex(1);
    TypeInto(dialog, TaxField::kMonths, "11");
    TypeInto(dialog, TaxField::kChargingPrice, "0,31");
    PressOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ui.ShownIds().empty());
  }
  ASSERT_TRUE(ctx.document.Open(path, false));
  const VehicleTaxData d = ReadVehicleTaxData(ctx.options);
  EXPECT_EQ(d.listPriceCents, 4537000);
  EXPECT_EQ(d.acquired, (Date{1, 8, 2025}));
  EXPECT_EQ(d.drive, TaxDrive::kPlugInHybrid);
  EXPECT_EQ(d.co2, 38);
  EXPECT_EQ(d.electricRangeKm, 82);
  EXPECT_EQ(d.commuteKm, 20);
  EXPECT_EQ(d.user, TaxUserKind::kSelfEmployed);
  EXPECT_EQ(d.privateMonths, 11);
  EXPECT_EQ(d.chargingPricePerKwh, 3100);

  // The round trip: opened and confirmed unchanged, the file stays byte for byte as it was.
  const std::vector<std::uint8_t> before = FileBytes();
  ui::CSteuerdatenDlg again(ctx);
  ShowActive(again);
  EXPECT_EQ(again.Field(TaxField::kListPrice)->text(), "45.370,00");
  PressOk(again);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(TaxDataDialogTest, AWrongValueKeepsTheDialogOpenWithTheCursorInItsField) {
  Create(false);
  const std::vector<std::uint8_t> before = FileBytes();
  ui::CSteuerdatenDlg dialog(ctx);
  ShowActive(dialog);
  TypeInto(dialog, TaxField::kCommuteKm, "20");
  TypeInto(dialog, TaxField::kMonths, "14");
  PressOk(dialog);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kTaxMonthsInvalid});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), dialog.Field(TaxField::kMonths));
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(TaxDataDialogTest, TheLogbookOptionsOpenTheTaxDataWithTheirLink) {
  Create(false);
  ui::COptionStammDlg options(ctx);
  ShowActive(options);
  auto* link = options.findChild<ui::CHtmlTextCtrl*>("1310");
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->Text().contains("Steuerdaten"));
  bool opened = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    opened = qobject_cast<ui::CSteuerdatenDlg*>(modal) != nullptr;
    if (modal) modal->close();
  });
  const QPoint below = link->mapFromGlobal(link->LinkMenuPoint());
  QTest::mouseClick(link, Qt::LeftButton, {}, below + QPoint(3, -8));
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace odolux

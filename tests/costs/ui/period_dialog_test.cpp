/*
 * Tests the period dialog, whose two check boxes, all and range, exclude each other and whose date
 * fields follow the range box. Period() reads the boxes and fields back into a period. A double
 * click on the all box also accepts the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>

#include "costs/ui/CZeitraum2EditDlg.h"

namespace odolux::ui {
namespace {

TEST(PeriodDialog, TheBoxesActAsAPairAndUnreadableDatesKeepTheirValue) {
  const Date today{15, 3, 2026};
  // With today as 15.03.2026, the defaults preselect all and fill the fields with the first and
  // last day of that month.
  CZeitraum2EditDlg dialog(CZeitraum::DialogDefaults(today), 0, today);
  auto* all = dialog.findChild<QCheckBox*>(QString::number(CZeitraum2EditDlg::kAll));
  auto* range = dialog.findChild<QCheckBox*>(QString::number(CZeitraum2EditDlg::kRange));
  auto* from = dialog.findChild<QLineEdit*>(QString::number(CZeitraum2EditDlg::kFrom));
  auto* until = dialog.findChild<QLineEdit*>(QString::number(CZeitraum2EditDlg::kUntil));
  ASSERT_TRUE(all && range && from && until);
  EXPECT_TRUE(all->isChecked());
  EXPECT_FALSE(range->isChecked());
  EXPECT_FALSE(from->isEnabled());
  EXPECT_EQ(from->text(), QString("01.03.2026"));
  EXPECT_EQ(until->text(), QString("31.03.2026"));

  range->click();
  EXPECT_FALSE(all->isChecked());
  EXPECT_TRUE(from->isEnabled());
  // A date without a year comes back as 5.2.2026. An unreadable end keeps its last good value,
  // 31.03.2026, in Period().
  from->setText("5.2.");
  until->setText("kein Datum");
  const CZeitraum chosen = dialog.Period();
  EXPECT_FALSE(chosen.all);
  EXPECT_EQ(chosen.start, (Date{5, 2, 2026}));
  EXPECT_EQ(chosen.end, (Date{31, 3, 2026}));

  // Checking all again unchecks range, so Period() reports the whole span.
  all->click();
  EXPECT_TRUE(dialog.Period().all);
  EXPECT_FALSE(range->isChecked());
}

// A click on "Alles anzeigen" only chooses; a double click also closes the dialog with OK.
TEST(PeriodDialog, ADoubleClickOnEverythingClosesWithOk) {
  const Date today{15, 3, 2026};
  for (const bool doubleClick : {false, true}) {
    CZeitraum2EditDlg dialog(CZeitraum(false, {1, 2, 2026}, {28, 2, 2026}), 0, today);
    auto* all = dialog.findChild<QCheckBox*>(QString::number(CZeitraum2EditDlg::kAll));
    ASSERT_NE(all, nullptr);
    if (doubleClick) {
      const QPointF at(4, 4);
      // Only the double-click event is sent, with no press or release before it, so the box must
      // react to that event by itself.
      QMouseEvent press(QEvent::MouseButtonDblClick, at, all->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(all, &press);
    } else {
      all->click();
    }
    EXPECT_TRUE(dialog.Period().all) << doubleClick;
    EXPECT_EQ(dialog.result() == QDialog::Accepted, doubleClick);
  }
}

}  // namespace
}  // namespace odolux::ui

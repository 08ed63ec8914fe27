/*
 * These tests check CReportCtrl and the list controls by sending synthetic input events straight
 * to the widgets. The helpers deliver them with sendEvent, so each assertion sees the result at
 * once. The report tests cover keyboard selection that skips rows which can't be selected,
 * scrolling one row per wheel notch, Load turning bars into tabs, and a link click that needs both
 * press and release on the same link. The list tests check that owner-data lists ask only for the
 * cells on screen, and they cover saving and restoring column widths and numeric sorting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

void Key(QWidget& w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// A QAbstractScrollArea receives wheel input through its viewport child, found here by Qt's object
// name; 120 is one notch and a negative delta scrolls down.
void Wheel(QWidget& w, int delta) {
  QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.findChild<QWidget*>("qt_scrollarea_viewport"), &e);
}

// A release reports no buttons still held, and a press reports the left button.
void Mouse(QWidget& w, QEvent::Type type, QPoint pos) {
  QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// The two month rows (2 and 3) are the only ones the test expects to be selectable: End and Home
// skip the heading, the dotted line and the empty row.
TEST(CReportCtrl, HomeAndEndSelectTheOuterSelectableRows) {
  CReportCtrl r;
  r.resize(400, 300);
  r.AddRow("<h1>Kosten", 0);
  r.AddRow("<dotted>", 0);
  r.AddRow("Januar|12,50 EUR", 1);
  r.AddRow("Februar|8,00 EUR", 2);
  r.AddRow("", 0);
  r.RefreshLayout();
  Key(r, Qt::Key_End);
  EXPECT_EQ(r.SelectedRow(), 3);
  Key(r, Qt::Key_Home);
  EXPECT_EQ(r.SelectedRow(), 2);
  EXPECT_EQ(r.SelectedData(), 1);
  Key(r, Qt::Key_Down);
  EXPECT_EQ(r.SelectedRow(), 3);
  Key(r, Qt::Key_Down);  // no selectable row below: stays
  EXPECT_EQ(r.SelectedRow(), 3);
  // Up from row 3 reaches row 2; the second Up finds no selectable row above it and stays on row
  // 2.
  Key(r, Qt::Key_Up);
  Key(r, Qt::Key_Up);
  EXPECT_EQ(r.SelectedRow(), 2);
}

TEST(CReportCtrl, ScrollsByRowsOnlyWhenTheReportDoesNotFit) {
  CReportCtrl r;
  r.resize(300, 200);
  // The control is shown so its viewport has a real height, which decides whether the rows fit.
  r.show();
  for (int i = 0; i < 3; ++i) r.AddRow(QString("Zeile %1").arg(i), i + 1);
  r.RefreshLayout();
  EXPECT_EQ(r.LastFirstRow(), 0);
  Wheel(r, -120);
  EXPECT_EQ(r.FirstRow(), 0);

  for (int i = 3; i < 60; ++i) r.AddRow(QString("Zeile %1").arg(i), i + 1);
  r.RefreshLayout();
  EXPECT_GT(r.LastFirstRow(), 40);
  // Two notches (−240) move the first row from 0 to 2: one row per notch.
  Wheel(r, -240);
  EXPECT_EQ(r.FirstRow(), 2);
  r.SelectRow(59);
  EXPECT_EQ(r.FirstRow(), r.LastFirstRow());
  r.SelectRow(1000);  // limited to the rows
  EXPECT_EQ(r.SelectedRow(), 59);
}

TEST(CReportCtrl, LoadTurnsBarsIntoCells) {
  QTemporaryDir dir;
  QString path = dir.filePath("bericht.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Line ends are mixed on purpose: CRLF in the first two lines and LF in the last. Row 0 is
  // expected to come back without its CR.
  f.write("Monat|Liter\r\nJanuar|52,40\r\nohne\n");
  f.close();
  CReportCtrl r;
  ASSERT_TRUE(r.Load(path));
  ASSERT_EQ(r.RowCount(), 3);
  EXPECT_EQ(r.Row(0), "Monat\tLiter");
  EXPECT_EQ(r.Row(2), "ohne");
  EXPECT_FALSE(r.Load(dir.filePath("fehlt.txt")));
}

TEST(CReportCtrl, PressOnALinkAndReleaseElsewhereIsNoClick) {
  CReportCtrl r;
  r.resize(400, 200);
  r.AddRow("<link>Tankbelege anzeigen", 0);
  r.AddRow("Januar|1", 1);
  r.show();
  // Link rectangles are known only after a paint, so grab() forces one before any mouse input.
  r.viewport()->grab();  // paints: the link rectangles are recorded
  int clicks = 0;
  QObject::connect(&r, &CReportCtrl::linkClicked, [&clicks](int) { ++clicks; });
  QWidget* vp = r.viewport();
  // (25, 20) is taken to lie inside the link of row 0, the first row of the report.
  QPoint onLink(25, 15 + 5);
  Mouse(*vp, QEvent::MouseButtonPress, onLink);
  EXPECT_EQ(r.PressedLink(), 0);
  Mouse(*vp, QEvent::MouseButtonRelease, QPoint(380, 150));
  EXPECT_EQ(r.PressedLink(), -1);
  EXPECT_EQ(clicks, 0);
  Mouse(*vp, QEvent::MouseButtonPress, onLink);
  Mouse(*vp, QEvent::MouseButtonRelease, onLink);
  EXPECT_EQ(clicks, 1);
}

TEST(Lists, OwnerDataAsksOnlyForVisibleRows) {
  CNewListCtrl6 list;
  list.resize(400, 300);
  list.SetColumns({{"Datum", 120}, {"Betrag", 120, Qt::AlignRight}});
  int asked = 0;
  CListModel::OwnerData owner;
  owner.cell = [&asked](int row, int col) {
    ++asked;
    return col == 0 ? QString("Zeile %1").arg(row) : QString("<red>%1,00").arg(row);
  };
  owner.data = [](int row) { return qint64(row) * 10; };
  // 100,000 rows come from callbacks and are never stored; `asked` counts the cell requests.
  list.Model().SetOwnerData(100000, owner);
  list.show();
  list.grab();
  EXPECT_GT(asked, 0);
  EXPECT_LT(asked, 400);  // a screenful, not 100,000 rows
  asked = 0;
  list.scrollToBottom();
  list.grab();
  EXPECT_LT(asked, 400);
  // The data callback yields row × 10: 99999 × 10 = 999990.
  EXPECT_EQ(list.Model().ItemData(99999), 999990);
}

TEST(Lists, ColumnWidthsAreSavedRestoredAndRowsSortByColumn) {
  CNewListCtrl5 list;
  // The last column stretches to the view; the others keep what is saved.
  list.SetColumns({{"Gruppe", 100}, {"Betrag", 80, Qt::AlignRight}, {"Notiz", 100}});
  // The last argument is the item data that sorting is checked by (7, 8, 9).
  list.AddRow({"<b>Werkstatt", "120,00"}, 4, 7);
  list.AddRow({"Tanken", "9,50"}, 3, 8);
  list.AddRow({"Parken", "15,00"}, 6, 9);
  list.setColumnWidth(0, 140);
  QString saved = list.SaveColumnWidths();
  EXPECT_TRUE(saved.startsWith("140,80,")) << saved.toStdString();
  // 90 is applied and "x" leaves column 1 at 80. 7000 is for the stretching last column, which is
  // not checked.
  list.RestoreColumnWidths("90,x,7000");
  EXPECT_EQ(list.columnWidth(0), 90);
  EXPECT_EQ(list.columnWidth(1), 80);  // a damaged entry is ignored
  list.Model().sort(1, Qt::AscendingOrder);
  EXPECT_EQ(list.Model().ItemData(0), 8);  // 9,50 < 15,00 < 120,00: numbers as numbers
  EXPECT_EQ(list.Model().ItemData(2), 7);
  list.Model().sort(0, Qt::AscendingOrder);
  // Raw text would put "<b>Werkstatt" first, because '<' sorts before letters; "Parken" coming
  // first shows that the markup doesn't count.
  EXPECT_EQ(list.Model().Cell(0, 0), "Parken");
}

}  // namespace
}  // namespace odolux::ui

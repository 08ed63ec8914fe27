/*
 * Tests CHtmlTextCtrl's mouse handling. The fixture counts command signals and keeps the last id,
 * and mouse events are sent straight to the label. Link positions come from the layout the label
 * keeps after painting, so each test paints before clicking.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>

#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::ui {
namespace {

// On release no button is still held, so the buttons state is NoButton.
void Mouse(QWidget& w, QEvent::Type type, QPoint pos) {
  QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// For a link wrapping over several lines, aims at its last line: between the left bound and endX,
// 2 px below that line's top. Otherwise aims at the centre of the bounds.
QPoint Centre(const toolkit::LabelLink& l) {
  return QPoint((l.bounds.left + (l.multiLine ? l.endX : l.bounds.right)) / 2,
                l.multiLine ? l.lastLineTop + 2 : (l.bounds.top + l.bounds.bottom) / 2);
}

class LabelWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    label.resize(400, 60);
    QObject::connect(&label, &CHtmlTextCtrl::command, [this](int id) {
      ++notifications;
      lastId = id;
    });
  }
  // grab renders the widget off screen, which fills LastLayout.
  void Paint() { label.grab(); }  // lays the text out as a paint does
  // 1062 is the id every command signal carries.
  CHtmlTextCtrl label{nullptr, 1062};
  int notifications = 0;
  int lastId = 0;
};

// One press and release on the second link give one command with the control's id. The link index
// is read from ClickedLink, not from the signal.
TEST_F(LabelWidgetTest, ClickOnALinkNotifiesTheOwnerWithTheLinkIndex) {
  label.SetText("<h1>Fahrtenbuch  <link>Januar 2026</link> und <link>Februar</link>");
  Paint();
  const auto& links = label.LastLayout().links;
  ASSERT_EQ(links.size(), 2u);
  Mouse(label, QEvent::MouseButtonPress, Centre(links[1]));
  Mouse(label, QEvent::MouseButtonRelease, Centre(links[1]));
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(lastId, 1062);
  EXPECT_EQ(label.ClickedLink(), 1);
  EXPECT_EQ(label.HitArrow(), -1);
}

// A command needs press and release on the same link; releasing over another link or empty space
// sends none.
TEST_F(LabelWidgetTest, ReleaseOverAnotherLinkOrOutsideSendsNothing) {
  label.SetText("<link>eins</link> und <link>zwei</link>");
  Paint();
  const auto& links = label.LastLayout().links;
  ASSERT_EQ(links.size(), 2u);
  Mouse(label, QEvent::MouseButtonPress, Centre(links[0]));
  Mouse(label, QEvent::MouseButtonRelease, Centre(links[1]));
  Mouse(label, QEvent::MouseButtonPress, Centre(links[0]));
  Mouse(label, QEvent::MouseButtonRelease, QPoint(390, 50));
  EXPECT_EQ(notifications, 0);
}

TEST_F(LabelWidgetTest, TextWithoutLinksNotifiesOnAnyClick) {
  label.SetText("<b>Ohne Verweis");
  Paint();
  Mouse(label, QEvent::MouseButtonPress, QPoint(300, 40));
  Mouse(label, QEvent::MouseButtonRelease, QPoint(300, 40));
  EXPECT_EQ(notifications, 1);
}

// At x 5 the first arrow (0) is hit, and the link text starts at x 32 or later.
TEST_F(LabelWidgetTest, ArrowsReportWhichOneWasHit) {
  label.SetArrows(true);
  label.SetText("<link>März 2026</link>");
  Paint();
  Mouse(label, QEvent::MouseButtonPress, QPoint(5, 30));
  Mouse(label, QEvent::MouseButtonRelease, QPoint(5, 30));
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(label.HitArrow(), 0);
  EXPECT_GE(label.LastLayout().links.front().bounds.left, 32);  // text starts after the arrows
}

// With 5 ms repeat timings, holding arrow 1 must yield four commands within 2 s. After release, 50
// ms of events add none.
TEST_F(LabelWidgetTest, HeldArrowRepeatsUntilReleased) {
  label.SetArrows(true);
  label.SetRepeatTimings(5, 5);
  label.SetText("<link>März 2026</link>");
  Paint();
  Mouse(label, QEvent::MouseButtonPress, QPoint(30, 30));
  EXPECT_EQ(label.HitArrow(), 1);
  QElapsedTimer t;
  t.start();
  while (notifications < 4 && t.elapsed() < 2000) QApplication::processEvents();
  EXPECT_GE(notifications, 4);
  Mouse(label, QEvent::MouseButtonRelease, QPoint(30, 30));
  int after = notifications;
  t.restart();
  while (t.elapsed() < 50) QApplication::processEvents();
  EXPECT_EQ(notifications, after);
}

// Pressing a link that has a menu opens the menu 4 px below the link's bottom and notifies once.
// The release after hiding the menu adds nothing.
TEST_F(LabelWidgetTest, PressOnALinkWithAMenuOpensItBelowTheLink) {
  QMenu menu;
  menu.addAction("Dieser Monat");
  menu.addAction("Dieses Jahr");
  label.SetText("<h1>Zeitraum  <link>Januar 2026</link>");
  label.SetLinkMenus({&menu});
  label.show();
  Paint();
  const auto& link = label.LastLayout().links.at(0);
  Mouse(label, QEvent::MouseButtonPress, Centre(link));
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.pos().y(), label.mapToGlobal(QPoint(0, link.bounds.bottom + 4)).y());
  menu.hide();
  Mouse(label, QEvent::MouseButtonRelease, Centre(link));
  EXPECT_EQ(notifications, 1);  // the press told the owner which link; the release adds nothing
}

// At 120 px the text wraps to more than twice the one-line height at 1000 px, and the unwrapped
// width exceeds 200.
TEST_F(LabelWidgetTest, MeasuredHeightGrowsWithWrapping) {
  label.SetText("Ein Text, der in einem schmalen Feld auf mehrere Zeilen umbrochen wird.");
  int wide = label.MeasureHeight(1000);
  int narrow = label.MeasureHeight(120);
  EXPECT_GT(narrow, 2 * wide);
  EXPECT_GT(label.MeasureWidth(), 200);
}

}  // namespace
}  // namespace odolux::ui

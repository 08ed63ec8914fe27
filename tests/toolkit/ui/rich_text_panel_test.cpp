/*
 * These tests check CNewHtmlCtrl, the rich text panel. The fixture builds it with style 49158,
 * collects the addresses that its mail and web handlers receive and counts its clicked signals.
 * The panel is then clicked on the hot areas that its last layout recorded. Other tests cover
 * scrolling by the layout's line step only when the text doesn't fit, and Ctrl+C copying the text
 * without markup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "toolkit/ui/CNewHtmlCtrl.h"

namespace odolux::ui {
namespace {

// Press and release go to the same point, so a control that pairs them sees one whole click.
void Click(QWidget* w, QPoint pos) {
  for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// The point lies 2 px in from the top-left corner; because right and bottom are exclusive, it is
// inside any rectangle at least 3 px wide and high.
QPoint Inside(const toolkit::Rect& r) {
  return QPoint(r.left + 2, r.top + 2);
}

class RichTextPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.resize(400, 200);
    panel.SetMailHandler([this](const QString& a) { mails << a; });
    panel.SetWebHandler([this](const QString& a) { webs << a; });
    QObject::connect(&panel, &CNewHtmlCtrl::clicked, [this](int) { ++clicks; });
    panel.show();
  }
  CNewHtmlCtrl panel{nullptr, 49158};
  QStringList mails, webs;
  int clicks = 0;
};

// Three hot areas in text order are expected: the mail address (without "mailto:"), the web
// address and the button. Only the button and a click on empty space emit clicked; empty space
// reports button −1.
TEST_F(RichTextPanelTest, AddressesOpenTheirProgramsAndButtonsNotifyTheOwner) {
  panel.SetText(
      "Schreiben Sie an mailto:hilfe@example.org oder besuchen Sie www.example.org "
      "<button>Weiter</button>");
  panel.viewport()->grab();
  const auto& hot = panel.LastLayout().hotAreas;
  ASSERT_EQ(hot.size(), 3u);
  Click(panel.viewport(), Inside(hot[0].rect));
  EXPECT_EQ(mails, QStringList{"hilfe@example.org"});
  Click(panel.viewport(), Inside(hot[1].rect));
  EXPECT_EQ(webs, QStringList{"www.example.org"});
  EXPECT_EQ(clicks, 0);
  Click(panel.viewport(), Inside(hot[2].rect));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel.ClickedButton(), 2);
  Click(panel.viewport(), QPoint(390, 190));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(panel.ClickedButton(), -1);
}

TEST_F(RichTextPanelTest, TextThatFitsDoesNotScrollAndALongOneScrollsByLines) {
  panel.SetText("Kurz.");
  EXPECT_EQ(panel.ScrollRange(), 0);
  QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(panel.viewport(), &down);
  EXPECT_EQ(panel.ScrollPosition(), 0);

  QString text;
  for (int i = 0; i < 40; ++i) text += QString("Zeile %1<br>").arg(i);
  panel.SetText(text);
  ASSERT_GT(panel.ScrollRange(), 0);
  QApplication::sendEvent(panel.viewport(), &down);
  // One notch down on the long text moves the scroll position by exactly lineStep.
  EXPECT_EQ(panel.ScrollPosition(), panel.LastLayout().lineStep);
}

TEST_F(RichTextPanelTest, CtrlCCopiesThePlainText) {
  panel.SetText("<h1>Titel</h1><br>Erste Zeile<br><b>fett</b> und mailto:a@b.de");
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(&panel, &copy);
  // Tags are dropped, line breaks become single spaces and "mailto:" is removed from the address.
  EXPECT_EQ(QApplication::clipboard()->text(), "Titel Erste Zeile fett und a@b.de");
}

}  // namespace
}  // namespace odolux::ui

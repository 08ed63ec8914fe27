/*
 * These tests drive CUniBoxDlg, the message box, through its own modal loop. A zero-delay QTimer
 * callback is queued before Exec(), so it runs only once the box is open and waiting; there it
 * presses a key or clicks a button, or it just records what the box shows. The fixture gives each
 * box a MapTextSource holding the German Yes, No and countdown texts. The cases cover the return
 * code of each button, the default button of some styles, the countdown, how the panel rewrites
 * its markup, the height limit and UniMessageService filling a text with its arguments.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "common/StringIds.h"
#include "support/MapTextSource.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CNewHtmlCtrl.h"
#include "toolkit/ui/CUniBoxDlg.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {

using odolux::IDCANCEL;
using odolux::IDNO;
using odolux::IDOK;
using odolux::IDYES;

// Each test builds a fresh fixture, so text 500, added by the service test, is not seen by the
// others.
class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() {
    // The countdown text keeps "[SEKUNDEN]" as a slot; the countdown test expects the box to fill
    // it with "%d Sekunden", or with "1 Sekunde" when one second is left.
    texts.texts = {{msg::kTextYes, "Ja"},
                   {msg::kTextNo, "Nein"},
                   {msg::kTextCountdown, "Automatisch in [SEKUNDEN]"},
                   {msg::kTextOneSecond, "1 Sekunde"},
                   {msg::kTextSeconds, "%d Sekunden"}};
  }
  test::MapTextSource texts;
};

TEST_F(MessageBoxTest, EscapeReturnsCancel) {
  CUniBoxDlg dlg(nullptr, &texts);
  dlg.Setup("Wirklich löschen?", 36);
  // Exec() has not yet entered its loop when this is queued; the Escape arrives only when the
  // dialog is modal and running.
  QTimer::singleShot(0, &dlg, [&dlg] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
  });
  EXPECT_EQ(dlg.Exec(), IDCANCEL);
}

TEST_F(MessageBoxTest, ButtonsReturnTheirCodes) {
  struct {
    unsigned style;
    int button;
    int result;
  } cases[] = {
      {36, 0, IDYES}, {36, 1, IDNO}, {33, 1, IDCANCEL}, {64, 0, IDOK}, {0x23, 2, IDCANCEL}};
  for (const auto& c : cases) {
    CUniBoxDlg dlg(nullptr, &texts);
    dlg.Setup("Frage", c.style);
    // The index is checked before the callback uses it, because the callback clicks
    // Buttons()[c.button] with no check of its own.
    ASSERT_GT(dlg.Buttons().size(), c.button);
    // `c` is captured by reference; this is sound because Exec() returns before the loop moves to
    // the next case.
    QTimer::singleShot(0, &dlg, [&dlg, &c] { dlg.Buttons()[c.button]->click(); });
    EXPECT_EQ(dlg.Exec(), c.result) << c.style;
  }
}

// No fixture text is "Abbrechen", yet the second button is expected to carry that caption and to
// be the default.
TEST_F(MessageBoxTest, Styles289And305DefaultToCancel) {
  for (unsigned style : {289u, 305u}) {
    CUniBoxDlg dlg(nullptr, &texts);
    dlg.Setup("Daten werden gelöscht.", style);
    ASSERT_EQ(dlg.Buttons().size(), 2);
    CNewButtonCtrl2* def = dlg.DefaultButton();
    EXPECT_EQ(def->text(), "Abbrechen");
    EXPECT_TRUE(def->isDefault());
    EXPECT_FALSE(dlg.Buttons()[0]->isDefault());
    // Return presses the default button.
    QTimer::singleShot(0, &dlg, [&dlg] {
      QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(&dlg, &ret);
    });
    EXPECT_EQ(dlg.Exec(), IDCANCEL) << style;
  }
}

// Three seconds give four recorded captions: the one shown at setup and one after each of the
// three timeouts; the fourth, taken when the default button is pressed, is not checked.
TEST_F(MessageBoxTest, CountdownPressesTheDefaultButtonAfterThreeTicks) {
  CUniBoxDlg dlg(nullptr, &texts);
  dlg.Setup("Die Sicherung wurde erstellt.", 65 | 0x100, 3);
  EXPECT_TRUE(dlg.CountdownLabel()->isVisibleTo(&dlg));
  std::vector<QString> shown = {dlg.CountdownLabel()->Text()};
  QObject::connect(&dlg.CountdownTimer(), &QTimer::timeout, &dlg,
                   [&] { shown.push_back(dlg.CountdownLabel()->Text()); });
  // A 5 ms tick makes the three seconds pass almost at once; the count of ticks stays the same.
  dlg.CountdownTimer().setInterval(5);
  EXPECT_EQ(dlg.Exec(), IDCANCEL);  // the second button was the default
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "<link>Automatisch in 3 Sekunden</link>");
  EXPECT_EQ(shown[1], "<link>Automatisch in 2 Sekunden</link>");
  EXPECT_EQ(shown[2], "<link>Automatisch in 1 Sekunde</link>");
  EXPECT_EQ(dlg.SecondsLeft(), 0);
}

TEST_F(MessageBoxTest, PanelTextCarriesIconIndentAndHeading) {
  CUniBoxDlg dlg(nullptr, &texts);
  // The panel is expected to add an icon and tab stops and to turn the leading <strong> line into
  // an <h1> heading.
  dlg.Setup("<strong>Achtung</strong><br>Die Datei fehlt.", 48);
  EXPECT_EQ(dlg.Panel()->Text(),
            "<img30><tab45><h1>Achtung</h1><br><tab45><br><tab45>Die Datei fehlt.<br>");
}

TEST_F(MessageBoxTest, LongTextGrowsTheBoxAtMost250PixelsAndScrolls) {
  CUniBoxDlg shortBox(nullptr, &texts);
  shortBox.Setup("Kurz.", 64);
  // The height of a one-line box is the base that the long box's growth is measured from.
  int base = shortBox.height();
  QString longText;
  for (int i = 0; i < 80; ++i) longText += "Zeile " + QString::number(i) + "<br>";
  CUniBoxDlg dlg(nullptr, &texts);
  dlg.Setup(longText, 64);
  EXPECT_LE(dlg.height() - base, 250);
  EXPECT_GT(dlg.height() - base, 200);
  // The scroll range is checked only after show(), once the panel has been laid out at its real
  // size.
  dlg.show();
  EXPECT_GT(dlg.Panel()->ScrollRange(), 0);
}

TEST_F(MessageBoxTest, ServiceShowsTheMessageTextFilledWithItsArgumentsInItsStyle) {
  constexpr int kMissingFile = 500;
  texts.texts[kMissingFile] = "<h1>Datei fehlt</h1><br>'%s' (%d KB)";
  UniMessageService service(nullptr, &texts);
  QString shown;
  int secondsLeft = -1;
  int buttons = 0;
  // The callback has no widget to attach to, so it finds the box through the active modal widget,
  // records what it shows and clicks button 1, which gives IDNO.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<CUniBoxDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->Panel()->PlainText();
    secondsLeft = box->SecondsLeft();
    buttons = box->Buttons().size();
    box->Buttons()[1]->click();
  });
  // The argument is taken as it stands: its "%d" is no conversion.
  EXPECT_EQ(service.Show(Message{kMissingFile, {"50%d.km2", 12}, MB_YESNO | MB_ICONQUESTION, 9}),
            IDNO);
  EXPECT_TRUE(shown.contains("'50%d.km2' (12 KB)")) << shown.toStdString();
  EXPECT_EQ(secondsLeft, 9);
  EXPECT_EQ(buttons, 2);
}

}  // namespace
}  // namespace odolux::ui

#pragma once
// A person at the keyboard and the mouse for dialog tests: the window is shown and active, text
// goes to the widget that has the focus, Tab moves on as the dialog's focus chain says, buttons
// and links are clicked with the mouse. Nothing here sets a control's value from code, so a
// dialog that loses what was typed (a signal handler overwriting it, a field not read back, a
// focus chain that sends text into a button) fails the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "app/ApplicationContext.h"
#include "bench/gen/LogbookGenerator.h"
#include "support/FileBytes.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"

namespace odolux::test {

// The control of `root` with this control id (object name), or null.
inline QWidget* ControlOf(const QWidget& root, int id) {
  return root.findChild<QWidget*>(QString::number(id));
}

// Makes the window of `w` the active one again when it is not (a popup menu that closed may
// have left no window active on the offscreen platform).
inline ::testing::AssertionResult Reactivate(QWidget* w) {
  QWidget* window = w->window();
  if (window->isActiveWindow()) return ::testing::AssertionSuccess();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) {
    return ::testing::AssertionFailure() << "the window did not become active again";
  }
  return ::testing::AssertionSuccess();
}

// Shows the window and makes it the active one, as a click into its title bar does.
inline ::testing::AssertionResult ShowActive(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window)) {
    return ::testing::AssertionFailure() << "the window did not become active";
  }
  return ::testing::AssertionSuccess();
}

// The widget that receives the keys for `control`: an editable combo box types into its line
// edit.
inline QWidget* KeyTarget(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    return combo->lineEdit();
  }
  return control;
}

// The control (by id) that holds the focus; the focus may sit in a child such as a combo box's
// line edit.
inline ::testing::AssertionResult HasFocus(const QWidget& root, int id) {
  QWidget* control = ControlOf(root, id);
  if (!control) return ::testing::AssertionFailure() << "no control " << id;
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (w == control) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << " \""
         << (focus ? focus->objectName().toStdString() : std::string()) << "\", not on control "
         << id;
}

// Clicks into a field with the mouse (which gives it the focus) and selects its text, as a
// person does before typing over it.
inline void ClickInto(QWidget* control) {
  ASSERT_NE(control, nullptr);
  QWidget* target = KeyTarget(control);
  ASSERT_TRUE(Reactivate(target));
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, target->height() / 2));
  ASSERT_TRUE(target->hasFocus()) << control->objectName().toStdString();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
}

// Types each character of `text` into `widget` as a key press and release carrying it (QTest's
// own key clicks know no letters beyond ASCII, such as "ß").
inline void KeyClicks(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7f;
    const Qt::Key key = ascii && c.isLetterOrNumber()
                            ? static_cast<Qt::Key>(c.toUpper().unicode())
                            : (c == ' ' ? Qt::Key_Space : Qt::Key_unknown);
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
  }
}

// Types `text` where the focus is: over the selection, else at the cursor.
inline void TypeHere(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the focus";
  KeyClicks(focus, text);
}

// Presses a key where the focus is (Return, Space, End, ...).
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the focus";
  QTest::keyClick(focus, key, modifiers);
}

// Moves the focus on with Tab (backwards with Shift+Tab).
inline void PressTab(bool backwards = false) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the focus";
  QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
}

// The focus has moved to the control `id` (as Tab brought it there): selects its text and types
// over it.
inline void TypeInto(const QWidget& root, int id, const QString& text) {
  ASSERT_TRUE(HasFocus(root, id));
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)) {
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  }
  if (text.isEmpty()) {
    QTest::keyClick(focus, Qt::Key_Delete);
  } else {
    KeyClicks(focus, text);
  }
}

// Clicks the button (by id) with the mouse.
inline void ClickButton(const QWidget& root, int id) {
  auto* button = qobject_cast<QAbstractButton*>(ControlOf(root, id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  ASSERT_TRUE(button->isVisible() && button->isEnabled())
      << "button " << id << " cannot be clicked";
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Clicks link number `index` of a markup label with the mouse.
inline void ClickLink(ui::CHtmlTextCtrl* label, int index = 0) {
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->isVisible());
  label->repaint();  // the link areas are those of the last paint
  const auto& links = label->LastLayout().links;
  ASSERT_GT(links.size(), static_cast<std::size_t>(index)) << "the label shows no such link";
  const auto& r = links[static_cast<std::size_t>(index)].bounds;
  const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
  // A link may have opened a menu or a dialog: the label's window is the active one again.
  ASSERT_TRUE(Reactivate(label));
}

// Chooses the entry with this text from an open popup menu with the mouse.
inline void ChooseFromMenu(QMenu* menu, const QString& text) {
  ASSERT_NE(menu, nullptr) << "no menu is open";
  for (QAction* action : menu->actions()) {
    if (action->text() != text && action->text().remove('&') != text) continue;
    const QRect r = menu->actionGeometry(action);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
    return;
  }
  ADD_FAILURE() << "the menu offers no \"" << text.toStdString() << "\"";
  menu->close();
}

// Opens the popup list of a combo box with the keyboard (Alt+Down, the focus being in it) and
// clicks the entry with this text.
inline void ChooseFromComboPopup(QComboBox* combo, const QString& text) {
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(KeyTarget(combo)->hasFocus()) << combo->objectName().toStdString();
  QTest::keyClick(KeyTarget(combo), Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
      << "the popup did not open";
  const int row = combo->findText(text);
  ASSERT_GE(row, 0) << "the list offers no \"" << text.toStdString() << "\"";
  const QModelIndex index = list->model()->index(row, combo->modelColumn());
  list->scrollTo(index);
  const QRect r = list->visualRect(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000))
      << "the popup stayed open";
  ASSERT_TRUE(Reactivate(combo));
}

// Clicks a symbol in the open symbol chooser and confirms it with Return.
inline void ChooseSymbol(QDialog& chooser, int symbol) {
  auto* dialog = qobject_cast<ui::CSymbolDlg*>(&chooser);
  ASSERT_NE(dialog, nullptr) << "the symbol chooser is not open";
  QListWidget* list = dialog->List();
  ASSERT_LT(symbol, list->count());
  list->scrollToItem(list->item(symbol));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(symbol)).center());
  ASSERT_EQ(list->currentRow(), symbol) << "the click did not choose the symbol";
  PressKey(Qt::Key_Return);
}

// Runs `act` on the next modal dialog as soon as it is open (its exec() has started) and made
// active. When `act` leaves the dialog open (a failed assertion), the dialog is cancelled so that
// the test ends instead of waiting forever.
inline void WhenDialogOpens(std::function<void(QDialog&)> act) {
  QWidget* before = QApplication::activeModalWidget();
  auto* timer = new QTimer;
  auto* elapsed = new QElapsedTimer;
  elapsed->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, elapsed, before, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == before || !dialog->isVisible()) {
      if (elapsed->elapsed() > 5000) {
        ADD_FAILURE() << "no dialog opened";
        timer->stop();
        timer->deleteLater();
        delete elapsed;
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete elapsed;
    QPointer<QDialog> open(dialog);
    if (ShowActive(*dialog)) {
      act(*dialog);
    } else {
      ADD_FAILURE() << "the dialog did not become active";
    }
    if (open && open->isVisible() && QApplication::activeModalWidget() == open) {
      ADD_FAILURE() << "the dialog is still open: cancelled";
      open->reject();
    }
  });
  timer->start();
}

// Runs `act` on the next popup menu as soon as it is open.
inline void WhenMenuOpens(std::function<void(QMenu*)> act) {
  auto* timer = new QTimer;
  auto* elapsed = new QElapsedTimer;
  elapsed->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
      if (elapsed->elapsed() > 5000) {
        ADD_FAILURE() << "no menu opened";
        timer->stop();
        timer->deleteLater();
        delete elapsed;
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete elapsed;
    QPointer<QMenu> open(menu);
    act(menu);
    if (open && open->isVisible()) open->close();
  });
  timer->start();
}

// The round trip of a dialog: a realistic logbook of either mode, written by the generator, is
// opened in a program context; every stored record opened in its dialog and confirmed unchanged
// must leave the file as it was, byte for byte.
// A program context's folders in `folder`, with a fixed computer name, locale and day.
inline ShellEnvironment DialogTestEnvironment(const TempDir& folder) {
  ShellEnvironment env;
  env.configFolder = folder.File("cfg");
  env.dataHome = folder.File("home");
  env.computerName = "testpc";
  env.localeName = "de_DE.UTF-8";
  env.today = Date{15, 12, 2026};
  return env;
}

struct LogbookMode {
  const char* name;
  bool taxMode;
  friend void PrintTo(const LogbookMode& mode, std::ostream* os) { *os << mode.name; }
};

inline const LogbookMode kLogbookModes[] = {{"Free", false}, {"TaxOffice", true}};

class GeneratedLogbookTest : public ::testing::TestWithParam<LogbookMode> {
 protected:
  void SetUp() override {
    gen::GeneratorOptions options;
    options.path = dir.File("generated.km2");
    options.trips = 400;
    options.receipts = 120;
    options.seed = 11;
    options.taxMode = GetParam().taxMode;
    const gen::GeneratorResult result = gen::GenerateLogbook(options);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_TRUE(ctx.document.Open(options.path, false));
    before = FileBytes();
  }

  std::vector<std::uint8_t> FileBytes() const { return ReadFileBytes(ctx.document.Path()); }
  // The file is as it was after opening: the first differing byte otherwise.
  ::testing::AssertionResult Unchanged() const {
    const std::vector<std::uint8_t> now = FileBytes();
    if (now == before) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < now.size() && at < before.size() && now[at] == before[at]) ++at;
    return ::testing::AssertionFailure()
           << "the file changed: " << before.size() << " bytes before, " << now.size()
           << " now, first difference at byte " << at;
  }

  TempDir dir;
  ScriptedInteraction ui;
  ApplicationContext ctx{DialogTestEnvironment(dir), ui};
  std::vector<std::uint8_t> before;
};

}  // namespace odolux::test

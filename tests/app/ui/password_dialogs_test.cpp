// The password prompt and the set-password dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "app/ShellMessages.h"
#include "app/ui/CKennwortAbfrageDlg.h"
#include "app/ui/CKennwortFestlegenDlg.h"
#include "common/StringTable.h"
#include "common/TextSource.h"
#include "support/ScriptedInteraction.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::test {
namespace {

using ui::CKennwortAbfrageDlg;
using ui::CKennwortFestlegenDlg;
using ui::PasswordChange;

// The set-password dialogs take their texts and messages from the German table.
const TextSource& kGerman = StringTable::German();

// Types into a field as the user does (select all first to overwrite).
void Type(QLineEdit* field, const QString& text, bool overwrite = true) {
  field->setFocus();
  if (overwrite) field->selectAll();
  // With an empty text no character events are sent, so a Delete is needed to clear the selected
  // old content.
  if (text.isEmpty() && field->hasSelectedText()) {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field, &del);
  }
  for (QChar c : text) {
    // Key code 0 with a text makes QLineEdit insert that character at the cursor, replacing any
    // selection.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
  }
}

std::optional<std::string> AskAndAnswer(std::function<void(CKennwortAbfrageDlg&)> answer) {
  // Ask blocks in its own modal loop, so the answer is queued to run once that loop starts. By
  // then the prompt is the active modal widget.
  QTimer::singleShot(0, [answer] {
    auto* dlg = qobject_cast<CKennwortAbfrageDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    answer(*dlg);
  });
  return CKennwortAbfrageDlg::Ask(nullptr, "Golf.km2");
}

TEST(PasswordPromptTest, ShowsTheFileNameAndReturnsTheEntry) {
  auto entered = AskAndAnswer([](CKennwortAbfrageDlg& dlg) {
    EXPECT_EQ(dlg.ControlAs<ui::CHtmlTextCtrl>(1001)->Text(), "<h1><blue>Golf.km2");
    auto* field = dlg.ControlAs<QLineEdit>(CKennwortAbfrageDlg::kPassword);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    Type(field, "Geheim");
    // Button id 1 accepts the prompt and id 2 cancels it, as the next test shows.
    dlg.ControlAs<QAbstractButton>(1)->click();
  });
  EXPECT_EQ(entered, std::optional<std::string>("Geheim"));
}

TEST(PasswordPromptTest, CancelReturnsNothingAndAnEmptyEntryIsAnEntry) {
  EXPECT_EQ(AskAndAnswer([](CKennwortAbfrageDlg& dlg) {
              Type(dlg.ControlAs<QLineEdit>(CKennwortAbfrageDlg::kPassword), "x");
              dlg.ControlAs<QAbstractButton>(2)->click();
            }),
            std::nullopt);
  // Accepting with nothing typed returns an empty string, not nullopt, so an empty entry is told
  // apart from Cancel.
  EXPECT_EQ(AskAndAnswer([](CKennwortAbfrageDlg& dlg) { dlg.accept(); }),
            std::optional<std::string>(""));
}

// One row of the OK-button table. The name becomes the test's name suffix.
struct SetCase {
  const char* name;
  bool hasPassword;
  const char* first;   // nullptr: the field is left untouched
  const char* second;  // nullptr: the field is left untouched
  PasswordChange::Kind kind;
  const char* password;
};

class SetPasswordTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetPasswordTest, ResultOfOk) {
  const SetCase& c = GetParam();
  ScriptedInteraction messages;
  CKennwortFestlegenDlg dlg(c.hasPassword, messages, kGerman);
  dlg.show();
  if (c.first) Type(dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kPassword), c.first);
  if (c.second) Type(dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kRepeat), c.second);
  dlg.ControlAs<QAbstractButton>(1)->click();
  // For every case OK leaves without a message and the dialog is accepted.
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Change().kind, c.kind);
  EXPECT_EQ(dlg.Change().password, c.password);
}

// In "New" and "Umlauts" the repeat differs only in letter case, umlauts included, yet the entries
// match and the first field's text is kept. Leaving the placeholder untouched when a password
// exists gives kUnchanged. Clearing both fields, or having no password and typing nothing, gives
// kRemove.
INSTANTIATE_TEST_SUITE_P(
    Entries, SetPasswordTest,
    ::testing::Values(SetCase{"Untouched", true, nullptr, nullptr, PasswordChange::kUnchanged, ""},
                      SetCase{"New", true, "Neu1", "neu1", PasswordChange::kSet, "Neu1"},
                      SetCase{"Umlauts", false, "Öl", "öL", PasswordChange::kSet, "Öl"},
                      SetCase{"Cleared", true, "", "", PasswordChange::kRemove, ""},
                      SetCase{"NoneAndEmpty", false, nullptr, nullptr, PasswordChange::kRemove,
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With a password stored, both fields hold the same non-empty placeholder. Typing without
// overwriting replaces it with "a" and empties the repeat field.
TEST(SetPasswordDialogTest, PlaceholderNeverHoldsTheStoredValue) {
  ScriptedInteraction messages;
  CKennwortFestlegenDlg dlg(true, messages, kGerman);
  auto* first = dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kPassword);
  auto* second = dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kRepeat);
  EXPECT_EQ(first->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(first->text().isEmpty());
  EXPECT_EQ(first->text(), second->text());
  // The first key replaces the placeholder in both fields.
  Type(first, "a", false);
  EXPECT_EQ(first->text(), "a");
  EXPECT_EQ(second->text(), "");
}

TEST(SetPasswordDialogTest, DifferentEntriesNeverLeaveWithOk) {
  ScriptedInteraction messages;
  CKennwortFestlegenDlg dlg(true, messages, kGerman);
  dlg.show();
  auto* first = dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kPassword);
  auto* second = dlg.ControlAs<QLineEdit>(CKennwortFestlegenDlg::kRepeat);
  Type(first, "eins");
  Type(second, "zwei");
  dlg.ControlAs<QAbstractButton>(1)->click();
  // An empty repeat against "eins" also differs, which is why a second kPasswordsDiffer appears.
  Type(second, "");
  dlg.ControlAs<QAbstractButton>(1)->click();
  EXPECT_EQ(messages.ShownIds(), (std::vector<int>{msg::kPasswordsDiffer, msg::kPasswordsDiffer}));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // After a mismatch, focus returns to the first field.
  EXPECT_EQ(dlg.focusWidget(), first);
  // "EINS" matches "eins" regardless of case, and the password stored is the first field's "eins".
  Type(second, "EINS");
  dlg.ControlAs<QAbstractButton>(1)->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Change().password, "eins");
}

}  // namespace
}  // namespace odolux::test

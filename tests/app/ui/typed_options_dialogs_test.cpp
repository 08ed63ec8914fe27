// The vehicle data dialog, the new logbook's extended options and both password dialogs as a
// person uses them: typed in screen order, lists opened and chosen from with the mouse, OK
// clicked, the options read back from the file; and the round trip of the vehicle data and the
// extended options of a generated logbook.
#include <gtest/gtest.h>

#include "app/LogbookCreation.h"
#include "app/LogbookOptions.h"
#include "app/ShellMessages.h"
#include "app/ui/CKennwortAbfrageDlg.h"
#include "app/ui/CKennwortFestlegenDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionErweitertDlg.h"
#include "app/ui/COptionStammDlg.h"
#include "common/CommandIds.h"
#include "common/StringIds.h"
#include "data/DataMessages.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"

namespace odolux::test {
namespace {

using ui::CKennwortAbfrageDlg;
using ui::CKennwortFestlegenDlg;
using ui::COptionErweitertDlg;

// Object names of the vehicle data dialog's controls: each control is found as the child whose
// name is the decimal text of its id.
constexpr int kMake = 1006, kPlate = 1005, kOwner = 1008, kCurrency = 1135, kSeparator = 1148,
              kVat = 1088, kFuelUnit = 1092, kSetPassword = 1151;

// Returns null when no combo box carries that name, and the result goes straight to
// ChooseFromComboPopup, so a wrong id shows up there rather than here.
QComboBox* Combo(QDialog& dialog, int id) {
  return dialog.findChild<QComboBox*>(QString::number(id));
}

// The options of the logbook file, read anew.
struct StoredOptions {
  // Loads the table from the file at construction, so the test reads what the dialog actually
  // wrote and not values held in ctx.options.
  explicit StoredOptions(CVarBase& file) : table(file) { table.Load(); }
  COptionTable table;
};

class TypedOptionsDialogsTest : public LogbookFixture {
 protected:
  // The localized text of a string id; combo entries are chosen by their visible text, not by
  // index.
  QString Text(int id) const { return QString::fromStdString(ctx.shell.localization.Text(id)); }
};

TEST_F(TypedOptionsDialogsTest, VehicleDataTypedFieldByFieldAreStoredAsTyped) {
  ASSERT_FALSE(Create(true).empty());
  ui::CMainFrame frame(ctx);
  bool typed = false;
  // The handler runs inside frame.OnCommand once the dialog is open. An ASSERT in it leaves only
  // the lambda, so `typed` is set after the last check to prove every step before it passed.
  WhenDialogOpens([&](QDialog& d) {
    ClickInto(ControlOf(d, kMake));
    TypeHere(QString::fromUtf8("Škoda Octavia"));
    PressTab();
    TypeInto(d, kPlate, "B-XY 42");
    PressTab();
    TypeInto(d, kOwner, "Max & Moritz <GmbH>");
    // The disabled password field and the link are passed over.
    PressTab();
    TypeInto(d, kCurrency, "CHF");
    PressTab();
    // Reaching the separator by Tab checks the screen order: the disabled password field and the
    // link take no focus.
    ASSERT_TRUE(HasFocus(d, kSeparator));
    // Leaving the currency wrote it into the separator entries.
    ChooseFromComboPopup(Combo(d, kSeparator),
                         QString::fromStdString(DecimalSeparatorEntry(1, "CHF", ctx)));
    PressTab();
    // "7,7" is stored as 770 below, a rate kept in hundredths of a percent.
    TypeInto(d, kVat, "7,7");
    PressTab();
    ASSERT_TRUE(HasFocus(d, kFuelUnit));
    ChooseFromComboPopup(Combo(d, kFuelUnit), Text(msg::kTextKilowattHours));
    typed = true;
    ClickButton(d, IDOK);
  });
  frame.OnCommand(command::kLogbookOptions);
  ASSERT_TRUE(typed);
  StoredOptions stored(ctx.files.LogbookFile);
  EXPECT_EQ(stored.table.GetText(OptionKey::kMake), "Škoda Octavia");
  EXPECT_EQ(stored.table.GetText(OptionKey::kPlate), "B-XY 42");
  EXPECT_EQ(stored.table.GetText(OptionKey::kOwner), "Max & Moritz <GmbH>");
  EXPECT_EQ(stored.table.GetText(OptionKey::kCurrency), "CHF");
  EXPECT_EQ(stored.table.GetText(OptionKey::kDecimalSeparator), ".");
  EXPECT_EQ(stored.table.GetNumber(OptionKey::kVatRate), 770);
  EXPECT_EQ(stored.table.GetNumber(OptionKey::kDriveType), 1);
  // No message box was shown, so no typed value was rejected.
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TypedOptionsDialogsTest, APasswordTypedTwiceIsStoredWithTheVehicleData) {
  ASSERT_FALSE(Create(false).empty());
  ui::CMainFrame frame(ctx);
  // The inner handler is registered from within the outer one and serves the next dialog to open:
  // the password dialog opened by the link.
  WhenDialogOpens([&](QDialog& d) {
    WhenDialogOpens([](QDialog& set) {
      ASSERT_TRUE(HasFocus(set, CKennwortFestlegenDlg::kPassword));
      TypeInto(set, CKennwortFestlegenDlg::kPassword, QString::fromUtf8("Geheim-Öl"));
      PressTab();
      // The repeat differs from the first entry only in case, and the dialog still accepts it.
      TypeInto(set, CKennwortFestlegenDlg::kRepeat, QString::fromUtf8("geheim-öL"));
      ClickButton(set, IDOK);
    });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(kSetPassword)));
    ClickButton(d, IDOK);
  });
  frame.OnCommand(command::kLogbookOptions);
  StoredOptions stored(ctx.files.LogbookFile);
  const std::string password = stored.table.GetText(OptionKey::kPassword);
  EXPECT_FALSE(password.empty());
  // The stored hash accepts the upper-case form and rejects the shorter "Geheim", so the whole
  // entry counts, but without regard to case.
  EXPECT_TRUE(PasswordMatches(password, "GEHEIM-ÖL"));
  EXPECT_FALSE(PasswordMatches(password, "Geheim"));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TypedOptionsDialogsTest, ExtendedOptionsTypedForANewLogbookAreStoredInIt) {
  // Edit runs before any logbook exists; `values` carries the typed options into CreateLogbook,
  // which writes them into the new file.
  NewLogbookValues values;
  values.make = "VW";
  values.plate = "K-XY 9";
  values.owner = "Erika Muster";
  values.taxOfficeMode = false;
  bool typed = false;
  WhenDialogOpens([&](QDialog& d) {
    ClickInto(ControlOf(d, COptionErweitertDlg::kCurrency));
    TypeHere("CHF");
    PressTab();
    TypeInto(d, COptionErweitertDlg::kVatRate, "8,1 %");
    PressTab();
    ASSERT_TRUE(HasFocus(d, COptionErweitertDlg::kDriveType));
    ChooseFromComboPopup(Combo(d, COptionErweitertDlg::kDriveType), Text(msg::kTextKilowattHours));
    PressTab();
    ASSERT_TRUE(HasFocus(d, COptionErweitertDlg::kDayNumbering));
    // Space toggles the day numbering box, which is checked by default, so it ends up unchecked.
    test::PressKey(Qt::Key_Space);
    typed = true;
    ClickButton(d, IDOK);
  });
  ASSERT_TRUE(COptionErweitertDlg::Edit(nullptr, ctx, ui, values));
  ASSERT_TRUE(typed);
  ASSERT_FALSE(CreateLogbook(values, ctx.document, ctx.shell, ctx.files, ctx.options).empty());
  StoredOptions stored(ctx.files.LogbookFile);
  EXPECT_EQ(stored.table.GetText(OptionKey::kCurrency), "CHF");
  EXPECT_EQ(stored.table.GetNumber(OptionKey::kVatRate), 810);
  EXPECT_EQ(stored.table.GetNumber(OptionKey::kDriveType), 1);
  // The default of 1 is used when the key is absent, so reading 0 proves the unchecked box was
  // stored.
  EXPECT_EQ(stored.table.GetNumber(OptionKey::kShowDayNumbers, 1), 0);
  EXPECT_TRUE(ui.shown.empty());
}

// A user who answers the password prompt in the program's prompt.
class PromptByDialog : public ScriptedInteraction {
 public:
  // Counts the calls. AskUntilAccepted keeps a single dialog open across wrong entries, which is
  // why the tests expect one prompt despite the retry.
  std::optional<std::string> AskPasswordChecked(const std::string& fileName,
                                                const PasswordCheck& accepts) override {
    ++prompts;
    return CKennwortAbfrageDlg::AskUntilAccepted(nullptr, fileName, accepts);
  }
  int prompts = 0;
};

TEST_F(TypedOptionsDialogsTest, AWrongPasswordKeepsThePromptOpenWithTheEntrySelected) {
  const std::string path = Create(false);
  ASSERT_FALSE(path.empty());
  // The hash is set through the first context and synced, so the second context finds a password
  // when it opens the file.
  ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
  ctx.files.LogbookFile.Sync();

  TempDir otherDir;
  PromptByDialog person;
  // A second context with its own environment opens the same logbook, and every question it asks
  // goes to `person`.
  ApplicationContext other(DialogTestEnvironment(otherDir), person);
  bool typed = false;
  WhenDialogOpens([&](QDialog& prompt) {
    ASSERT_TRUE(HasFocus(prompt, CKennwortAbfrageDlg::kPassword));
    TypeHere("falsch");
    ClickButton(prompt, IDOK);
    // The wrong-password message is reported while the prompt is still open, before the second
    // entry is typed.
    EXPECT_EQ(person.ShownIds(), std::vector<int>{msg::kWrongPassword});
    // The same prompt, still open, the wrong entry selected so that typing replaces it.
    ASSERT_TRUE(prompt.isVisible());
    ASSERT_TRUE(HasFocus(prompt, CKennwortAbfrageDlg::kPassword));
    auto* field = prompt.findChild<QLineEdit*>(QString::number(CKennwortAbfrageDlg::kPassword));
    EXPECT_EQ(field->selectedText(), "falsch");
    TypeHere("GEHEIM");
    typed = true;
    ClickButton(prompt, IDOK);
  });
  EXPECT_TRUE(other.document.Open(path, true));
  EXPECT_TRUE(typed);
  EXPECT_EQ(person.prompts, 1);
  EXPECT_EQ(person.ShownIds(), std::vector<int>{msg::kWrongPassword});
  // The document reports the path it was opened from, so the open really succeeded and did not
  // just return true.
  EXPECT_EQ(other.document.Path(), path);
}

TEST_F(TypedOptionsDialogsTest, ThePromptCancelledAfterAWrongEntryOpensNothing) {
  const std::string path = Create(false);
  ASSERT_FALSE(path.empty());
  ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
  ctx.files.LogbookFile.Sync();
  TempDir otherDir;
  PromptByDialog person;
  ApplicationContext other(DialogTestEnvironment(otherDir), person);
  WhenDialogOpens([](QDialog& prompt) {
    TypeHere("nein");
    // Return acts like OK: the wrong entry is rejected and the prompt stays open until Cancel is
    // clicked.
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(prompt.isVisible());
    ClickButton(prompt, IDCANCEL);
  });
  EXPECT_FALSE(other.document.Open(path, true));
  EXPECT_EQ(person.prompts, 1);
  // After the cancel, the second context holds no open document at all.
  EXPECT_FALSE(other.document.IsOpen());
}

// Runs once per entry of kLogbookModes over a generated logbook; the fixture supplies ctx,
// `before` and Unchanged().
class OptionsDialogsRoundTrip : public GeneratedLogbookTest {};

TEST_P(OptionsDialogsRoundTrip, TheVehicleDataConfirmedUnchangedLeaveTheFileAsItWas) {
  ui::CMainFrame frame(ctx);
  before = FileBytes();
  bool confirmed = false;
  WhenDialogOpens([&](QDialog& d) {
    confirmed = true;
    // OK is pressed without touching a field, so any byte that differs afterwards comes from the
    // dialog itself.
    ClickButton(d, IDOK);
  });
  frame.OnCommand(command::kLogbookOptions);
  ASSERT_TRUE(confirmed);
  EXPECT_TRUE(Unchanged());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_P(OptionsDialogsRoundTrip, ThePasswordConfirmedUntouchedIsKeptAndTheFileStaysAsItWas) {
  // The hash is written and synced before the snapshot, so the comparison covers only what the
  // dialog does.
  ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
  ctx.files.LogbookFile.Sync();
  ui::CMainFrame frame(ctx);
  before = FileBytes();
  bool confirmed = false;
  WhenDialogOpens([&](QDialog& d) {
    WhenDialogOpens([&](QDialog& set) {
      confirmed = true;
      // The set-password dialog is confirmed with both fields left as they opened.
      ClickButton(set, IDOK);
    });
    ClickLink(d.findChild<ui::CHtmlTextCtrl*>(QString::number(kSetPassword)));
    ClickButton(d, IDOK);
  });
  frame.OnCommand(command::kLogbookOptions);
  ASSERT_TRUE(confirmed);
  EXPECT_TRUE(Unchanged());
  // The kept hash still accepts the lower-case form of the password.
  EXPECT_TRUE(PasswordMatches(ctx.options.GetText(OptionKey::kPassword), "geheim"));
}

TEST_P(OptionsDialogsRoundTrip, TheExtendedOptionsOfTheLogbookConfirmedUnchangedStayTheSame) {
  NewLogbookValues values;
  values.make = ctx.options.GetText(OptionKey::kMake);
  values.plate = ctx.options.GetText(OptionKey::kPlate);
  values.owner = ctx.options.GetText(OptionKey::kOwner);
  values.taxOfficeMode = GetParam().taxMode;
  values.currency = ctx.options.GetText(OptionKey::kCurrency);
  values.vatRate = ctx.options.GetNumber(OptionKey::kVatRate);
  values.driveType = ctx.options.GetNumber(OptionKey::kDriveType);
  values.dayNumbering = ctx.options.GetNumber(OptionKey::kShowDayNumbers, 1) != 0;
  // `values` keeps the options as read from the file; only the copy goes through the dialog, so
  // each field can be compared with what it was before.
  NewLogbookValues edited = values;
  WhenDialogOpens([](QDialog& d) { ClickButton(d, IDOK); });
  ASSERT_TRUE(COptionErweitertDlg::Edit(nullptr, ctx, ui, edited));
  EXPECT_EQ(edited.currency, values.currency);
  EXPECT_EQ(edited.vatRate, values.vatRate);
  EXPECT_EQ(edited.driveType, values.driveType);
  EXPECT_EQ(edited.dayNumbering, values.dayNumbering);
  // sourceLogbook is left at its default in `values`, and confirming the dialog must not set it.
  EXPECT_EQ(edited.sourceLogbook, values.sourceLogbook);
  EXPECT_TRUE(Unchanged());
  EXPECT_TRUE(ui.shown.empty());
}

// Each instance is named after its mode's name, so the test names show which mode failed.
INSTANTIATE_TEST_SUITE_P(BothModes, OptionsDialogsRoundTrip, ::testing::ValuesIn(kLogbookModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odolux::test

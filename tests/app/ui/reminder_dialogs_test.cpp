// The reminders as a person uses them: the list opened from the window's "Fällig" panel, a new
// reminder typed into its dialog and confirmed with the real button, "Erledigt" recorded and
// the next one scheduled, a wrong value keeping the dialog open, a reminder opened and
// confirmed unchanged leaving the file as it was, and the message and desktop notification
// about what is overdue when a logbook opens, and the due line of the list shown whole. Everything
// is read back from the logbook file.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include "app/ui/CMainFrame.h"
#include "app/ui/CTerminDlg.h"
#include "app/ui/CTermineDlg.h"
#include "app/ui/ReminderPanel.h"
#include "common/LiteralMarkup.h"
#include "costs/ReminderMessages.h"
#include "data/CEreignis.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"

namespace odolux {
namespace {

using namespace test;

class ReminderDialogsTest : public LogbookFixture {
 protected:
  void SetUp() override {
    path = Create(false);
    // Today is 15.12.2026; the odometer ends at 1090 km.
    Enter({{"Bonn", 300, Date{10, 12, 2026}}, {"Köln", 600, Date{12, 12, 2026}}});
    ui.shown.clear();  // what entering the trips told
  }

  // Clicks the list row whose first column reads `title`.
  void ClickRow(ui::CTermineDlg& dialog, const QString& title) {
    QTreeWidget* list = dialog.List();
    const QList<QTreeWidgetItem*> found = list->findItems(title, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << title.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(found[0]).center());
    ASSERT_EQ(list->currentItem(), found[0]);
  }

  std::string path;
};

TEST_F(ReminderDialogsTest, ANewReminderIsTypedAndDoneSchedulesTheNext) {
  ui::CTermineDlg dialog(ctx);
  ASSERT_TRUE(ShowActive(dialog));
  EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);

  WhenDialogOpens([](QDialog& d) {
    ClickInto(ControlOf(d, ReminderField::kText));
    PressTab(true);  // back to the kind
    ChooseFromComboPopup(qobject_cast<QComboBox*>(ControlOf(d, ReminderField::kKind)),
                         "Inspektion");
    ClickInto(ControlOf(d, ReminderField::kDate));
    TypeHere("10.1.2027");
    PressTab();  // on to the km
    TypeInto(d, ReminderField::kKm, "1.500");
    PressTab();
    TypeInto(d, ReminderField::kEveryMonths, "24");
    ClickInto(ControlOf(d, ReminderField::kNote));
    TypeHere("Prüfstelle <Nord> & Co");
    ClickButton(d, ui::kReminderOk);
  });
  ClickButton(dialog, ui::kReminderNew);
  ASSERT_TRUE(ui.ShownIds().empty());

  std::vector<ReminderItem> stored = LoadReminders(ctx.files.LogbookFile);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].kind, static_cast<int>(ReminderKind::kService));
  EXPECT_EQ(stored[0].dueDate, (Date{10, 1, 2027}));
  EXPECT_EQ(stored[0].dueOdometer, 15000);
  EXPECT_EQ(stored[0].everyMonths, 24);
  EXPECT_EQ(stored[0].note, "Prüfstelle <Nord> & Co");
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);

  // "Erledigt" on the chosen row: the day typed, the reading proposed by the logbook.
  ClickRow(dialog, "Inspektion");
  WhenDialogOpens([](QDialog& d) {
    ClickInto(ControlOf(d, ReminderField::kDoneDate));
    TypeHere("8.1.2027");
    ClickButton(d, ui::kReminderOk);
  });
  ClickButton(dialog, ui::kReminderDone);
  stored = LoadReminders(ctx.files.LogbookFile);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_TRUE(stored[0].done);
  EXPECT_EQ(stored[0].doneDate, (Date{8, 1, 2027}));
  EXPECT_EQ(stored[0].doneOdometer, 10900);
  EXPECT_FALSE(stored[1].done);
  EXPECT_EQ(stored[1].dueDate, (Date{8, 1, 2029}));
  EXPECT_EQ(stored[1].dueOdometer, 0);  // repeats by months only
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
}

TEST_F(ReminderDialogsTest, AWrongValueKeepsTheDialogOpenAndUnchangedWritesNothing) {
  ReminderFields tyres;
  tyres.kind = static_cast<int>(ReminderKind::kTyres);
  tyres.dueOdometer = 12345;  // tenths survive a confirmation without change
  tyres.everyKm = 100000;
  tyres.note = "Winterreifen";
  const std::uint32_t id = AddReminder(ctx.files.LogbookFile, tyres);
  ASSERT_NE(id, 0u);
  const std::vector<std::uint8_t> before = FileBytes();
  {
    ui::CTerminDlg dialog(ctx, id, tyres);
    ASSERT_TRUE(ShowActive(dialog));
    ClickInto(ControlOf(dialog, ReminderField::kKm));
    TypeHere("zwölf");
    ClickButton(dialog, ui::kReminderOk);
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kReminderKmInvalid});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(HasFocus(dialog, ReminderField::kKm));
    ClickButton(dialog, ui::kReminderCancel);
  }
  EXPECT_EQ(FileBytes(), before);
  {
    ui::CTerminDlg dialog(ctx, id, tyres);
    ASSERT_TRUE(ShowActive(dialog));
    ClickButton(dialog, ui::kReminderOk);
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(ReminderDialogsTest, TheWindowTellsWhatIsOverdueAndItsPanelOpensTheReminder) {
  ReminderFields brakes;
  brakes.kind = static_cast<int>(ReminderKind::kOwnText);
  brakes.text = "Bremsen <b>hinten</b>";  // shown as typed
  brakes.dueDate = {1, 12, 2026};         // two weeks ago
  ASSERT_NE(AddReminder(ctx.files.LogbookFile, brakes), 0u);
  ReminderFields service;
  service.kind = static_cast<int>(ReminderKind::kService);
  service.dueDate = {1, 3, 2027};  // not within 30 days
  ASSERT_NE(AddReminder(ctx.files.LogbookFile, service), 0u);

  ui::CMainFrame frame(ctx);
  std::vector<std::pair<std::string, std::string>> notified;
  frame.desktopNotification = [&](const std::string& summary, const std::string& body) {
    notified.emplace_back(summary, body);
  };
  frame.ShowView(view::kOptions);
  frame.RefreshBars();
  ASSERT_TRUE(ShowActive(frame));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.ShownIds().empty(); }, 2000));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kRemindersOverdue});
  const std::string typed = LiteralMarkup("Bremsen <b>hinten</b>: überfällig seit 14 Tag(en)");
  EXPECT_NE(ui.shown[0].text.find(typed), std::string::npos) << ui.shown[0].text;
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].first, "Termine fällig: VW K-AB 1");
  EXPECT_EQ(notified[0].second,
            "Bremsen <b>hinten</b>: überfällig seit 14 Tag(en) – am 01.12.2026");
  frame.RefreshBars();  // the same logbook again: told once
  QApplication::processEvents();
  EXPECT_EQ(ui.ShownIds().size(), 1u);

  ui::ReminderPanel* panel = frame.DuePanel();
  ASSERT_TRUE(panel->isVisible());
  ASSERT_EQ(panel->Shown().size(), 1u);
  EXPECT_TRUE(panel->Text()->Text().contains("<red>"));
  EXPECT_TRUE(panel->Text()->Text().contains(QString::fromStdString(LiteralMarkup("<b>hinten"))));
  bool chosen = false;
  WhenDialogOpens([&](QDialog& d) {
    auto* list = qobject_cast<ui::CTermineDlg*>(&d);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->topLevelItemCount(), 2);
    chosen = list->List()->currentItem()->text(0) == "Bremsen <b>hinten</b>";
    ClickButton(d, ui::kRemindersClose);
  });
  ClickLink(panel->Text(), 0);
  EXPECT_TRUE(chosen);
}

TEST_F(ReminderDialogsTest, ARepeatingReceiptIsOfferedAndTakenOverWithEdit) {
  CEreignis insurance(ctx.files.LogbookFile);
  insurance.groupId = static_cast<int>(ctx.document.groups.Items().front().id);
  insurance.date = {1, 7, 2026};
  insurance.amountGross = 45000;
  insurance.note = "Haftpflicht";
  insurance.repeatMonths = 6;
  insurance.occurrences = 4;  // next on 1.1.2027
  ASSERT_TRUE(insurance.Append());
  ctx.document.receipts.Add(insurance);  // as the receipt commands keep the open logbook's list

  ui::CTermineDlg dialog(ctx);
  ASSERT_TRUE(ShowActive(dialog));
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
  ClickRow(dialog, "Haftpflicht");
  EXPECT_FALSE(ControlOf(dialog, ui::kReminderDone)->isEnabled());  // an offer is taken over first
  EXPECT_TRUE(LoadReminders(ctx.files.LogbookFile).empty());
  WhenDialogOpens([](QDialog& d) {
    ClickInto(ControlOf(d, ReminderField::kNote));
    TypeHere("Beitrag prüfen");
    ClickButton(d, ui::kReminderOk);
  });
  ClickButton(dialog, ui::kReminderEdit);

  const std::vector<ReminderItem> stored = LoadReminders(ctx.files.LogbookFile);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].receiptId, insurance.Id());
  EXPECT_EQ(stored[0].text, "Haftpflicht");
  EXPECT_EQ(stored[0].dueDate, (Date{1, 1, 2027}));
  EXPECT_EQ(stored[0].everyMonths, 6);
  EXPECT_EQ(stored[0].note, "Beitrag prüfen");
  // The stored reminder stands in for the offer: one row, now with "Erledigt".
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
  ClickRow(dialog, "Haftpflicht");
  EXPECT_TRUE(ControlOf(dialog, ui::kReminderDone)->isEnabled());
}

TEST_F(ReminderDialogsTest, TheListShowsThePredictedDateWholeAndALongTitleInItsTooltip) {
  ReminderFields service;
  service.kind = static_cast<int>(ReminderKind::kOwnText);
  service.text = "Reifenwechsel auf Winterreifen bei Reifen Günther in Mönchengladbach-Rheydt";
  service.dueOdometer = 150000;  // 14,000 km ahead: the line ends with the predicted date
  service.note = "Autohaus Müller, Düsseldorf-Oberkassel, Hansaallee 249";
  ASSERT_NE(AddReminder(ctx.files.LogbookFile, service), 0u);
  ui::CTermineDlg dialog(ctx);
  ASSERT_TRUE(ShowActive(dialog));
  QTreeWidget* list = dialog.List();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  const QTreeWidgetItem* item = list->topLevelItem(0);
  ASSERT_NE(item->text(1).indexOf("voraussichtlich am"), -1) << item->text(1).toStdString();
  EXPECT_GE(list->header()->sectionSize(1), list->fontMetrics().horizontalAdvance(item->text(1)));
  // A title or note cut on a small screen is whole in its tooltip.
  EXPECT_EQ(item->toolTip(0).toStdString(), service.text);
  EXPECT_EQ(item->toolTip(2).toStdString(), service.note);
}

}  // namespace
}  // namespace odolux

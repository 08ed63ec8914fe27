// The trip list's year close commands as a person uses them: the "Ausgabe" menu offers them in
// the tax-office mode only, the year is typed into the question for it, the check's question is
// answered, and the seal is what the file then holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

#include "common/CommandIds.h"
#include "data/SealMessages.h"
#include "data/YearSeal.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/YearCloseCommands.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"

namespace odolux {
namespace {

using ui::CFahrtenDlg;
namespace year_command = ui::year_command;

class YearCloseCommandsTest : public test::LogbookFixture {
 protected:
  std::vector<int> OutputMenu(CFahrtenDlg& view) {
    QMenu menu;
    std::vector<int> ids;
    if (!view.FillDropDown(command::kOutputMenu, &menu)) return ids;
    for (QAction* a : menu.actions()) {
      if (!a->isSeparator()) ids.push_back(a->data().toInt());
    }
    return ids;
  }

  // Types the year into the year question once it is open, and confirms it with Return. A
  // question still open after a while is closed, so that a failing test ends.
  void TypeYearWhenAsked(const QString& year) {
    asked = nullptr;
    QTimer::singleShot(0, [this, year] {
      asked = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!asked) return;
      QSpinBox* field = asked->findChild<QSpinBox*>();
      if (!field || !test::ShowActive(*asked)) return;
      test::ClickInto(field->findChild<QLineEdit*>());
      test::TypeHere(year);
      test::PressKey(Qt::Key_Return);
    });
    guard.disconnect();
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (auto* open = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
        open->reject();
    });
    guard.start(5000);
  }

  QInputDialog* asked = nullptr;
  QTimer guard;  // ends with the test
};

TEST_F(YearCloseCommandsTest, OnlyTheTaxOfficeModeOffersTheYearClose) {
  const int commands[] = {year_command::kCloseYear, year_command::kReopenYear,
                          year_command::kAuditorPackage};
  for (bool taxMode : {true, false}) {
    SCOPED_TRACE(taxMode);
    ASSERT_FALSE(Create(taxMode, taxMode ? "K-T 1" : "K-F 1").empty());
    CFahrtenDlg view(ctx, nullptr);
    const std::vector<int> ids = OutputMenu(view);
    for (int id : commands) {
      EXPECT_EQ(std::count(ids.begin(), ids.end(), id), taxMode ? 1 : 0) << id;
    }
  }
}

TEST_F(YearCloseCommandsTest, TheTypedYearIsClosedOnceTheQuestionIsConfirmed) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300, {10, 11, 2024}}, {"Köln", 200, {5, 1, 2026}}});
  CFahrtenDlg view(ctx, nullptr);
  ASSERT_TRUE(test::ShowActive(view));
  struct Case {
    int answer;  // to the question with the year's findings
    bool closed;
    int told;
  };
  for (const Case& k : {Case{IDCANCEL, false, 0}, Case{IDOK, true, msg::kYearClosedDone}}) {
    SCOPED_TRACE(k.answer);
    ui.shown.clear();
    ui.answers = {k.answer};
    TypeYearWhenAsked("2024");
    EXPECT_TRUE(view.HandleCommand(year_command::kCloseYear));
    EXPECT_NE(asked, nullptr);
    const std::vector<int> ids = ui.ShownIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), msg::kAskCloseYear);
    EXPECT_NE(ui.shown.front().text.find("Jahr 2024 abschließen"), std::string::npos);
    if (k.told) EXPECT_EQ(ids.back(), k.told);
    EXPECT_EQ(ctx.document.seals.IsClosed(2024), k.closed);
  }
  // The seal is in the file: read back by a fresh scan.
  const SealScan scan = ScanSeals(ctx.files.LogbookFile);
  ASSERT_EQ(scan.seals.size(), 1u);
  EXPECT_EQ(scan.seals[0].fields.year, 2024);
  EXPECT_EQ(scan.seals[0].fields.tripCount, 1);
}

}  // namespace
}  // namespace odolux

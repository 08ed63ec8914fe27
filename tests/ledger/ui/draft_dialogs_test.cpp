// The drafts and the import in the window, used as a person does: the drafts list marks what
// is missing and "Eintragen" makes the selected draft a trip through the entry; the import
// dialog maps a column chosen from its list, shows the first 20 rows with the reasons of the
// unreadable ones, keeps the mapping under a name and imports with the real button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <fstream>

#include "app/ImportSettings.h"
#include "common/CommandIds.h"
#include "ledger/Drafts.h"
#include "ledger/ImportMessages.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/DraftDialogs.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"

namespace odolux::ui {
namespace {

class DraftDialogsTest : public test::LogbookFixture {
 protected:
  std::string WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(dir.File(name), std::ios::binary) << content;
    return dir.File(name);
  }
};

TEST_F(DraftDialogsTest, EnterMakesTheSelectedDraftATripAndTheViewCountsTheRest) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, Date{2, 12, 2026}}});
  DraftFields draft;
  draft.startDate = {3, 12, 2026};
  draft.startPlace = "Bonn";
  draft.startStreet = "Markt 1";
  draft.destinationPlace = "Düsseldorf";
  draft.distance = 712;
  ASSERT_TRUE(StoreDraft(ctx.files.LogbookFile, draft));
  draft.destinationPlace.clear();
  ASSERT_TRUE(StoreDraft(ctx.files.LogbookFile, draft));

  CFahrtenDlg view(ctx, nullptr);
  view.ReloadList(0);
  EXPECT_FALSE(view.DraftsButton()->isHidden());
  EXPECT_EQ(view.DraftsButton()->text(), QString::fromUtf8("Entwürfe (2)"));
  QMenu menu;
  ASSERT_TRUE(view.FillDropDown(command::kEditMenu, &menu));
  bool offered = false;
  for (QAction* a : menu.actions())
    offered |= a->text() == QString::fromUtf8("Fahrten importieren…");
  EXPECT_TRUE(offered);

  CEntwurfListDlg dialog(ctx);
  ASSERT_TRUE(test::ShowActive(dialog));
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), 2);
  const int hint = table->columnCount() - 1;
  EXPECT_EQ(table->item(0, hint)->text(), QString::fromUtf8("Fahrt-Typ fehlt"));
  EXPECT_EQ(table->item(1, hint)->text(), QString::fromUtf8("Ziel fehlt, Fahrt-Typ fehlt"));

  std::vector<TripEntryRequest> shown;
  ui.enterTrip = [&](TripEntryRequest& r) {
    shown.push_back(r);
    r.trip.tripType = CFahrt::kBusiness;
    r.trip.purpose = "Messe";
    return true;
  };
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualItemRect(table->item(0, 0)).center());
  test::ClickButton(dialog, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].prefilled);
  EXPECT_EQ(shown[0].trip.destinationPlace, "Düsseldorf");
  EXPECT_EQ(shown[0].trip.startOdometer, 10300);
  ASSERT_EQ(ctx.document.ledger.Count(), 2);
  const TripEntry& trip = ctx.document.ledger.At(1);
  EXPECT_EQ(trip.destination.city, "Düsseldorf");
  EXPECT_EQ(trip.distance, 712);
  EXPECT_EQ(trip.purpose, "Messe");
  EXPECT_EQ(table->rowCount(), 1);
  EXPECT_TRUE(dialog.TripsEntered());
  // "Löschen" asks first: cancelled, the draft stays; confirmed, it goes.
  ui.answers = {IDCANCEL};
  test::ClickButton(dialog, 2001);
  EXPECT_EQ(table->rowCount(), 1);
  view.ReloadList(0);
  EXPECT_EQ(view.DraftsButton()->text(), QString::fromUtf8("Entwürfe (1)"));
  ui.answers = {IDOK};
  test::ClickButton(dialog, 2001);
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(ui.shown.back().id, msg::kAskDeleteDraft);
  view.ReloadList(0);
  EXPECT_TRUE(view.DraftsButton()->isHidden());
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
}

TEST_F(DraftDialogsTest, TheImportMapsAChosenColumnPreviewsAndImports) {
  ASSERT_FALSE(Create(false).empty());
  std::string csv = "Wann;Nach;km;Art\n";
  csv += "kein Datum;Bonn;3,0;G\n";
  for (int day = 1; day <= 24; ++day)
    csv += std::to_string(day) + ".11.2026;Ort " + std::to_string(day) + ";12,5;G\n";
  const std::string path = WriteFile("t.csv", csv);

  CImportDlg dialog(ctx, path);
  ASSERT_TRUE(dialog.Valid());
  ASSERT_TRUE(test::ShowActive(dialog));
  // "Wann" names no date the guess knows: nothing can be imported yet.
  EXPECT_FALSE(dialog.ImportButton()->isEnabled());
  EXPECT_EQ(dialog.Preview()->rowCount(), 0);
  EXPECT_FALSE(dialog.Problem()->text().isEmpty());

  // The date's list comes first and has the focus.
  ASSERT_TRUE(test::HasFocus(dialog, 1100));
  test::ChooseFromComboPopup(dialog.FieldCombo(ImportField::kDate), "Wann");
  ASSERT_TRUE(dialog.ImportButton()->isEnabled());
  QTableWidget* preview = dialog.Preview();
  ASSERT_EQ(preview->rowCount(), 20);
  EXPECT_EQ(preview->item(0, 1)->text(), QString::fromUtf8("nicht lesbar"));
  EXPECT_EQ(preview->item(0, preview->columnCount() - 1)->text(),
            QString::fromUtf8("Datum nicht lesbar: kein Datum"));
  EXPECT_EQ(preview->item(1, 6)->text(), QString::fromUtf8("Ort 1"));
  EXPECT_EQ(preview->item(1, 1)->text(), QString::fromUtf8("Fahrt"));

  test::ClickInto(dialog.MappingName());
  test::TypeHere("Tabelle 2026");
  test::ClickButton(dialog, 1201);
  const auto kept = LoadImportMapping(ctx.shell.settings, "Tabelle 2026");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->substr(0, 7), "date=1;");

  // The first trip of the logbook needs a start: the import asks for the current location.
  ui.location = std::make_pair(Place{"Ring 1", "Köln"}, 10000);
  test::ClickButton(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Without a start odometer in the file the first trip starts where the location dialog said.
  ASSERT_EQ(ctx.document.ledger.Count(), 24);
  EXPECT_TRUE(dialog.Result().draftIds.empty());
  EXPECT_EQ(ctx.document.ledger.At(0).startOdometer, 10000);
  EXPECT_EQ(ctx.document.ledger.At(0).start.city, "Köln");
  EXPECT_EQ(ctx.document.ledger.At(23).destination.city, "Ort 24");
}

}  // namespace
}  // namespace odolux::ui

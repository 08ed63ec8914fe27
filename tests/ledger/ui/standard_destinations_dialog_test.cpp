// The standard destinations dialog, the standard trip dialog and the place dialog on a real
// logbook, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/LiteralMarkup.h"
#include "data/OptionTable.h"
#include "ledger/TripMessages.h"
#include "ledger/ui/COrtDlg.h"
#include "ledger/ui/CStandardDlg.h"
#include "ledger/ui/CStandardEditDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

// Each test opens a logbook that holds two learned standard trips.
class StandardDestinationsDialogTest : public test::LogbookFixture {
 protected:
  // Entering the two trips is what creates the standard trips. The assert makes sure every test
  // starts from exactly these two.
  void SetUp() override {
    ASSERT_FALSE(Create(false).empty());
    // Köln, Ring 1 → Bonn, then Bonn → Aachen: two learned standard trips.
    Enter({{"Bonn", 300}, {"Aachen", 700}});
    ASSERT_EQ(ctx.document.standardTrips.Count(), 2);
  }
  // Gives the first line of column 0 in each row. That line begins with "<b>" on the active tab
  // and "<gray>" on the deleted tab.
  std::vector<QString> FirstLines(CStandardDlg& d) {
    std::vector<QString> out;
    CListModel& rows = d.List()->Model();
    for (int r = 0; r < rows.rowCount(); ++r) out.push_back(rows.Cell(r, 0).section('\n', 0, 0));
    return out;
  }
};

TEST_F(StandardDestinationsDialogTest, DeletedDestinationsMoveBetweenTheTabs) {
  CStandardDlg dialog(ctx, nullptr);
  using Lines = std::vector<QString>;
  EXPECT_EQ(FirstLines(dialog), (Lines{"<b>Bonn", "<b>Aachen"}));
  // Buttons are found by their object name, which is their numeric id as text.
  auto* restore = dialog.findChild<QPushButton*>(QString::number(CStandardDlg::kRestore));
  auto* newButton = dialog.findChild<QPushButton*>(QString::number(CStandardDlg::kNew));
  ASSERT_TRUE(restore && newButton);
  // On the first tab only "new" is offered, and restore stays hidden.
  EXPECT_TRUE(restore->isHidden());

  dialog.List()->SelectRow(0);
  // The scripted answer to the confirmation question. DeleteSelected asks kAskMoveToDeleted before
  // it moves the row.
  ui.answers = {IDOK};
  dialog.DeleteSelected();
  EXPECT_EQ(ui.ShownIds().back(), msg::kAskMoveToDeleted);
  EXPECT_EQ(FirstLines(dialog), (Lines{"<b>Aachen"}));
  // Tab 1 holds the deleted destinations: it shows restore and hides "new".
  dialog.ShowTab(1);
  EXPECT_EQ(FirstLines(dialog), (Lines{"<gray>Bonn"}));
  EXPECT_FALSE(restore->isHidden());
  EXPECT_TRUE(newButton->isHidden());

  // A cancelled question changes nothing.
  dialog.List()->SelectRow(0);
  ui.answers = {IDCANCEL};
  dialog.RestoreSelected();
  EXPECT_EQ(FirstLines(dialog), (Lines{"<gray>Bonn"}));
  ui.answers = {IDOK};
  dialog.RestoreSelected();
  EXPECT_EQ(ui.ShownIds().back(), msg::kAskRestore);
  // The restored row leaves the deleted tab, and tab 0 shows both destinations again.
  EXPECT_TRUE(FirstLines(dialog).empty());
  dialog.ShowTab(0);
  EXPECT_EQ(FirstLines(dialog).size(), 2u);
  // Reading back from the file shows that the restore was stored, not only changed in memory.
  ctx.document.standardTrips.Load(ctx.files.LogbookFile);  // what the file holds
  for (const auto& s : ctx.document.standardTrips.Items()) EXPECT_FALSE(s.removed);
}

TEST_F(StandardDestinationsDialogTest, ANewDestinationIsAddedSelectedAndThePurposeOptionStored) {
  // Scripted answers for the edit dialog. A distance of 450 tenths is expected as "45,0 km".
  ui.editStandardTrip = [](CStandardFahrt& s) {
    s.startPlace = "Köln";
    s.destinationPlace = "Düren";
    s.distance = 450;
    return true;
  };
  CStandardDlg dialog(ctx, nullptr);
  // New appends a third row and selects only that one.
  dialog.New();
  ASSERT_EQ(dialog.List()->Model().rowCount(), 3);
  ASSERT_EQ(dialog.List()->SelectedRows().size(), 1);
  const int row = dialog.List()->SelectedRows().front();
  // No street was given, so nothing follows the newline after the city line.
  EXPECT_EQ(dialog.List()->Model().Cell(row, 0), QString::fromUtf8("<b>Düren\n"));
  EXPECT_EQ(dialog.List()->Model().Cell(row, 2), QString::fromUtf8("45,0 km"));

  auto* purpose = dialog.findChild<QCheckBox*>(QString::number(CStandardDlg::kPurposeIndependent));
  ASSERT_NE(purpose, nullptr);
  EXPECT_FALSE(purpose->isChecked());
  // Ticking the box writes the option at once, while the dialog is still open.
  purpose->setChecked(true);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kPurposeIndependent, 0), 1);
}

TEST_F(StandardDestinationsDialogTest, TheStandardTripDialogChecksItsFieldsInOrder) {
  CStandardEditDlg dialog(ctx, StandardTripFields{}, nullptr);
  auto* distance = dialog.findChild<QLineEdit*>(QString::number(CStandardEditDlg::kDistance));
  ASSERT_NE(distance, nullptr);
  struct Step {
    std::function<void()> change;
    // Each step adds one field to what the earlier steps set. The checks run in the order start,
    // destination, distance, so each accept reports only the first field still missing. The last
    // step fills everything in, and the dialog accepts.
    int message;  // 0: accepted
  };
  const Step steps[] = {
      {[] {}, msg::kStandardTripNoStart},
      {[&] {
         dialog.SetStart(Place{"Ring 1", "Köln"});
       },
       msg::kStandardTripNoDestination},
      {[&] {
         dialog.SetDestination(Place{"", "Bonn"}, 7);
       },
       msg::kStandardTripNoDistance},
      {[&] { distance->setText("12,5"); }, 0},
  };
  for (const Step& s : steps) {
    // Cleared so that ShownIds holds only what this one accept showed.
    ui.shown.clear();
    s.change();
    dialog.accept();
    EXPECT_EQ(ui.ShownIds(), s.message ? std::vector<int>{s.message} : std::vector<int>{});
    EXPECT_EQ(dialog.result() == QDialog::Accepted, s.message == 0);
  }
  // "12,5" is stored as 125 tenths. Symbol 7 comes from SetDestination.
  EXPECT_EQ(dialog.Values().distance, 125);
  EXPECT_EQ(dialog.Values().destinationSymbol, 7);
  EXPECT_EQ(dialog.Values().startStreet, "Ring 1");
}

// The place links show what was typed: a "<" in a city or street opens no tag.
TEST_F(StandardDestinationsDialogTest, ThePlaceLinksShowTypedPlacesLiterally) {
  // kLiteralMark placed after a typed "<" keeps the markup reader from opening a tag there.
  const QString lt = QString::fromUtf8("<" + std::string(kLiteralMark));
  CStandardEditDlg dialog(ctx, StandardTripFields{}, nullptr);
  dialog.SetStart(Place{"<b>Ring 1", "K</link>ln"});
  dialog.SetDestination(Place{"Markt", "<red>Bonn"}, 7);
  const struct {
    int id;
    QString expected;
  } links[] = {
      {CStandardEditDlg::kStartLink,
       "<h1><link>K" + lt + "/link>ln</link></h1><br>" + lt + "b>Ring 1"},
      {CStandardEditDlg::kDestinationLink, "<h1><link>" + lt + "red>Bonn</link></h1><br>Markt"},
  };
  for (const auto& link : links) {
    auto* label = dialog.findChild<CHtmlTextCtrl*>(QString::number(link.id));
    ASSERT_NE(label, nullptr) << link.id;
    EXPECT_EQ(label->Text(), link.expected) << link.id;
  }
}

// A typed "</link>" or "<b>" in a place ends no link and starts no bold run.
TEST_F(StandardDestinationsDialogTest, TheStandardTripDialogShowsTypedPlacesAsTyped) {
  CStandardEditDlg dialog(ctx, StandardTripFields{}, nullptr);
  dialog.SetStart(Place{"<b>Ring</b> 1", "Köln</link><red>"});
  auto* start = dialog.findChild<CHtmlTextCtrl*>(QString::number(CStandardEditDlg::kStartLink));
  ASSERT_NE(start, nullptr);
  // The expected text is built from LiteralMarkup of the typed city and street, each placed where
  // the link layout puts it.
  EXPECT_EQ(start->Text().toStdString(), "<h1><link>" + LiteralMarkup("Köln</link><red>") +
                                             "</link></h1><br>" + LiteralMarkup("<b>Ring</b> 1"));
}

TEST_F(StandardDestinationsDialogTest,
       ThePlaceDialogOffersKnownPlacesAndASymbolOnlyForDestinations) {
  // A symbol below -1 hides the symbol button, and SetSymbol then leaves Symbol() unchanged. With
  // 4 the button shows, and SetSymbol(9) takes effect.
  for (int symbol : {-2, 4}) {
    COrtDlg dialog(ctx, Place{"", "Bonn"}, symbol, nullptr);
    auto* city = dialog.findChild<QComboBox*>(QString::number(COrtDlg::kCity));
    auto* street = dialog.findChild<QComboBox*>(QString::number(COrtDlg::kStreet));
    auto* button = dialog.findChild<QToolButton*>(QString::number(COrtDlg::kSymbol));
    ASSERT_TRUE(city && street && button);
    EXPECT_EQ(button->isHidden(), symbol < -1);
    // The street list follows the city in the edit text: Bonn offers "Markt 1", and after typing
    // Köln it offers "Ring 1".
    EXPECT_EQ(city->count(), 3);    // Aachen, Bonn, Köln
    EXPECT_EQ(street->count(), 1);  // Bonn's "Markt 1"
    city->setEditText(QString::fromUtf8("Köln"));
    EXPECT_EQ(street->itemText(0), QString::fromUtf8("Ring 1"));
    street->setEditText(QString::fromUtf8("Ring 1"));
    dialog.SetSymbol(9);
    // SameAs matches the lower-case place here.
    EXPECT_TRUE(dialog.ChosenPlace().SameAs(Place{"ring 1", "köln"}));
    EXPECT_EQ(dialog.Symbol(), symbol < -1 ? symbol : 9);
  }
}

}  // namespace
}  // namespace odolux::ui

#include <gtest/gtest.h>

#include <QPushButton>
#include "data/OptionTable.h"

#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/FahrtShowDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

class TripListViewTest : public test::LogbookFixture {};

TEST_F(TripListViewTest, ShowsTheTripsAndDeletesThroughTheSelectedTripIds) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  CFahrtenDlg view(ctx, nullptr);
  CListModel& rows = view.List()->Model();
  ASSERT_EQ(rows.rowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows.ItemData(r), static_cast<qint64>(IdAt(r)));
  int destination = -1;
  for (int c = 0; c < rows.columnCount(); ++c) {
    if (rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == "Zielort")
      destination = c;
  }
  ASSERT_GE(destination, 0);
  EXPECT_EQ(rows.Cell(1, destination), QString::fromUtf8("<b>Köln\nMarkt 1"));

  const std::uint32_t third = IdAt(2);
  view.List()->SelectRow(1);
  ui.answers = {IDOK};
  EXPECT_TRUE(view.HandleCommand(trip_command::kDeleteTrips));
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(rows.ItemData(1), static_cast<qint64>(third));
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
  // The later trip moved down by the deleted distance and now starts where the first ended.
  EXPECT_EQ(ctx.document.ledger.At(1).startOdometer, 10300);
  ASSERT_EQ(view.List()->SelectedRows().size(), 1);
  EXPECT_EQ(rows.ItemData(view.List()->SelectedRows().front()), static_cast<qint64>(third));
}

TEST_F(TripListViewTest, TogglesStoreTheirOptionAndRebuildTheList) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  ctx.Trips().EditTrip(IdAt(1));  // strikes it and adds the corrected trip
  CFahrtenDlg view(ctx, nullptr);
  CListModel& rows = view.List()->Model();
  ASSERT_EQ(rows.rowCount(), 3);
  const int columns = rows.columnCount();

  EXPECT_TRUE(view.HandleCommand(32819));  // "Gestrichene Fahrten anzeigen"
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kShowStruck, 1), 0);
  EXPECT_EQ(rows.rowCount(), 2);
  EXPECT_TRUE(view.HandleCommand(32858));  // "Fahrt-Typ": a column more
  EXPECT_EQ(rows.columnCount(), columns + 1);
  EXPECT_TRUE(view.HandleCommand(32819));
  EXPECT_EQ(rows.rowCount(), 3);
}

TEST_F(TripListViewTest, TheShowDialogPresentsTheTripAndOffersEditOnlyForActiveTrips) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  ctx.Trips().EditTrip(IdAt(1));
  for (bool struck : {false, true}) {
    const std::uint32_t id = struck ? IdAt(1) : IdAt(0);
    FahrtShowDlg dialog(ctx, id, nullptr);
    ASSERT_TRUE(dialog.Valid());
    auto* purpose = dialog.findChild<CHtmlTextCtrl*>(QString::number(FahrtShowDlg::kPurposeBlock));
    auto* date = dialog.findChild<CHtmlTextCtrl*>(QString::number(FahrtShowDlg::kDateBlock));
    auto* edit = dialog.findChild<QPushButton*>(QString::number(FahrtShowDlg::kEdit));
    ASSERT_TRUE(purpose && date && edit);
    EXPECT_EQ(purpose->Text(), QString::fromUtf8("<h1>Kunde</h1>"));
    EXPECT_EQ(date->Text().startsWith(QString::fromUtf8("<h1><red>Fahrt wurde gestrichen")),
              struck);
    EXPECT_EQ(edit->isEnabled(), !struck);
  }
  EXPECT_FALSE(FahrtShowDlg(ctx, 999999, nullptr).Valid());
}

}  // namespace
}  // namespace odolux::ui

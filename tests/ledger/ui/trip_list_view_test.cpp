/*
 * Tests of the trip list view, the single-trip show dialog and the change journal, each run
 * against a logbook that the fixture creates and fills. In every test, Create sets up a logbook,
 * in tax-office mode when passed true, and Enter appends trips before any view is built, because a
 * view reads the ledger when it is constructed. Commands go through HandleCommand or real button
 * clicks. Scripted answers, save paths and trip-entry callbacks on the fixture's ui stand in for
 * the user. Results are read back from the list model, the ledger, the options or the written
 * file.
 */
#include <gtest/gtest.h>

#include <set>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <map>

#include "common/CommandIds.h"
#include "common/Zeitraum.h"
#include "data/OptionTable.h"
#include "output/TripExportCommands.h"

#include "common/LiteralMarkup.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/FahrtShowDlg.h"
#include "ledger/ui/JournalDlg.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

class TripListViewTest : public test::LogbookFixture {};

TEST_F(TripListViewTest, ShowsTheTripsAndDeletesThroughTheSelectedTripIds) {
  ASSERT_FALSE(Create(false).empty());
  // The odometer is kept in tenths of a kilometre: Bonn ends at 10300, Köln runs from 10300 to
  // 10550 and Aachen starts at 10550.
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  CFahrtenDlg view(ctx, nullptr);
  CListModel& rows = view.List()->Model();
  ASSERT_EQ(rows.rowCount(), 3);
  // The item data of each row is the trip id, so row order can be compared with ledger order
  // through IdAt.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows.ItemData(r), static_cast<qint64>(IdAt(r)));
  int destination = -1;
  // The column is looked up by its caption because its index depends on which optional columns are
  // switched on.
  for (int c = 0; c < rows.columnCount(); ++c) {
    if (rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == "Zielort")
      destination = c;
  }
  ASSERT_GE(destination, 0);
  // A destination cell holds the place in bold and the street on a second line.
  EXPECT_EQ(rows.Cell(1, destination), QString::fromUtf8("<b>Köln\nMarkt 1"));

  // The id is taken before the delete, because IdAt indexes the ledger and shifts once a trip is
  // gone.
  const std::uint32_t third = IdAt(2);
  view.List()->SelectRow(1);
  // The scripted answer confirms the question the delete command shows; without it the command
  // would find no answer queued.
  ui.answers = {IDOK};
  EXPECT_TRUE(view.HandleCommand(trip_command::kDeleteTrips));
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(rows.ItemData(1), static_cast<qint64>(third));
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
  // The later trip moved down by the deleted distance and now starts where the first ended.
  EXPECT_EQ(ctx.document.ledger.At(1).startOdometer, 10300);
  // The selection follows the trip id rather than the row index, so the trip that moved into row 1
  // is the one selected.
  ASSERT_EQ(view.List()->SelectedRows().size(), 1);
  EXPECT_EQ(rows.ItemData(view.List()->SelectedRows().front()), static_cast<qint64>(third));
}

TEST_F(TripListViewTest, TogglesStoreTheirOptionAndRebuildTheList) {
  // In tax-office mode an edit does not overwrite a trip: the original is struck and a corrected
  // trip is added.
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  ctx.Trips().EditTrip(IdAt(1));  // strikes it and adds the corrected trip
  CFahrtenDlg view(ctx, nullptr);
  CListModel& rows = view.List()->Model();
  // There are three rows: the two entered trips plus the correction, because struck trips are
  // listed by default.
  ASSERT_EQ(rows.rowCount(), 3);
  const int columns = rows.columnCount();

  EXPECT_TRUE(view.HandleCommand(32819));  // "Gestrichene Fahrten anzeigen"
  // The toggle writes its option at once; the second argument is the default used when nothing is
  // stored.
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
    // After the edit, IdAt(1) is still the struck original, and its purpose is the one it had
    // before the edit.
    const std::uint32_t id = struck ? IdAt(1) : IdAt(0);
    FahrtShowDlg dialog(ctx, id, nullptr);
    ASSERT_TRUE(dialog.Valid());
    auto* purpose = dialog.findChild<CHtmlTextCtrl*>(QString::number(FahrtShowDlg::kPurposeBlock));
    auto* date = dialog.findChild<CHtmlTextCtrl*>(QString::number(FahrtShowDlg::kDateBlock));
    auto* edit = dialog.findChild<QPushButton*>(QString::number(FahrtShowDlg::kEdit));
    ASSERT_TRUE(purpose && date && edit);
    // Both trips show the purpose that Enter gave them, since the edit went into the correction
    // and not into either of these.
    EXPECT_EQ(purpose->Text(), QString::fromUtf8("<h1>Kunde</h1>"));
    EXPECT_EQ(date->Text().contains(QString::fromUtf8("<red>Fahrt wurde gestrichen")), struck);
    EXPECT_EQ(edit->isEnabled(), !struck);
  }
  // An id that is in no ledger gives a dialog that reports itself invalid rather than one that
  // shows an empty trip.
  EXPECT_FALSE(FahrtShowDlg(ctx, 999999, nullptr).Valid());
}

TEST_F(TripListViewTest, TheShownTripListsItsChangesFromTheJournal) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe <b>";
    return true;
  };
  ctx.Trips().EditTrip(IdAt(1));
  // Outside tax-office mode the edit changes IdAt(1) in place, so its journal holds both its
  // creation and the edit.
  FahrtShowDlg dialog(ctx, IdAt(1), nullptr);
  auto* changes = dialog.findChild<CMultiListCtrl*>(QString::number(FahrtShowDlg::kChanges));
  ASSERT_TRUE(changes);
  CListModel& rows = changes->Model();
  QStringList purpose;
  for (int r = 0; r < rows.rowCount(); ++r) {
    // Column 1 starts with the field name, and only the purpose changes are compared.
    if (rows.Cell(r, 1).startsWith("purpose")) purpose << rows.Cell(r, 1);
  }
  // The creation and the edit; the typed text shown literally.
  EXPECT_EQ(purpose,
            (QStringList{QString::fromUtf8("purpose\n → Kunde"),
                         QString::fromUtf8("purpose\nKunde → ") + Q(LiteralMarkup("Messe <b>"))}));
  FahrtShowDlg other(ctx, IdAt(0), nullptr);
  auto* otherChanges = other.findChild<CMultiListCtrl*>(QString::number(FahrtShowDlg::kChanges));
  ASSERT_TRUE(otherChanges);
  for (int r = 0; r < otherChanges->Model().rowCount(); ++r) {
    EXPECT_FALSE(otherChanges->Model().Cell(r, 1).contains("Messe"));
  }
}

TEST_F(TripListViewTest, TheChangesOfThePeriodCanBeLimitedToTheSelectedTrip) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 250, Date{5, 2, 2026}}});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  ctx.Trips().EditTrip(IdAt(0));
  // The period covers everything, and IdAt(1) is the trip that the "only this trip" button
  // restricts the list to.
  JournalDlg dialog(ctx, CZeitraum{true, Date{}, Date{}}, IdAt(1), nullptr);
  dialog.show();
  CListModel& rows = dialog.List()->Model();
  auto records = [&] {
    std::set<QString> names;
    // The first line of column 1 names the record, such as "Fahrt" followed by the id, so several
    // changes to one trip collapse into one name.
    for (int r = 0; r < rows.rowCount(); ++r) names.insert(rows.Cell(r, 1).section('\n', 0, 0));
    return names;
  };
  const QString first = QString("Fahrt %1").arg(IdAt(0)), second = QString("Fahrt %1").arg(IdAt(1));
  EXPECT_TRUE(records().count(first) && records().count(second));
  test::ClickButton(dialog, JournalDlg::kOnlyTrip);
  EXPECT_EQ(records(), std::set<QString>{second});
  // A second click switches the filter off again and brings the other trip's records back.
  test::ClickButton(dialog, JournalDlg::kOnlyTrip);
  EXPECT_TRUE(records().count(first));
  // Changes are listed by the day they were made: none of them in 2025.
  JournalDlg past(ctx, CZeitraum{false, Date{1, 1, 2025}, Date{31, 12, 2025}}, 0, nullptr);
  EXPECT_EQ(past.List()->Model().rowCount(), 0);
}

TEST_F(TripListViewTest, AChangedColumnWidthIsStoredAndComesBackInTheNextView) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  std::array<int, kTripListColumnCount> units{};
  {
    CFahrtenDlg view(ctx, nullptr);
    view.resize(1000, 600);
    // Widths are compared in the view's own units, not in pixels, because units are what is
    // stored.
    units = view.ColumnUnits();
    int destination = -1;
    CListModel& rows = view.List()->Model();
    for (int c = 0; c < rows.columnCount(); ++c) {
      if (rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == "Zielort")
        destination = c;
    }
    ASSERT_GE(destination, 0);
    view.List()->horizontalHeader()->resizeSection(destination, 900);
    EXPECT_GT(view.ColumnUnits()[kColumnDestination], units[kColumnDestination]);
    units = view.ColumnUnits();
  }
  // List 0 holds the trip list's widths, one entry per column of the full column set.
  const std::vector<int> stored = ctx.shell.settings.ReadListWidths(0);
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kTripListColumnCount));
  EXPECT_EQ(stored[kColumnDestination], units[kColumnDestination]);
  CFahrtenDlg again(ctx, nullptr);
  EXPECT_EQ(again.ColumnUnits(), units);
}

TEST_F(TripListViewTest, AnEditInPlaceRedrawsItsRowWithoutReloadingTheList) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}});
  CFahrtenDlg view(ctx, nullptr);
  CListModel& rows = view.List()->Model();
  int resets = 0;
  std::vector<int> redrawnRows;
  // A model reset would mean the whole list was reloaded, while dataChanged marks a single redrawn
  // row.
  QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(
      &rows, &QAbstractItemModel::dataChanged,
      [&](const QModelIndex& from, const QModelIndex&) { redrawnRows.push_back(from.row()); });
  view.List()->SelectRow(1);
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    r.trip.tripType = CFahrt::kPrivate;
    return true;
  };
  EXPECT_TRUE(view.HandleCommand(trip_command::kEditTrip));
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(redrawnRows, std::vector<int>{1});
  // The summary is updated with the row: the 250 of the Köln trip now count as private.
  EXPECT_EQ(view.Rows().Summary().kmByType[CFahrt::kPrivate], 250);
  bool purposeShown = false;
  for (int c = 0; c < rows.columnCount(); ++c) purposeShown |= rows.Cell(1, c).contains("Messe");
  EXPECT_TRUE(purposeShown);

  // A changed distance moves the later odometers: that is a reload.
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.distance = 500;
    return true;
  };
  view.List()->SelectRow(0);
  EXPECT_TRUE(view.HandleCommand(trip_command::kEditTrip));
  EXPECT_EQ(resets, 1);
}

TEST_F(TripListViewTest, ThePeriodArrowsStepAMonthAndAreHiddenForEverything) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}, {"Köln", 250, {3, 2, 2026}}});
  // A period that is flagged as covering everything has no neighbour to step to, so both arrows
  // are hidden.
  ctx.shell.tripPeriod = CZeitraum(true, {}, {});
  {
    CFahrtenDlg view(ctx, nullptr);
    EXPECT_TRUE(view.StepButton(true)->isHidden());
    EXPECT_TRUE(view.StepButton(false)->isHidden());
  }
  ctx.shell.tripPeriod = CZeitraum(false, {1, 1, 2026}, {31, 1, 2026});
  CFahrtenDlg view(ctx, nullptr);
  EXPECT_FALSE(view.StepButton(true)->isHidden());
  ASSERT_EQ(view.List()->Model().rowCount(), 1);
  view.StepButton(true)->click();
  // A step keeps whole months: January moves to the 1st to the 28th of February 2026.
  EXPECT_EQ(ctx.shell.tripPeriod, CZeitraum(false, {1, 2, 2026}, {28, 2, 2026}));
  ASSERT_EQ(view.List()->Model().rowCount(), 1);
  EXPECT_EQ(view.List()->Model().ItemData(0), static_cast<qint64>(IdAt(1)));
  view.StepButton(false)->click();
  // Two steps back from February land on December 2025, which has no trips.
  view.StepButton(false)->click();
  EXPECT_EQ(ctx.shell.tripPeriod, CZeitraum(false, {1, 12, 2025}, {31, 12, 2025}));
  EXPECT_EQ(view.List()->Model().rowCount(), 0);
}

TEST_F(TripListViewTest, TheDropDownsOfferTheCommandsWithTheTogglesChecked) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  ctx.options.SetNumber(OptionKey::kShowDriver, 1);
  ctx.options.SetNumber(OptionKey::kShowPieChart, 0);
  CFahrtenDlg view(ctx, nullptr);
  view.resize(1000, 600);
  view.show();
  EXPECT_TRUE(view.PieChart()->isHidden());
  struct Entry {
    bool enabled = false, checkable = false, checked = false;
  };
  // The entries of a drop-down by command id (the menu and its actions end with the call).
  auto entries = [&view](int dropDown) {
    QMenu menu;
    std::map<int, Entry> byId;
    // A drop-down that FillDropDown does not know yields an empty map, which the program menu
    // check relies on.
    if (!view.FillDropDown(dropDown, &menu)) return byId;
    for (QAction* a : menu.actions()) {
      if (!a->isSeparator())
        byId[a->data().toInt()] = {a->isEnabled(), a->isCheckable(), a->isChecked()};
    }
    return byId;
  };
  auto viewMenu = entries(command::kViewMenu);
  // Every view toggle appears, plus the changes and period commands, which are not checkable.
  ASSERT_EQ(viewMenu.size(), TripViewToggles().size() + 2);  // and the changes and the period
  EXPECT_FALSE(viewMenu.at(trip_command::kShowChanges).checkable);
  EXPECT_TRUE(viewMenu.at(32854).checked);   // "Fahrer", stored on
  EXPECT_FALSE(viewMenu.at(32928).checked);  // "Kreisdiagramm", stored off
  EXPECT_TRUE(viewMenu.at(32819).checked);   // struck trips: on by default
  EXPECT_FALSE(viewMenu.at(32858).checked);  // trip type: off by default
  EXPECT_FALSE(viewMenu.at(trip_command::kChoosePeriod).checkable);
  EXPECT_TRUE(view.HandleCommand(32928));
  EXPECT_FALSE(view.PieChart()->isHidden());
  // The option stays on while the chart is hidden for lack of room; the next line checks that the
  // menu still shows it checked.
  view.resize(500, 600);  // too narrow for the chart beside the summary
  EXPECT_TRUE(view.PieChart()->isHidden());
  EXPECT_TRUE(entries(command::kViewMenu).at(32928).checked);

  auto edit = entries(command::kEditMenu);
  EXPECT_TRUE(edit.at(trip_command::kNewTrip).enabled);
  EXPECT_FALSE(edit.at(trip_command::kEditTrip).enabled);      // nothing selected
  EXPECT_FALSE(edit.at(trip_command::kAddCostEntry).enabled);  // no receipt dialog installed
  view.List()->SelectRow(0);
  EXPECT_TRUE(entries(command::kEditMenu).at(trip_command::kEditTrip).enabled);
  auto output = entries(command::kOutputMenu);
  EXPECT_EQ(output.count(command::kTripCsvExport), 1u);
  EXPECT_EQ(output.count(command::kTripGdpduExport), 1u);
  EXPECT_EQ(output.count(trip_command::kPrint), 1u);
  EXPECT_TRUE(entries(command::kProgramMenu).empty());
}

TEST_F(TripListViewTest, TheCsvCommandExportsTheListedPeriod) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}, {"Aachen", 250, {3, 2, 2026}}});
  // The listed period is February alone, so only the second trip falls inside it.
  ctx.shell.tripPeriod = CZeitraum(false, {1, 2, 2026}, {28, 2, 2026});
  CFahrtenDlg view(ctx, nullptr);
  const std::string path = dir.File("fahrten.csv");
  ui.savePaths = {path};
  // Three answers are queued so that any confirmations the export shows are all accepted; the path
  // for the save dialog comes from savePaths.
  ui.answers = {IDOK, IDOK, IDOK};
  EXPECT_TRUE(view.HandleCommand(command::kTripCsvExport));
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString csv = QString::fromUtf8(file.readAll());
  // Only the February trip Bonn → Aachen; the January trip started at "Ring 1".
  EXPECT_TRUE(csv.contains("Aachen"));
  EXPECT_FALSE(csv.contains("Ring 1"));
}

}  // namespace
}  // namespace odolux::ui

/*
 * Tests for TripListModel on a logbook fixture. Each test creates a logbook, enters or edits trips
 * through the fixture's commands, then calls List() to build a fresh model over the document's
 * ledger and checks its cells, headers, status text and summaries. Trip distances are entered in
 * tenths of a kilometre, so 300 is shown as 30,0 km. List() must be called after the trips change,
 * since a model only reflects what it was last reloaded with.
 */
#include <gtest/gtest.h>

#include "common/Zeitraum.h"
#include "data/OptionTable.h"
#include "ledger/TripListModel.h"
#include "support/LogbookFixture.h"
#include "toolkit/ListCellMarkup.h"

namespace odolux {
namespace {

class TripListModelTest : public test::LogbookFixture {
 protected:
  // Each call builds a new model and replaces the previous one, so a reference returned by an
  // earlier call must not be used after the next call. The number column is forced on whatever the
  // options say, and the model is loaded with the whole logbook.
  TripListModel& List(bool showStruck = true, char decimal = ',') {
    model = std::make_unique<TripListModel>(ctx.document.ledger, ctx.document.drivers,
                                            ctx.document.receipts, ctx.document.groups,
                                            ctx.shell.localization);
    TripListSettings s = TripListSettings::FromOptions(ctx.options, false);
    s.showStruck = showStruck;
    s.column[kColumnNumber] = true;
    model->SetSettings(s);
    model->SetFormats(TripListFormats{decimal, 0, 0, "EUR"});
    model->Reload(CZeitraum(true, {}, {}));
    return *model;
  }
  // Cells of one column, in row order from row 0.
  std::vector<std::string> Column(const TripListModel& list, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < list.RowCount(); ++r) out.push_back(list.Cell(r, column));
    return out;
  }
  std::unique_ptr<TripListModel> model;
};

// Editing the second trip strikes it and adds a corrected copy, whose id comes back as selectId.
TEST_F(TripListModelTest, HidingStruckTripsKeepsTheDayNumbersOfTheOthers) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  std::uint32_t second = IdAt(1);
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  std::uint32_t corrected = ctx.Trips().EditTrip(second).selectId;

  TripListModel& shown = List(true);
  ASSERT_EQ(shown.RowCount(), 4);
  // The struck row carries the <x> markup and shares day number 2 with its copy; the third trip
  // keeps 3.
  EXPECT_EQ(Column(shown, kColumnNumber), (std::vector<std::string>{"1", "<x>2", "2", "3"}));
  EXPECT_EQ(shown.TripIdAt(1), second);
  EXPECT_EQ(shown.RowSymbol(1), -1);
  EXPECT_TRUE(shown.Cell(1, kColumnCostEntries).empty());

  // Without struck rows the copy moves up to row 1, and the struck trip has no row at all (-1).
  TripListModel& hidden = List(false);
  ASSERT_EQ(hidden.RowCount(), 3);
  EXPECT_EQ(Column(hidden, kColumnNumber), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(hidden.TripIdAt(1), corrected);
  EXPECT_EQ(hidden.RowOfTrip(second), -1);
  EXPECT_EQ(hidden.RowOfTrip(corrected), 1);
}

TEST_F(TripListModelTest, KilometresFollowTheDecimalSymbol) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 12345, {2, 1, 2026}, CFahrt::kBusiness},
         {"Köln", 5, {2, 1, 2026}, CFahrt::kPrivate}});
  struct Case {
    char decimal;
    const char* km;
    const char* odometer;
    const char* status;
  };
  // Entered 12345 tenths: 1.234,5 km. The odometer is 1.000,0 plus 1.234,5 = 2.234,5, and the
  // status adds the private 0,5 km for 1.235,0 km.
  const Case cases[] = {
      {',', "(G)  1.234,5 km", "2.234,5 km", "<h1>2 Fahrten     1.235,0 km"},
      {'.', "(G)  1,234.5 km", "2,234.5 km", "<h1>2 Fahrten     1,235.0 km"},
  };
  for (const Case& k : cases) {
    TripListModel& list = List(true, k.decimal);
    EXPECT_EQ(list.Cell(0, kColumnKm), k.km);
    EXPECT_EQ(list.Cell(1, kColumnKm).substr(0, 5), "(P)  ");
    EXPECT_EQ(list.Cell(0, kColumnOdometer), k.odometer);
    EXPECT_EQ(list.StatusText({}), k.status);
  }
}

TEST_F(TripListModelTest, StatusCountsAllRowsOrTheSelectedOnes) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  // A single selected row counts the whole list.
  EXPECT_EQ(List().StatusText({0}), "<h1>1 Fahrt     30,0 km");
  Enter({{"Köln", 250}, {"Aachen", 700}, {"Düren", 100}});
  TripListModel& list = List();
  // Still one selected row, so all four trips are summed: 300 + 250 + 700 + 100 = 1350 tenths,
  // shown as 135,0 km.
  EXPECT_EQ(list.StatusText({2}), "<h1>4 Fahrten     135,0 km");
  // With several rows selected only those are summed: 300 + 250 + 100 = 650 tenths, shown as 65,0
  // km.
  EXPECT_EQ(list.StatusText({0, 1, 3}), "<h1>3 Fahrten gewählt     65,0 km");
}

// A struck trip dated after the last active one is still within the days a printout or an
// export of the whole logbook names.
TEST_F(TripListModelTest, ListedDaysCoverAStruckTripAfterTheLastActiveOne) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}, {"Köln", 250, {5, 1, 2026}}, {"Aachen", 700, {9, 1, 2026}}});
  ui.answers = {IDOK, IDOK};
  // After this call the trip of 9 January is struck, so the last active date is 5 January but the
  // listed days reach 9 January.
  ctx.Trips().DeleteTrips({IdAt(0), IdAt(1), IdAt(2)}, {IdAt(2)});
  const PeriodSummary s = ctx.document.ledger.Summarize(CZeitraum(true, Date{}, Date{}));
  EXPECT_EQ(s.lastDate, (Date{5, 1, 2026}));
  EXPECT_EQ(s.firstListedDate, (Date{2, 1, 2026}));
  EXPECT_EQ(s.lastListedDate, (Date{9, 1, 2026}));
}

// Struck trips are listed but counted apart, like the tool counts them.
TEST_F(TripListModelTest, StatusCountsStruckTripsApart) {
  ASSERT_FALSE(Create(true).empty());
  Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
  ui.answers = {IDOK, IDOK};
  ctx.Trips().DeleteTrips({IdAt(0), IdAt(1), IdAt(2)}, {IdAt(2)});
  // Only the two active trips are summed (300 + 250 tenths), and the struck one is counted
  // separately.
  EXPECT_EQ(List().StatusText({}), "<h1>2 Fahrten, 1 gestrichen     55,0 km");
  ctx.Trips().DeleteTrips({IdAt(0), IdAt(1), IdAt(2)}, {IdAt(1)});
  EXPECT_EQ(List().StatusText({}), "<h1>1 Fahrt, 2 gestrichen     30,0 km");
}

TEST_F(TripListModelTest, TheOdometerOptionShowsStartAndEndUnderItsOwnHeader) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  EXPECT_EQ(List().Header(kColumnOdometer), "Endstand");
  ctx.options.SetNumber(OptionKey::kShowOdometer, 1);
  TripListModel& list = List();
  // With the option set, the cell stacks start and end readings: 1.000,0 plus 30,0 km gives
  // 1.030,0 km.
  EXPECT_EQ(list.Header(kColumnOdometer), "Tachostände");
  EXPECT_EQ(list.Cell(0, kColumnOdometer), "1.000,0 km\n1.030,0 km");
}

TEST_F(TripListModelTest, AStartAwayFromThePreviousDestinationIsRed) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  // n counts the calls. The first call enters Aachen to Düren, the second Düren to Bonn, and the
  // third returns false, which ends NewTrips after two trips.
  ui.enterTrip = [n = 0](TripEntryRequest& r) mutable {
    if (n++ > 1) return false;
    if (n == 1) r.trip.startPlace = "Aachen";  // the vehicle moved unrecorded
    r.trip.destinationPlace = n == 1 ? "Düren" : "Bonn";
    r.trip.distance = 100;
    r.trip.startDate = {3, 1, 2026};
    return true;
  };
  ctx.Trips().NewTrips();
  TripListModel& list = List();
  ASSERT_EQ(list.RowCount(), 3);
  // Only the second row starts away from the previous destination, so only its place and street
  // lines are red.
  EXPECT_EQ(
      Column(list, kColumnStart),
      (std::vector<std::string>{"<b>Köln\nRing 1", "<b><red>Aachen\n<red>Markt 1", "<b>Düren\n"}));
  // A period that starts with the red trip still compares it with the trip before.
  model->Reload(CZeitraum(false, {3, 1, 2026}, {31, 1, 2026}));
  ASSERT_EQ(model->RowCount(), 2);
  EXPECT_EQ(model->Cell(0, kColumnStart), "<b><red>Aachen\n<red>Markt 1");
}

TEST_F(TripListModelTest, TheDateBlockShowsTimesAndSeveralDays) {
  struct Case {
    Date end;
    Time departure, arrival;
    const char* expected;
  };
  const Case cases[] = {
      {{}, {}, {}, "02.01.2026"},
      {{2, 1, 2026}, {8, 5}, {}, "02.01.2026\n08:05 Uhr"},
      {{2, 1, 2026}, {8, 5}, {9, 40}, "02.01.2026\n08:05 - 09:40 Uhr"},
      {{4, 1, 2026}, {}, {}, "02.01.2026\n04.01.2026"},
      {{4, 1, 2026}, {8, 5}, {}, "02.01.2026 08:05 Uhr"},
      {{4, 1, 2026}, {8, 5}, {17, 0}, "02.01.2026 08:05 Uhr\n04.01.2026 17:00 Uhr"},
      {{4, 1, 2026}, {}, {17, 0}, "02.01.2026\n04.01.2026 17:00 Uhr"},
  };
  ASSERT_FALSE(Create(false).empty());
  // The cases are consumed in order, one per entered trip, so row r is expected to show cases[r].
  std::deque<Case> pending(std::begin(cases), std::end(cases));
  ui.location = std::make_pair(Place{"Ring 1", "Köln"}, 10000);
  ui.enterTrip = [&pending](TripEntryRequest& r) {
    // An empty queue returns false, which ends NewTrips once every case has been entered.
    if (pending.empty()) return false;
    const Case k = pending.front();
    pending.pop_front();
    r.trip.destinationPlace = "Bonn";
    r.trip.distance = 10;
    r.trip.startDate = {2, 1, 2026};
    r.trip.endDate = k.end;
    r.trip.startTime = k.departure;
    r.trip.endTime = k.arrival;
    return true;
  };
  ctx.Trips().NewTrips();
  TripListModel& list = List();
  ASSERT_EQ(list.RowCount(), static_cast<int>(std::size(cases)));
  for (int r = 0; r < list.RowCount(); ++r) EXPECT_EQ(list.Cell(r, kColumnDate), cases[r].expected);
}

TEST_F(TripListModelTest, PrivateTripWithoutDetailsReadsPrivatfahrtAndSummarySplitsByType) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}, CFahrt::kBusiness, "Kunde"},
         {"", 100, {2, 1, 2026}, CFahrt::kPrivate, ""}});
  CFahrt second(ctx.files.LogbookFile);
  ASSERT_TRUE(second.ReadById(IdAt(1)));
  second.startPlace = second.startStreet = second.destinationStreet = "";
  ASSERT_TRUE(second.Update());
  // The model reads the ledger, so a record changed directly in the file only reaches the list
  // after Refresh.
  ctx.document.ledger.Refresh(second);
  TripListModel& list = List();
  EXPECT_EQ(list.Cell(1, kColumnRouteAndPurpose), "Privatfahrt");
  auto summary = list.SummaryRows();
  EXPECT_EQ(summary[0][0], "Geschäftlich");
  // Business 300 of 400 tenths is 75,00 %, and the private 100 tenths are 25,00 %, shown as 10,0
  // km.
  EXPECT_EQ(summary[0][1], "75,00 %");
  EXPECT_EQ(summary[1][1], "25,00 %");
  EXPECT_EQ(summary[1][2], "10,0 km");
  EXPECT_EQ(summary[2][2], "0,0 km");
}

TEST_F(TripListModelTest, TypedTextWithTagsReachesTheRowLinesAsTyped) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"<red>Bonn", 300, {2, 1, 2026}, CFahrt::kBusiness, "A & <x> B"}});
  TripListModel& list = List();
  ASSERT_EQ(list.RowCount(), 1);
  // Tags the user typed stay literal text. They change neither the colour nor the struck state of
  // the row lines.
  const auto destination = toolkit::SplitRowLines(list.Cell(0, kColumnDestination));
  ASSERT_EQ(destination.size(), 2u);
  EXPECT_EQ(destination[0].text, "<red>Bonn");
  EXPECT_EQ(destination[0].colour, toolkit::RowLine::Colour::kNormal);
  EXPECT_TRUE(destination[0].bold);
  const auto purpose = toolkit::SplitRowLines(list.Cell(0, kColumnRouteAndPurpose));
  ASSERT_EQ(purpose.size(), 1u);
  EXPECT_EQ(purpose[0].text, "A & <x> B");
  EXPECT_FALSE(purpose[0].struck);
}

TEST_F(TripListModelTest, StoredColumnWidthsFallBackToTheDefaultsWhereUnusable) {
  struct Case {
    std::vector<int> stored;
    std::array<int, kTripListColumnCount> widths;
  };
  // There are twelve columns. A missing, zero or negative stored width takes the default, and
  // values past the twelfth are ignored.
  const Case cases[] = {
      {{}, {5, 14, 16, 25, 25, 14, 14, 15, 30, 20, 16, 20}},
      {{7, 0, 40}, {7, 14, 40, 25, 25, 14, 14, 15, 30, 20, 16, 20}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {{-3, 9}, {5, 9, 16, 25, 25, 14, 14, 15, 30, 20, 16, 20}},
  };
  for (const Case& k : cases) EXPECT_EQ(TripListColumnWidths(k.stored), k.widths);
}

TEST_F(TripListModelTest, TheNumberColumnDefaultsOnForDutchLocalesUnlessTheOptionSaysOtherwise) {
  ASSERT_FALSE(Create(false).empty());
  struct Case {
    int lcid;
    int option;  // -1: not stored
    bool shown;
  };
  // With nothing stored, the first two locales default to on and the next two to off. A stored
  // option overrides the default either way.
  const Case cases[] = {{1043, -1, true},  {1122, -1, true}, {1031, -1, false},
                        {2067, -1, false}, {1043, 0, false}, {1031, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lcid);
    // A table of its own: a new logbook always stores the option, older logbooks may lack it.
    COptionTable options(ctx.files.LogbookFile);
    // An option of -1 is never written, so NumbersTripsByDefault alone decides for that case.
    if (k.option >= 0) options.SetNumber(OptionKey::kShowDayNumbers, k.option);
    const TripListSettings s =
        TripListSettings::FromOptions(options, NumbersTripsByDefault(k.lcid));
    EXPECT_EQ(s.column[kColumnNumber], k.shown);
  }
}

TEST_F(TripListModelTest, RefreshingTheTotalsFollowsATypeChangedInPlace) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 200}});
  TripListModel& list = List();
  EXPECT_EQ(list.Summary().kmByType[CFahrt::kPrivate], 0);
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.tripType = CFahrt::kPrivate;
    return true;
  };
  const TripCommandResult edited = ctx.Trips().EditTrip(IdAt(1));
  ASSERT_TRUE(edited.changed);
  // The type changed in place, so the totals have to be recomputed with RefreshTotals rather than
  // by reloading.
  EXPECT_FALSE(edited.reloadList);  // the row stays where it is: it is redrawn, not reloaded
  list.RefreshTotals(CZeitraum(true, {}, {}));
  // After the refresh the second trip's 200 tenths move to private, and the first trip's 300 stay
  // business.
  EXPECT_EQ(list.Summary().kmByType[CFahrt::kPrivate], 200);
  EXPECT_EQ(list.Summary().kmByType[CFahrt::kBusiness], 300);
  EXPECT_EQ(list.Cell(1, kColumnKm).substr(0, 5), "(P)  ");
}

}  // namespace
}  // namespace odolux

// Per-day numbers: the numbers a command leaves behind equal those of a freshly opened
// logbook, and numbering only the changed part of the ledger gives the numbers of a full walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/DateRules.h"
#include "ledger/TripLedger.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

std::vector<int> NumbersOf(const TripLedger& ledger) {
  std::vector<int> numbers;
  for (const TripEntry& e : ledger.Entries()) numbers.push_back(e.dayNumber);
  return numbers;
}

class DayNumbersAfterCommands : public test::LogbookFixture {
 protected:
  // Four trips on 4 May (three of them) and 5 May, in the free mode.
  void SetUp() override {
    ASSERT_FALSE(Create(false).empty());
    Enter({{"Bonn", 300, {4, 5, 2026}},
           {"Köln", 250, {4, 5, 2026}},
           {"Aachen", 700, {4, 5, 2026}},
           {"Essen", 900, {5, 5, 2026}}});
    ASSERT_EQ(NumbersOf(ctx.document.ledger), (std::vector<int>{1, 2, 3, 1}));
  }

  // The numbers must not wait for the next opening of the logbook.
  void ExpectNumbers(const std::vector<int>& expected) {
    EXPECT_EQ(NumbersOf(ctx.document.ledger), expected);
    ASSERT_TRUE(ctx.document.Reload());
    EXPECT_EQ(NumbersOf(ctx.document.ledger), expected) << "after reopening";
  }
};

TEST_F(DayNumbersAfterCommands, InsertGivesTheNewTripAndTheTripsAfterItTheirOwnNumbers) {
  const struct {
    const char* where;
    int before;  // ledger position of the trip the new one is inserted before
    std::vector<int> numbers;
  } cases[] = {
      {"before the first trip of the day", 0, {1, 2, 3, 4, 1}},
      {"before the middle trip of the day", 1, {1, 2, 3, 4, 1}},
      {"before the last trip of the day", 2, {1, 2, 3, 4, 1}},
      // The inserted trip takes the date of the trip before it: a fourth trip of 4 May.
      {"before the first trip of the next day", 3, {1, 2, 3, 4, 1}},
  };
  const std::string path = ctx.document.Path();
  const std::vector<std::uint8_t> original = FileBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    test::WriteFileBytes(path, original);
    ASSERT_TRUE(ctx.document.Reload());
    ui.enterTrip = [](TripEntryRequest& r) {
      r.trip.destinationPlace = "Brühl";
      r.trip.distance = 200;  // 20 km
      return true;
    };
    auto result = ctx.Trips().InsertTrip(IdAt(c.before));
    ASSERT_EQ(result.added.size(), 1u);
    EXPECT_EQ(ctx.document.ledger.IndexOfId(result.added[0]), c.before);
    ExpectNumbers(c.numbers);
  }
}

TEST_F(DayNumbersAfterCommands, DeleteNumbersTheRemainingTripsOfTheDayAgain) {
  const struct {
    const char* which;
    std::vector<int> deleted;  // ledger positions
    std::vector<int> numbers;
  } cases[] = {
      {"the first trip of the day", {0}, {1, 2, 1}},
      {"the middle trip of the day", {1}, {1, 2, 1}},
      {"the last trip of the day", {2}, {1, 2, 1}},
      {"the first two trips of the day", {0, 1}, {1, 1}},
      {"the only trip of the next day", {3}, {1, 2, 3}},
  };
  const std::string path = ctx.document.Path();
  const std::vector<std::uint8_t> original = FileBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    test::WriteFileBytes(path, original);
    ASSERT_TRUE(ctx.document.Reload());
    std::vector<std::uint32_t> rows, selected;
    for (int i = 0; i < ctx.document.ledger.Count(); ++i) rows.push_back(IdAt(i));
    for (int i : c.deleted) selected.push_back(IdAt(i));
    ui.answers = {IDOK};
    ASSERT_TRUE(ctx.Trips().DeleteTrips(rows, selected).changed);
    ExpectNumbers(c.numbers);
  }
}

// The numbering rules walked over the whole ledger, as on opening.
std::vector<int> NumbersAfresh(const std::vector<TripEntry>& entries) {
  std::vector<int> numbers;
  Date day;
  int odometer = 0, number = 0;
  for (const TripEntry& e : entries) {
    Date d = e.startDate;
    d.day = std::min(d.day, DaysInMonth(d.month, d.year));
    if (numbers.empty() || !(d == day)) {
      number = 1;
      day = d;
      odometer = e.startOdometer;
    } else if (e.startOdometer != odometer) {
      ++number;
      odometer = e.startOdometer;
    }
    numbers.push_back(number);
  }
  return numbers;
}

// Numbers written down by hand: a new reading on the same day counts on, a trip that starts
// at the reading of the one before keeps its number, a new day starts at 1, and a day beyond
// the month's end is the month's last day.
TEST(TripLedgerRules, NumbersFollowTheDayAndTheStartReading) {
  class Texts : public TextSource {
    std::string Text(int) const override { return "Privatfahrt"; }
  } texts;
  struct Trip {
    Date day;
    int startOdometer;
    bool struck = false;
  };
  const struct {
    const char* what;
    std::vector<Trip> trips;
    std::vector<int> numbers;
  } cases[] = {
      {"one day, three readings",
       {{{4, 5, 2026}, 100}, {{4, 5, 2026}, 200}, {{4, 5, 2026}, 300}},
       {1, 2, 3}},
      {"a repeated reading keeps its number",
       {{{4, 5, 2026}, 100}, {{4, 5, 2026}, 100}, {{4, 5, 2026}, 200}},
       {1, 1, 2}},
      {"a new day starts again",
       {{{4, 5, 2026}, 100}, {{4, 5, 2026}, 200}, {{5, 5, 2026}, 300}},
       {1, 2, 1}},
      {"a reading seen before on the day counts on",
       {{{4, 5, 2026}, 100}, {{4, 5, 2026}, 200}, {{4, 5, 2026}, 100}},
       {1, 2, 3}},
      {"31 February is the 28th",
       {{{28, 2, 2026}, 100}, {{31, 2, 2026}, 200}, {{1, 3, 2026}, 300}},
       {1, 2, 1}},
      {"struck trips are numbered like the others",
       {{{4, 5, 2026}, 100}, {{4, 5, 2026}, 200, true}, {{4, 5, 2026}, 300}},
       {1, 2, 3}},
      {"the same day in another year is another day",
       {{{4, 5, 2025}, 100}, {{4, 5, 2026}, 200}},
       {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVarBase file;
    TripLedger ledger(texts);
    std::uint32_t id = 1;
    for (const Trip& trip : c.trips) {
      CFahrt t(file);
      t.SetId(id++);
      t.startDate = trip.day;
      t.startOdometer = trip.startOdometer;
      t.distance = 100;
      t.struck = trip.struck;
      ledger.Append(t);
    }
    ledger.Renumber();
    EXPECT_EQ(NumbersOf(ledger), c.numbers);
    // The full walk the random test below compares with gives the same numbers.
    EXPECT_EQ(NumbersAfresh(ledger.Entries()), c.numbers);
  }
}

TEST(TripLedgerRules, NumberingTheChangedDaysGivesTheNumbersOfAFullWalk) {
  class Texts : public TextSource {
    std::string Text(int) const override { return "Privatfahrt"; }
  } texts;
  CVarBase file;  // records are built in memory only
  TripLedger ledger(texts);
  std::mt19937 rng(20260504);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::uint32_t nextId = 1;
  // Few days and few readings, so that days repeat and readings collide; 31 February is
  // the 28th.
  auto randomTrip = [&](std::uint32_t id) {
    static const Date kDays[] = {{27, 2, 2026}, {28, 2, 2026}, {31, 2, 2026}, {1, 3, 2026}};
    CFahrt t(file);
    t.SetId(id);
    t.startDate = kDays[pick(4)];
    t.startOdometer = 100 * pick(6);
    t.distance = 100;
    t.struck = pick(5) == 0;
    return t;
  };
  for (int step = 0; step < 4000; ++step) {
    const int n = ledger.Count();
    const int op = n == 0 ? 0 : pick(6);
    if (op == 0 || n < 3) {
      ledger.Append(randomTrip(nextId++));
    } else if (op == 1) {
      ledger.InsertBefore(ledger.At(pick(n)).id, randomTrip(nextId++));
    } else if (op == 2 && n > 20) {
      ledger.RemoveAt(pick(n));
    } else if (op == 3) {
      ledger.Refresh(randomTrip(ledger.At(pick(n)).id));
    } else if (op == 4) {
      // A command appends a trip and sorts a ledger that may already be out of order; an
      // earlier change of a date is still to be numbered.
      CFahrt appended = randomTrip(nextId++);
      if (pick(2) == 0) {
        const TripEntry& e = ledger.At(pick(n));
        CFahrt t = randomTrip(e.id);
        t.startOdometer = e.startOdometer;
        ledger.Refresh(t);
        appended.startOdometer = 0;  // goes before the changed trip
      }
      ledger.Append(appended);
      ledger.Sort();
    } else {
      // Several changes before one numbering.
      ledger.RemoveAt(pick(n));
      ledger.InsertBefore(ledger.At(pick(n - 1)).id, randomTrip(nextId++));
      ledger.Refresh(randomTrip(ledger.At(pick(n)).id));
    }
    ledger.Renumber();
    ASSERT_EQ(NumbersOf(ledger), NumbersAfresh(ledger.Entries())) << "step " << step;
  }
}

}  // namespace
}  // namespace odolux

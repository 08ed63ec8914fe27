#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/ApplicationContext.h"
#include "app/CommandLine.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/FaultPlanter.h"
#include "bench/gen/GeneratedReceipts.h"
#include "bench/gen/LogbookGenerator.h"
#include "bench/gen/LogbookStats.h"
#include "bench/gen/TripCalendar.h"
#include "common/DateRules.h"
#include "data/CFahrt.h"
#include "data/OptionTable.h"
#include "data/RecordFileCheck.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

ShellEnvironment TestEnvironment(const test::TempDir& dir) {
  ShellEnvironment env;
  env.configFolder = dir.File("cfg");
  env.dataHome = dir.File("home");
  env.computerName = "pc";
  env.localeName = "C";
  return env;
}

int Minutes(const Time& t) {
  return t.IsEmpty() ? 0 : t.hour * 60 + t.minute;
}

// Negative when (date a, minute a) lies before (date b, minute b).
int CompareMoments(const Date& a, int minuteA, const Date& b, int minuteB) {
  int byDate = CompareDates(a, b);
  return byDate != 0 ? byDate : minuteA - minuteB;
}

// What an audit of the opened logbook looks at: the odometer chain runs on without a gap,
// every trip starts after the one before it ended and where the vehicle was left, no business
// trip lacks purpose or destination, and option 29 names the end of the chain.
void ExpectPlausible(const ApplicationContext& ctx) {
  const TripLedger& ledger = ctx.document.ledger;
  const TripEntry* previous = nullptr;
  Place location;  // the last destination; a private trip without details leaves it unchanged
  int problems = 0;
  for (const TripEntry& e : ledger.Entries()) {
    if (e.struck || problems > 5) continue;
    if (e.type == CFahrt::kBusiness && (e.purpose.empty() || e.destination.IsEmpty())) {
      ADD_FAILURE() << "business trip " << e.id << " without purpose or destination";
      ++problems;
    }
    if (!e.start.IsEmpty() && !location.IsEmpty() && !e.start.SameAs(location)) {
      ADD_FAILURE() << "trip " << e.id << " starts in " << e.start.DisplayText() << ", not in "
                    << location.DisplayText();
      ++problems;
    }
    if (!e.destination.IsEmpty()) location = e.destination;
    if (previous) {
      if (e.startOdometer != previous->EndOdometer()) {
        ADD_FAILURE() << "trip " << e.id << " starts at " << e.startOdometer
                      << ", the one before ended at " << previous->EndOdometer();
        ++problems;
      }
      Date previousEnd = previous->endDate.IsEmpty() ? previous->startDate : previous->endDate;
      if (CompareMoments(e.startDate, Minutes(e.startTime), previousEnd,
                         Minutes(previous->endTime)) < 0) {
        ADD_FAILURE() << "trip " << e.id << " starts before trip " << previous->id << " ended";
        ++problems;
      }
    }
    previous = &e;
  }
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), previous->EndOdometer());
  // Receipts in list order (date, then odometer) never go back on the odometer.
  int odometer = 0;
  for (const CEreignisItem& r : ctx.document.receipts.Items()) {
    if (r.odometer == 0) continue;
    EXPECT_GE(r.odometer, odometer) << "receipt " << r.id;
    odometer = r.odometer;
  }
}

void ExpectDatesWithinTheCalendar(const gen::LogbookStats& stats) {
  ASSERT_FALSE(stats.firstDate.IsEmpty());
  EXPECT_GE(CompareDates(stats.firstDate, gen::kEarliestDay), 0);
  EXPECT_LE(CompareDates(stats.lastDate, gen::kLatestDay), 0)
      << stats.lastDate.day << "." << stats.lastDate.month << "." << stats.lastDate.year;
}

TEST(TripCalendar, PlacesEveryTripOnAscendingDaysThatEndByTheLastDay) {
  struct Case {
    long long trips;
    Date first;
    int maxYears;
  };
  const Case cases[] = {
      {1, gen::TripCalendar::FirstDayFor(1), 1},
      {3000, gen::TripCalendar::FirstDayFor(3000), 6},
      // The size of the benchmark logbooks: decades, not a century.
      {100000, gen::TripCalendar::FirstDayFor(100000), 40},
      {10000000, gen::TripCalendar::FirstDayFor(10000000), 111},
      // Logbooks continued shortly before the calendar ends pack their trips densely.
      {400000, Date{1, 1, 2090}, 11},
      {5000, Date{20, 12, 2100}, 0},
      {3, Date{31, 12, 2100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trips);
    gen::TripCalendar calendar(c.trips, 7);
    Date earliest = c.first, firstDay, lastDay;
    long long placed = 0;
    // A working day holds the usual number of trips, or, where the trips have to be packed,
    // about the same number each day: never a pile on the last day.
    long long daysLeft = gen::TripCalendar::DaysBetween(c.first, gen::kLatestDay) + 1;
    long long mostPerDay = std::max<long long>(24, 2 * c.trips / daysLeft + 2);
    while (calendar.Remaining() > 0) {
      gen::CalendarDay day = calendar.Next(earliest);
      ASSERT_GT(day.trips, 0);
      ASSERT_LE(day.trips, mostPerDay);
      ASSERT_GE(CompareDates(day.date, earliest), 0);
      if (firstDay.IsEmpty()) firstDay = day.date;
      lastDay = day.date;
      placed += day.trips;
      earliest = AddDays(day.date, 1);
    }
    EXPECT_EQ(placed, c.trips);
    EXPECT_GE(CompareDates(firstDay, gen::kEarliestDay), 0);
    EXPECT_LE(CompareDates(lastDay, gen::kLatestDay), 0);
    EXPECT_LE(lastDay.year - firstDay.year, c.maxYears);
  }
}

struct Kind {
  const char* name;
  bool taxMode;
  bool electric;
  friend void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }
};

class GeneratedLogbook : public ::testing::TestWithParam<Kind> {};

TEST_P(GeneratedLogbook, IsSoundPlausibleAndHoldsEveryKindOfEntry) {
  const Kind& kind = GetParam();
  test::TempDir dir;
  gen::GeneratorOptions opt;
  opt.path = dir.File("g.km2");
  opt.trips = 3000;
  opt.receipts = 300;
  opt.seed = 9;
  opt.taxMode = kind.taxMode;
  opt.electric = kind.electric;
  auto result = gen::GenerateLogbook(opt);
  ASSERT_TRUE(result.ok) << result.error;
  auto check = CheckRecordFile(opt.path);
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().Text();
  EXPECT_EQ(check.records[16], 3000);
  EXPECT_EQ(check.records[17], 300);

  gen::LogbookStats stats = gen::CountLogbook(opt.path);
  ExpectDatesWithinTheCalendar(stats);
  EXPECT_EQ(stats.electric, kind.electric);
  EXPECT_EQ(stats.struck > 0, kind.taxMode);
  for (int count :
       {stats.business, stats.privateTrips, stats.homeToWork, stats.privateWithoutDetails,
        stats.returnTrips, stats.multiDay, stats.overnight}) {
    EXPECT_GT(count, 0);
  }
  EXPECT_EQ(stats.tripsPerDriver.size(), 3u);
  // Every standard group and the group without VAT, every repetition interval; receipts of
  // groups that are not fixed costs carry a place and an odometer reading.
  EXPECT_EQ(stats.receiptsPerGroup.size(), 12u);
  EXPECT_FALSE(stats.receiptsPerGroup.count("?"));
  for (int months : {1, 2, 3, 6, 12}) EXPECT_GT(stats.repeatingPerInterval[months], 0) << months;
  int fixedCosts = stats.receiptsPerGroup["Versicherung"] + stats.receiptsPerGroup["Steuern"] +
                   stats.receiptsPerGroup["Leasing"] + stats.receiptsPerGroup["Abschreibung"];
  EXPECT_EQ(stats.receiptsWithPlace, stats.receipts - fixedCosts);
  EXPECT_EQ(stats.receiptsWithOdometer, stats.receipts - fixedCosts);

  bench::BenchInteraction ui;
  ApplicationContext ctx(TestEnvironment(dir), ui);
  ASSERT_TRUE(ctx.document.Open(opt.path, false));
  ExpectPlausible(ctx);

  // The audit check finds nothing to object to.
  ShellEnvironment env = TestEnvironment(dir);
  env.today = Date{15, 12, 2026};
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine({"check", opt.path}, out, err, env), kExitSuccess)
      << out.str() << err.str();
}

// Each fault planted into a sound logbook is found on its trip or receipt, and nothing else.
TEST(Generator, PlantedFaultsAreWhatTheAuditCheckFinds) {
  test::TempDir dir;
  gen::GeneratorOptions opt;
  opt.path = dir.File("f.km2");
  opt.trips = 600;
  opt.receipts = 80;
  opt.seed = 5;
  ASSERT_TRUE(gen::GenerateLogbook(opt).ok);
  const std::vector<gen::PlantedFault> planted = gen::PlantFaults(opt.path);
  ASSERT_EQ(planted.size(), 6u);

  ShellEnvironment env = TestEnvironment(dir);
  env.today = Date{15, 12, 2026};
  std::ostringstream out, err;
  ASSERT_EQ(RunCommandLine({"check", opt.path}, out, err, env), kExitFindings) << err.str();
  const std::string text = out.str();
  for (const gen::PlantedFault& fault : planted) {
    EXPECT_NE(text.find("(Id " + std::to_string(fault.id) + ") [" + fault.kind + "]"),
              std::string::npos)
        << fault.kind << "\n"
        << text;
  }
  EXPECT_NE(text.find("6 Befunde: "), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneratedLogbook,
                         ::testing::Values(Kind{"tax", true, false}, Kind{"free", false, false},
                                           Kind{"electric", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Struck trips are the mistaken entries of the tax-office mode: the ledger places each right
// before its corrected copy, which was added later and carries the same per-day number.
TEST(Generator, TaxModeStruckTripsAreEachFollowedByTheirCorrectedCopy) {
  test::TempDir dir;
  gen::GeneratorOptions opt;
  opt.path = dir.File("tax.km2");
  opt.trips = 4000;
  opt.seed = 21;
  ASSERT_TRUE(gen::GenerateLogbook(opt).ok);
  bench::BenchInteraction ui;
  ApplicationContext ctx(TestEnvironment(dir), ui);
  ASSERT_TRUE(ctx.document.Open(opt.path, false));
  const TripLedger& ledger = ctx.document.ledger;
  int pairs = 0;
  for (int i = 0; i < ledger.Count(); ++i) {
    const TripEntry& struck = ledger.At(i);
    if (!struck.struck) continue;
    const TripEntry& copy = ledger.At(i + 1);
    SCOPED_TRACE(struck.id);
    ASSERT_TRUE(copy.IsActive());
    EXPECT_GT(copy.id, struck.id);
    EXPECT_EQ(copy.startOdometer, struck.startOdometer);
    EXPECT_EQ(copy.startDate, struck.startDate);
    EXPECT_EQ(copy.dayNumber, struck.dayNumber);
    EXPECT_GE(CompareDates(copy.entryDate, struck.entryDate), 0);
    ++pairs;
  }
  EXPECT_GT(pairs, 20);
}

// A logbook continued shortly before 31.12.2100 packs the new trips and receipts into the days
// that are left instead of running past the calendar.
TEST(Generator, ContinuingALogbookNearTheCalendarsEndKeepsEveryDateWithinIt) {
  test::TempDir dir;
  gen::GeneratorOptions opt;
  opt.path = dir.File("late.km2");
  opt.trips = 0;
  ASSERT_TRUE(gen::GenerateLogbook(opt).ok);
  {
    CVarBase file;
    file.SetFileName(opt.path);
    CFahrt trip(file);
    trip.startPlace = "Köln";
    trip.destinationStreet = "Poppelsdorfer Allee 17";
    trip.destinationPlace = "Bonn";
    trip.purpose = "Kundenbesuch";
    trip.startOdometer = 500000;
    trip.distance = 300;
    trip.startDate = trip.endDate = trip.entryDate = Date{20, 11, 2100};
    trip.startTime = Time{8, 0};
    trip.endTime = Time{8, 40};
    ASSERT_TRUE(trip.Append(true));
  }
  opt.append = true;
  opt.trips = 20000;
  opt.receipts = 3000;
  auto result = gen::GenerateLogbook(opt);
  ASSERT_TRUE(result.ok) << result.error;
  gen::LogbookStats stats = gen::CountLogbook(opt.path);
  EXPECT_EQ(stats.trips, 20001);
  EXPECT_EQ(stats.receipts, 3000);
  ExpectDatesWithinTheCalendar(stats);
  bench::BenchInteraction ui;
  ApplicationContext ctx(TestEnvironment(dir), ui);
  ASSERT_TRUE(ctx.document.Open(opt.path, false));
  ExpectPlausible(ctx);
}

TEST(Generator, TwoAppendingProcessesEndWithDistinctIds) {
  test::TempDir dir;
  std::string path = dir.File("shared.km2");
  std::string gen = std::string(ODOLUX_BIN_DIR) + "/odolux-gen";
  ASSERT_EQ(std::system((gen + " '" + path + "' --trips 500 --mode free > /dev/null").c_str()), 0);
  int rc[2] = {-1, -1};
  std::thread a([&] {
    rc[0] =
        std::system((gen + " '" + path + "' --trips 1500 --append --seed 2 > /dev/null").c_str());
  });
  std::thread b([&] {
    rc[1] =
        std::system((gen + " '" + path + "' --trips 1500 --append --seed 3 > /dev/null").c_str());
  });
  a.join();
  b.join();
  EXPECT_EQ(rc[0], 0);
  EXPECT_EQ(rc[1], 0);
  auto check = CheckRecordFile(path);
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().Text();
  EXPECT_EQ(check.records[16], 3500);
  // A missing file cannot be appended to, an existing one is not overwritten.
  EXPECT_NE(
      std::system((gen + " '" + dir.File("none.km2") + "' --trips 1 --append 2>/dev/null").c_str()),
      0);
  EXPECT_NE(std::system((gen + " '" + path + "' --trips 1 2>/dev/null").c_str()), 0);
}

// After the trip commands of both modes have worked on a generated logbook, every block frame
// and record is still sound.
TEST(Generator, ALogbookChangedByTheCommandsStaysSound) {
  for (bool taxMode : {true, false}) {
    test::TempDir dir;
    gen::GeneratorOptions opt;
    opt.path = dir.File("g.km2");
    opt.trips = 400;
    opt.receipts = 20;
    opt.taxMode = taxMode;
    ASSERT_TRUE(gen::GenerateLogbook(opt).ok);

    bench::BenchInteraction ui;
    ApplicationContext ctx(TestEnvironment(dir), ui);
    ASSERT_TRUE(ctx.document.Open(opt.path, false));
    const TripLedger& ledger = ctx.document.ledger;
    ui.tripsLeft = 5;
    EXPECT_EQ(ctx.Trips().NewTrips().added.size(), 5u);
    std::uint32_t middle = ledger.At(200).id;
    ui.tripsLeft = 1;
    ctx.Trips().EditTrip(ledger.At(100).id);
    ctx.Trips().DeleteTrips({middle}, {middle});
    if (!taxMode) {
      ui.tripsLeft = 1;
      EXPECT_EQ(ctx.Trips().InsertTrip(ledger.At(50).id).added.size(), 1u);
    }
    auto check = CheckRecordFile(opt.path);
    EXPECT_TRUE(check.problems.empty()) << check.problems.front().Text();
    // The chain holds over the active trips, and option 29 names its end.
    int running = -1;
    for (const TripEntry& e : ledger.Entries()) {
      if (e.struck) continue;
      if (running >= 0) {
        EXPECT_EQ(e.startOdometer, running);
      }
      running = e.EndOdometer();
    }
    EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), running);
  }
}

}  // namespace
}  // namespace odolux

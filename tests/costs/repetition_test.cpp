// Occurrences of repeating receipts and how many fall into a period.
#include <gtest/gtest.h>

#include "common/Zeitraum.h"
#include "costs/ReceiptList.h"
#include "costs/Repetition.h"

namespace odolux {
namespace {

// Builds a receipt from its start date, its interval in months and its count of occurrences; the
// gross amount is fixed at 5000, so a sum over a period is the count times 5000 (3 occurrences
// give 15000).
CEreignisItem Receipt(Date date, int interval, int count) {
  CEreignisItem item;
  item.date = date;
  item.repeatMonths = interval;
  item.occurrences = count;
  item.amountGross = 5000;
  return item;
}

// A period with false as the first argument is bounded by the two dates, while these tests build
// the whole range as CZeitraum(true, {}, {}).
CZeitraum Period(Date start, Date end) {
  return CZeitraum(false, start, end);
}

// Index 0 is the start date, and index n lies n months later. A day missing from a shorter month
// becomes that month's last day. Each date is taken from the start day, not from the previous
// occurrence, which is why 31 March follows 29 February. With a count of 12, indexes 0 to 11 exist
// and index 12 gives an empty Date.
TEST(Repetition, MonthlyFrom31JanuaryFallsOnTheLastDayOfShorterMonths) {
  CEreignisItem item = Receipt({31, 1, 2024}, 1, 12);
  EXPECT_EQ(OccurrenceDate(item, 1), (Date{29, 2, 2024}));
  EXPECT_EQ(OccurrenceDate(item, 2), (Date{31, 3, 2024}));  // back to the own day
  EXPECT_EQ(OccurrenceDate(item, 3), (Date{30, 4, 2024}));
  EXPECT_EQ(OccurrenceDate(item, 11), (Date{31, 12, 2024}));
  EXPECT_EQ(OccurrenceDate(item, 12), Date{});  // beyond the count
  EXPECT_EQ(OccurrenceDate(Receipt({31, 1, 2025}, 1, 2), 1), (Date{28, 2, 2025}));

  // Spring holds 31 March, 30 April and 31 May: 3 × 5000 = 15000.
  PeriodOccurrences spring = OccurrencesInPeriod(item, Period({1, 3, 2024}, {31, 5, 2024}));
  EXPECT_EQ(spring.count, 3);
  EXPECT_EQ(spring.first, (Date{31, 3, 2024}));
  EXPECT_EQ(spring.count * item.amountGross, 15000);

  // The whole range holds all 12 occurrences from 31 January to 31 December, which is 12 × 5000 =
  // 60000.
  PeriodOccurrences all = OccurrencesInPeriod(item, CZeitraum(true, {}, {}));
  EXPECT_EQ(all.count, 12);
  EXPECT_EQ(all.first, (Date{31, 1, 2024}));
  EXPECT_EQ(all.count * item.amountGross, 60000);
}

// Yearly from 29 February 2024 gives 28 February in both following years, because each is clamped
// from the start day. Six months from 31 August gives 28 February 2025.
TEST(Repetition, IntervalsRollOverTheYear) {
  EXPECT_EQ(OccurrenceDate(Receipt({15, 11, 2023}, 3, 4), 1), (Date{15, 2, 2024}));
  EXPECT_EQ(OccurrenceDate(Receipt({29, 2, 2024}, 12, 3), 1), (Date{28, 2, 2025}));
  EXPECT_EQ(OccurrenceDate(Receipt({29, 2, 2024}, 12, 3), 2), (Date{28, 2, 2026}));
  EXPECT_EQ(OccurrenceDate(Receipt({31, 8, 2024}, 6, 3), 1), (Date{28, 2, 2025}));
  EXPECT_EQ(OccurrenceDate(Receipt({10, 12, 2024}, 1, 3), 1), (Date{10, 1, 2025}));
}

// Worked against Q2 2024. Monthly from 15 January gives 15 April, May and June, so 3. Three times
// from 15 February ends on 15 April, so 1. Every six months from 1 March gives 1 March and 1
// September and skips Q2, so 0. Quarterly from 1 April gives only 1 April, because 1 July falls
// after 30 June. An interval of 0 or a negative count is treated as a one-off.
TEST(Repetition, CountInPeriod) {
  const CZeitraum q2 = Period({1, 4, 2024}, {30, 6, 2024});
  const struct {
    const char* what;
    CEreignisItem item;
    int count;
    Date first;
  } cases[] = {
      {"one-off inside", Receipt({10, 5, 2024}, 0, 1), 1, {10, 5, 2024}},
      {"one-off outside", Receipt({10, 7, 2024}, 0, 1), 0, {}},
      {"interval 0 ignores the count", Receipt({10, 5, 2024}, 0, 7), 1, {10, 5, 2024}},
      {"count 1 is one-off", Receipt({10, 1, 2024}, 1, 1), 0, {}},
      {"starts before, runs through", Receipt({15, 1, 2024}, 1, 12), 3, {15, 4, 2024}},
      {"ends inside", Receipt({15, 2, 2024}, 1, 3), 1, {15, 4, 2024}},
      {"all before", Receipt({15, 1, 2023}, 1, 12), 0, {}},
      {"starts after", Receipt({1, 7, 2024}, 1, 12), 0, {}},
      {"jumps over the period", Receipt({1, 3, 2024}, 6, 4), 0, {}},
      {"quarterly on the edges", Receipt({1, 4, 2024}, 3, 4), 1, {1, 4, 2024}},
      {"no date", Receipt({}, 1, 12), 0, {}},
      {"damaged negative count", Receipt({10, 5, 2024}, 1, -5), 1, {10, 5, 2024}},
  };
  // Streaming c.what into each expectation names the failing row, since the rows share one loop.
  for (const auto& c : cases) {
    PeriodOccurrences n = OccurrencesInPeriod(c.item, q2);
    EXPECT_EQ(n.count, c.count) << c.what;
    EXPECT_EQ(n.first, c.first) << c.what;
  }
}

// "Alles" counts what the calendar holds, so its sums and its span end at the same occurrence.
TEST(Repetition, AllCountsOnlyOccurrencesTheCalendarHolds) {
  // The calendar ends with 2100. Yearly from 2095 holds 2095 to 2100, which is 6. Monthly from 31
  // October 2100 holds October to December, which is 3. OccurrencesWithinCalendar minus one is the
  // index of the last held occurrence, so its date must equal the last expected date.
  const CZeitraum all(true, Date{}, Date{});
  const struct {
    CEreignisItem item;
    int count;
    Date last;
  } cases[] = {
      {Receipt({1, 1, 2095}, 12, 10), 6, {1, 1, 2100}},
      {Receipt({31, 10, 2100}, 1, 5), 3, {31, 12, 2100}},
      {Receipt({1, 1, 2024}, 3, 4), 4, {1, 10, 2024}},
      {Receipt({1, 1, 2024}, 0, 1), 1, {1, 1, 2024}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OccurrencesInPeriod(c.item, all).count, c.count);
    EXPECT_EQ(OccurrenceDate(c.item, OccurrencesWithinCalendar(c.item) - 1), c.last);
  }
}

// A loop over every occurrence would not end with these values; the result must be computed.
TEST(Repetition, HostileCountAndIntervalAreComputedNotCounted) {
  // Monthly from 1900 with the largest int count: 2099 still holds 12 occurrences and 2101, beyond
  // the calendar, holds none. An interval of the largest int puts every later index off the
  // calendar, so only the start date falls in the period.
  CEreignisItem monthly = Receipt({1, 1, 1900}, 1, 2147483647);
  EXPECT_EQ(OccurrencesInPeriod(monthly, Period({1, 1, 2099}, {31, 12, 2099})).count, 12);
  EXPECT_EQ(OccurrencesInPeriod(monthly, Period({1, 1, 2101}, {31, 12, 2101})).count, 0);
  CEreignisItem wild = Receipt({1, 1, 2024}, 2147483647, 2147483647);
  EXPECT_EQ(OccurrenceDate(wild, 2147483646), Date{});
  EXPECT_EQ(OccurrencesInPeriod(wild, Period({1, 1, 2024}, {31, 12, 2100})).count, 1);
}

}  // namespace
}  // namespace odolux

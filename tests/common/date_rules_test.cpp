// Calendar rules of the date and time values.
#include <gtest/gtest.h>

#include "common/DateRules.h"

namespace odolux {
namespace {

// A case is one SetDate call with its raw day, month and year. The result is compared only when
// the call is accepted.
struct SetCase {
  int day, month, year;
  bool accepted;
  Date result;  // expected value when accepted
};

TEST(SetDate, ClampsMonthEndsMapsTwoDigitYearsAndRejectsTheRest) {
  const Date before{7, 7, 2007};
  // The order the cases show: day below 1 and month outside 1..12 are rejected first. Years 0..50
  // become 2000..2050 and 51..99 become 1951..1999, so 31.2.24 turns into 29.2.2024. The day is
  // then clamped to the month, and years above 2100 or below 0 are refused.
  const SetCase cases[] = {
      {31, 4, 2024, true, {30, 4, 2024}},  // day beyond the month becomes its last day
      {30, 2, 2024, true, {29, 2, 2024}},  // leap year
      {29, 2, 2023, true, {28, 2, 2023}},
      {29, 2, 2100, true, {29, 2, 2100}},  // every fourth year is a leap year, also 2100
      {29, 2, 1900, true, {29, 2, 1900}},
      {31, 2, 24, true, {29, 2, 2024}},  // two-digit year 24, still leap
      {1, 1, 0, true, {1, 1, 2000}},
      {1, 1, 50, true, {1, 1, 2050}},
      {1, 1, 51, true, {1, 1, 1951}},
      {1, 1, 99, true, {1, 1, 1999}},
      {1, 1, 100, true, {1, 1, 100}},
      {31, 12, 2100, true, {31, 12, 2100}},
      {35, 1, 2024, true, {31, 1, 2024}},  // clamping comes before the range check
      {1, 1, 2101, false, {}},
      {1, 1, -1, false, {}},
      {0, 5, 2024, false, {}},
      {-3, 5, 2024, false, {}},
      {1, 0, 2024, false, {}},
      {1, 13, 2024, false, {}},
      {32, 13, 2024, false, {}},
  };
  for (const auto& c : cases) {
    // Each call starts from the same date, so a rejected call can be seen to leave it untouched.
    Date date = before;
    EXPECT_EQ(SetDate(date, c.day, c.month, c.year), c.accepted)
        << c.day << "." << c.month << "." << c.year;
    EXPECT_EQ(date, c.accepted ? c.result : before) << c.day << "." << c.month << "." << c.year;
  }
}

struct ParseCase {
  const char* text;
  Date expected;
};

TEST(ParseDate, ReadsTheTwoStoredForms) {
  // An empty Date is the failure result. The dashed form needs exactly three numeric parts, and
  // each part may have one or two digits.
  const ParseCase cases[] = {
      {"20240305", {5, 3, 2024}},
      {"21000229", {29, 2, 2100}},
      {"20230231", {28, 2, 2023}},  // valid ranges, then clamped to the month
      {"19000101", {}},             // eight digits allow 1901..2100 only
      {"21010101", {}},
      {"20241301", {}},
      {"20240100", {}},
      {"2024-03-05", {5, 3, 2024}},
      {"2024-3-5", {5, 3, 2024}},
      {"24-03-05", {5, 3, 2024}},  // two-digit year
      {"0-03-05", {}},             // year below 1
      {"2024-13-05", {}},
      {"2024-03", {}},
      {"2024-03-05-01", {}},
      {"2024-0x-05", {}},
      {"", {}},
      {"05.03.2024", {}},
      {"2024030", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text), c.expected) << c.text;
}

TEST(ParseUserDate, FollowsTheOrderOfTheChosenFormat) {
  const Date today{10, 6, 2024};
  // A date without a year takes it from today: "05.03." read on 10.6.2024 gives 5.3.2024.
  EXPECT_EQ(ParseUserDate("05.03.2024", 0, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("5.3.24", 0, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("05.03.", 0, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("03/05/2024", 3, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("03-05", 4, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("2024-03-05", 5, today), (Date{5, 3, 2024}));
  // Both stored forms are recognised whatever order the chosen format uses.
  EXPECT_EQ(ParseUserDate("2024-03-05", 0, today), (Date{5, 3, 2024}));  // stored form
  EXPECT_EQ(ParseUserDate("20240305", 3, today), (Date{5, 3, 2024}));
  EXPECT_EQ(ParseUserDate("gestern", 0, today), Date{});
  EXPECT_EQ(ParseUserDate("1.2.3.4", 0, today), Date{});
  EXPECT_EQ(ParseUserDate("", 0, today), Date{});
}

TEST(Weekday, CountsFromMondayUnderTheFourYearRule) {
  const std::pair<Date, int> cases[] = {
      {{5, 3, 2024}, 1},    // Tuesday
      {{1, 1, 2024}, 0},    // Monday
      {{29, 2, 2024}, 3},   // Thursday
      {{31, 12, 2023}, 6},  // Sunday
      {{1, 3, 1900}, 3},
      {{1, 1, 2000}, 5},  // Saturday
      {{24, 12, 2099}, 3},
      {{1, 1, 1899}, 0},  // before 1900
      {{}, -1},
  };
  // Weekdays run from 0 for Monday to 6 for Sunday, and an empty date gives -1.
  for (const auto& [date, weekday] : cases) {
    EXPECT_EQ(Weekday(date), weekday) << date.day << "." << date.month << "." << date.year;
  }
  // January 1900 falls on a negative count in the formula; the result stays a weekday.
  const int jan1900 = Weekday(Date{1, 1, 1900});
  EXPECT_GE(jan1900, 0);
  EXPECT_LE(jan1900, 6);
  // A damaged date from a file stays in range instead of overflowing.
  const int damaged = Weekday(Date{2147483647, 12, 2147483647});
  EXPECT_GE(damaged, 0);
  EXPECT_LE(damaged, 6);
}

TEST(AddDays, CrossesMonthAndYearEndsOfThisCalendar) {
  EXPECT_EQ(AddDays({28, 2, 2100}, 1), (Date{29, 2, 2100}));
  EXPECT_EQ(AddDays({1, 3, 2024}, -1), (Date{29, 2, 2024}));
  EXPECT_EQ(AddDays({31, 12, 2023}, 1), (Date{1, 1, 2024}));
  EXPECT_EQ(AddDays({1, 1, 2024}, -1), (Date{31, 12, 2023}));
  EXPECT_EQ(AddDays({15, 3, 2024}, -30), (Date{14, 2, 2024}));
  // 2020 is a leap year, so 366 days reach 1.1.2021 and 365 more reach 1.1.2022.
  EXPECT_EQ(AddDays({1, 1, 2020}, 366 + 365), (Date{1, 1, 2022}));
  EXPECT_EQ(AddDays(Date{}, 5), Date{});
}

TEST(DaySerial, CountsTheDaysBetweenDatesOfThisCalendar) {
  const std::pair<Date, Date> spans[] = {
      {{28, 2, 2100}, {1, 3, 2100}},   // 2100 is a leap year here: two days
      {{31, 12, 2023}, {1, 1, 2024}},  // one day
      {{1, 1, 2020}, {1, 1, 2022}},    // 731 days
      {{15, 3, 2024}, {14, 2, 2024}},  // 30 days back
      {{1, 1, 1990}, {31, 12, 2100}},  // the calendar's whole range
  };
  // The loop walks from one date to the other a day at a time with AddDays and counts the steps.
  // DaySerial must give the same difference, so both functions have to agree on every month
  // length, including 29.2.2100.
  for (const auto& [from, to] : spans) {
    long long days = 0;
    for (Date d = from; d != to; d = AddDays(d, CompareDates(from, to) < 0 ? 1 : -1))
      days += CompareDates(from, to) < 0 ? 1 : -1;
    EXPECT_EQ(DaySerial(to) - DaySerial(from), days) << from.day << "." << from.month;
  }
  // An empty date and a month outside 1..12 both give serial 0 rather than a value computed from
  // bad fields.
  EXPECT_EQ(DaySerial(Date{}), 0);
  EXPECT_EQ(DaySerial(Date{5, 13, 2024}), 0);
}

struct TimeCase {
  const char* text;
  bool accepted;
  Time expected;
};

TEST(ParseTime, ReadsClockTimesAndRejectsNonsense) {
  const Time before{8, 15};
  // Without a separator, one or two digits are hours and three or four digits end in the minutes,
  // so "930" is 9:30 and "12345" is refused. Empty or blank text is accepted and clears the time.
  const TimeCase cases[] = {
      {"9:30", true, {9, 30}},  {"09.30", true, {9, 30}}, {"930", true, {9, 30}},
      {"1245", true, {12, 45}}, {"7", true, {7, 0}},      {"23:59", true, {23, 59}},
      {"", true, {}},           {"  ", true, {}},         {"24:00", false, {}},
      {"12:60", false, {}},     {"2400", false, {}},      {"12345", false, {}},
      {"ab", false, {}},        {"-1:00", false, {}},     {"12:3x", false, {}},
      {"1.2:30", false, {}},
  };
  for (const auto& c : cases) {
    // Starting from 8:15 shows that a rejected text keeps the previous time.
    Time time = before;
    EXPECT_EQ(ParseTime(c.text, time), c.accepted) << c.text;
    EXPECT_EQ(time, c.accepted ? c.expected : before) << c.text;
  }
}

}  // namespace
}  // namespace odolux

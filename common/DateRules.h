#pragma once
// The calendar rules of the logbook's date and time values (see DateTime.h).
// Every year divisible by 4 is a leap year (no century rule); years run up to 2100; a two-digit
// year below 51 belongs to the 2000s, 51 to 99 to the 1900s.
#include <string_view>

#include "common/DateTime.h"

namespace odolux {

inline constexpr int kLastYear = 2100;

bool IsLeapYear(int year);
// Length of a month (1..12) in a year; 0 for a month outside 1..12.
int DaysInMonth(int month, int year);

// Sets a date from day, month and year: a day beyond the month's length becomes its last day;
// a day outside 1..31, a month outside 1..12 or a year below 0 or above 2100 is rejected (the
// date keeps its value, false is returned); years 0..50 become 2000..2050, 51..99 1951..1999.
bool SetDate(Date& date, int day, int month, int year);
// The same as a value: a rejected date gives no date.
Date MakeDate(int day, int month, int year);

// Reads a date in one of the two stored forms: exactly eight digits "yyyymmdd" (year
// 1901..2100, month 1..12, day 1..31) or "year-month-day" (a year below 1 gives no date).
// Anything else, and an empty text, gives no date.
Date ParseDate(std::string_view text);

// Reads a date as the user types it in the chosen date format (index 0..5): two or three
// numbers separated by ".", "-", "/" or blanks in the format's order; a missing year is taken
// from `today`. The stored forms are accepted as well. Anything else gives no date.
Date ParseUserDate(std::string_view text, int dateFormat, const Date& today);

// Negative when a lies before b, 0 when equal, positive after (year, then month, then day).
int CompareDates(const Date& a, const Date& b);

// The date `days` days later (negative: earlier) under this calendar; no date stays no date.
Date AddDays(const Date& date, int days);

// Days from a fixed day under this calendar: consecutive dates differ by one, so the difference
// of two serials is the number of days between them. No date (or a month outside 1..12) gives
// 0; years are taken within 0..9999.
long long DaySerial(const Date& date);

// The date with a day beyond its month's length set to the month's last day; other dates as
// they are.
Date ClampedToMonth(const Date& date);
// The last day of a month as a date.
Date LastDayOfMonth(int month, int year);

// 0 = Monday … 6 = Sunday; a date before 1900 gives 0 and no date −1.
int Weekday(const Date& date);

// Sets a time; hours outside 0..23 or minutes outside 0..59 are rejected (value unchanged).
bool SetTime(Time& time, int hour, int minute);

// Reads a time: an empty text gives no time; parts are separated by ":" or, without ":", by
// "."; two parts are hours and minutes; a single part of 3 or 4 digits is hours followed by two
// digits of minutes ("930" = 9:30), any other single part whole hours. Out-of-range or
// non-numeric input is rejected (false, the time keeps its value).
bool ParseTime(std::string_view text, Time& time);

}  // namespace odolux

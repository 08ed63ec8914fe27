/*
 * Implements the logbook calendar: the every-fourth-year leap rule and month lengths. On top of
 * these it parses stored and typed dates and times, compares dates, does day arithmetic and finds
 * weekdays. Parsing splits text with Split, reads each part with ReadNumber and hands the numbers
 * to MakeDate, so every parsed date goes through SetDate's clamping and two-digit-year rule.
 * AddDays and DaySerial count with DaysInMonth and DaysInYear, so they agree with IsLeapYear.
 */
#include "common/DateRules.h"

#include <array>
#include <string>
#include <vector>

#include "common/TextEdit.h"

namespace odolux {

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A whole non-negative number of at most 9 digits (blanks around it allowed).
bool ReadNumber(std::string_view text, int& out) {
  text = Trim(text);
  // At most nine digits keep the value below INT_MAX, so the accumulation below cannot overflow.
  if (!AllDigits(text) || text.size() > 9) return false;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  out = value;
  return true;
}

// Every separator ends a part, so neighbouring separators, or a separator at either end, yield
// empty parts: "5..3" gives "5", "", "3".
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

int DayNumberInYear(const Date& d) {
  int n = d.day;
  for (int m = 1; m < d.month; ++m) n += DaysInMonth(m, d.year);
  return n;
}

int DaysInYear(int year) {
  return IsLeapYear(year) ? 366 : 365;
}

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0;
}

int DaysInMonth(int month, int year) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kLengths[static_cast<std::size_t>(month - 1)];
}

bool SetDate(Date& date, int day, int month, int year) {
  // Clamping comes before the range check and before the two-digit shift. Since 1900 and 2000 are
  // both leap under this rule, the short year gives the same February length as the shifted one:
  // 30.2.24 becomes 29.2.2024.
  if (month >= 1 && month <= 12 && day > DaysInMonth(month, year)) {
    day = DaysInMonth(month, year);
  }
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || year > kLastYear) {
    return false;
  }
  if (year <= 50) {
    year += 2000;
  } else if (year <= 99) {
    year += 1900;
  }
  date = Date{day, month, year};
  return true;
}

Date MakeDate(int day, int month, int year) {
  Date date;
  SetDate(date, day, month, year);
  return date;
}

Date ParseDate(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return {};
  // The eight-digit form needs a year of 1901 or later, so MakeDate never applies the two-digit
  // shift here: "20240305" gives 5.3.2024.
  if (text.size() == 8 && AllDigits(text)) {
    int year = 0, month = 0, day = 0;
    ReadNumber(text.substr(0, 4), year);
    ReadNumber(text.substr(4, 2), month);
    ReadNumber(text.substr(6, 2), day);
    if (year < 1901 || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) {
      return {};
    }
    return MakeDate(day, month, year);
  }
  // Empty parts from repeated dashes fail ReadNumber, so "2024--5" gives no date. A one- or
  // two-digit year is shifted by SetDate: "24-3-5" gives 5.3.2024.
  const auto parts = Split(text, "-");
  if (parts.size() != 3) return {};
  int year = 0, month = 0, day = 0;
  if (!ReadNumber(parts[0], year) || !ReadNumber(parts[1], month) || !ReadNumber(parts[2], day)) {
    return {};
  }
  if (year < 1) return {};
  return MakeDate(day, month, year);
}

Date ParseUserDate(std::string_view text, int dateFormat, const Date& today) {
  text = Trim(text);
  if (text.empty()) return {};
  if (text.size() == 8 && AllDigits(text)) return ParseDate(text);
  const std::size_t dash = text.find('-');
  // A four-digit year before the first dash marks the stored form, which takes priority over the
  // chosen format.
  if (dash == 4 && AllDigits(text.substr(0, 4))) return ParseDate(text);

  auto parts = Split(text, ".-/ ");
  // Unlike ParseDate, repeated separators and extra blanks are accepted here because empty parts
  // are dropped.
  std::erase_if(parts, [](std::string_view p) { return p.empty(); });
  if (parts.size() < 2 || parts.size() > 3) return {};
  std::vector<int> numbers;
  for (auto part : parts) {
    int n = 0;
    if (!ReadNumber(part, n)) return {};
    numbers.push_back(n);
  }
  const bool monthFirst = dateFormat == 3 || dateFormat == 4;
  const bool yearFirst = dateFormat == 5;
  int day = 0, month = 0, year = today.year;
  // Example: format 3 and "3/5" give month 3 and day 5 in today's year; without a today the input
  // gives no date.
  if (numbers.size() == 2) {
    // The day-month form: month first for the formats 3, 4 and 5.
    const bool dayMonth = !(monthFirst || yearFirst);
    day = dayMonth ? numbers[0] : numbers[1];
    month = dayMonth ? numbers[1] : numbers[0];
    if (today.IsEmpty()) return {};
  } else if (yearFirst) {
    // Example: under format 5, "2024/3/5" gives 5 March 2024.
    year = numbers[0], month = numbers[1], day = numbers[2];
  } else if (monthFirst) {
    month = numbers[0], day = numbers[1], year = numbers[2];
  } else {
    day = numbers[0], month = numbers[1], year = numbers[2];
  }
  return MakeDate(day, month, year);
}

int CompareDates(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year ? -1 : 1;
  if (a.month != b.month) return a.month < b.month ? -1 : 1;
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  return 0;
}

Date AddDays(const Date& date, int days) {
  if (date.IsEmpty() || date.month < 1 || date.month > 12) return date;
  // Count from the start of the year so that whole years can be skipped at once.
  int year = date.year;
  // Example: 30.12.2023 plus 5 is ordinal 364 + 5 = 369. That is over 365, so it becomes 4 in
  // 2024, which is 4 January 2024. Negative ordinals step back one year at a time in the same way.
  long long ordinal = DayNumberInYear(date) + static_cast<long long>(days);
  while (ordinal > DaysInYear(year)) {
    ordinal -= DaysInYear(year);
    ++year;
  }
  while (ordinal < 1) {
    --year;
    ordinal += DaysInYear(year);
  }
  int month = 1;
  // The ordinal now lies within 1..DaysInYear(year), so this walk stops by December.
  while (ordinal > DaysInMonth(month, year)) {
    ordinal -= DaysInMonth(month, year);
    ++month;
  }
  return Date{static_cast<int>(ordinal), month, year};
}

long long DaySerial(const Date& date) {
  if (date.IsEmpty() || date.month < 1 || date.month > 12) return 0;
  const long long year = date.year < 0 ? 0 : (date.year > 9999 ? 9999 : date.year);
  // Every fourth year is a leap year, year 0 included.
  long long serial = year * 365 + (year + 3) / 4 + date.day;
  for (int m = 1; m < date.month; ++m) serial += DaysInMonth(m, static_cast<int>(year));
  return serial;
}

Date LastDayOfMonth(int month, int year) {
  return Date{DaysInMonth(month, year), month, year};
}

int Weekday(const Date& date) {
  static constexpr std::array<int, 12> kMonthOffsets = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
  if (date.IsEmpty()) return -1;
  if (date.year < 1900 || date.month < 1 || date.month > 12) return 0;
  // 64-bit so that a damaged date (year or day near INT_MAX) cannot overflow.
  long long value = static_cast<long long>(date.year) +
                    kMonthOffsets[static_cast<std::size_t>(date.month - 1)] +
                    (static_cast<long long>(date.year) - 1900) / 4 + date.day - 1901;
  // January and February of a leap year count one less, because their leap day is still ahead.
  // Example: 5 March 2024 gives 2024 + 3 + 31 + 5 − 1901 = 162, and 162 mod 7 = 1, a Tuesday.
  if (date.month <= 2 && IsLeapYear(date.year)) value -= 1;
  // January and February 1900 give −1 here; keep the result a valid weekday index.
  return static_cast<int>(((value % 7) + 7) % 7);
}

bool SetTime(Time& time, int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  time = Time{hour, minute};
  return true;
}

bool ParseTime(std::string_view text, Time& time) {
  text = Trim(text);
  if (text.empty()) {
    time = Time{};
    return true;
  }
  // Parts after the second are ignored, so "9:30:15" reads as 9:30.
  const char separator = text.find(':') != std::string_view::npos ? ':' : '.';
  const auto parts = Split(text, std::string_view(&separator, 1));
  int hour = 0, minute = 0;
  if (parts.size() >= 2) {
    if (!ReadNumber(parts[0], hour) || !ReadNumber(parts[1], minute)) return false;
  } else {
    const std::string_view single = Trim(parts[0]);
    if (!ReadNumber(single, hour)) return false;
    // Only a single part of 3 or 4 digits is split: "930" and "0930" both give 9:30. "12" is whole
    // hours. "12345" becomes hour 12345, which SetTime rejects.
    if (single.size() == 3 || single.size() == 4) {
      minute = hour % 100;
      hour /= 100;
    }
  }
  return SetTime(time, hour, minute);
}

Date ClampedToMonth(const Date& date) {
  Date clamped = date;
  const int length = DaysInMonth(date.month, date.year);
  // A month outside 1..12 gives length 0, which leaves the date unchanged.
  if (length > 0 && clamped.day > length) clamped.day = length;
  return clamped;
}

}  // namespace odolux

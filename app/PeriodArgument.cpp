/*
 * Parses a period text by trying its forms in turn: "all", a four-digit year, "yyyy-mm", and then
 * two days joined by "..". Each form yields a CZeitraum whose flag is true only for "all". Digits
 * must be ASCII and of exact length, so signs, blanks and short forms such as "2025-3" are
 * rejected.
 */
#include "app/PeriodArgument.h"

#include "common/DateRules.h"

namespace odolux {
namespace {

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

// Exactly `digits` decimal digits.
bool ReadDigits(std::string_view text, std::size_t digits, int& out) {
  if (text.size() != digits) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

bool ReadYear(std::string_view text, int& year) {
  return ReadDigits(text, 4, year) && year >= kFirstYear && year <= kLastYear;
}

// "yyyy-mm-dd" of a day that exists.
std::optional<Date> ReadDay(std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!ReadYear(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), 2, month) ||
      !ReadDigits(text.substr(8, 2), 2, day)) {
    return std::nullopt;
  }
  // The day limit follows the month and year: "2024-02-29" passes and "2025-02-29" fails.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return std::nullopt;
  return Date{day, month, year};
}

}  // namespace

std::optional<CZeitraum> ParsePeriodArgument(std::string_view text) {
  if (text == "all") return CZeitraum(true, Date{}, Date{});
  int year = 0, month = 0;
  // Example: "2025" gives 1 January to 31 December 2025.
  if (ReadYear(text, year)) return CZeitraum(false, Date{1, 1, year}, Date{31, 12, year});
  if (text.size() == 7 && text[4] == '-' && ReadYear(text.substr(0, 4), year) &&
      ReadDigits(text.substr(5, 2), 2, month) && month >= 1 && month <= 12) {
    return CZeitraum(false, Date{1, month, year}, LastDayOfMonth(month, year));
  }
  // The text is split at the first ".."; both halves must be full days.
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) return std::nullopt;
  const std::optional<Date> start = ReadDay(text.substr(0, dots));
  const std::optional<Date> end = ReadDay(text.substr(dots + 2));
  // Equal days give a one-day period; an end before the start is rejected.
  if (!start || !end || CompareDates(*start, *end) > 0) return std::nullopt;
  return CZeitraum(false, *start, *end);
}

}  // namespace odolux

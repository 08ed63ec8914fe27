/*
 * Turns dates and times into display, storage and example texts. Every format index passes through
 * Normalised first, so an out-of-range index prints like format 0. Numeric forms are built by
 * snprintf into a small buffer. Names and translated patterns come from the TextSource string
 * table at fixed id offsets.
 */
#include "common/DateFormat.h"

#include <cstdio>

#include "common/DateRules.h"
#include "common/StringIds.h"
#include "common/TextEdit.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"

namespace odolux {

namespace {

// Example: 7 or −1 both give format 0.
int Normalised(int dateFormat) {
  return dateFormat >= 0 && dateFormat < kDateFormatCount ? dateFormat : 0;
}

// Unused trailing arguments are passed to snprintf and ignored, so one helper serves patterns with
// one, two or three numbers; three ints with their separators fit in 64 bytes.
std::string Printf(const char* pattern, int a, int b, int c = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

}  // namespace

std::string FormatDate(const Date& date, int dateFormat) {
  if (date.IsEmpty()) return {};
  const int d = date.day, m = date.month, y = date.year;
  switch (Normalised(dateFormat)) {
    case 1:
      return Printf("%02d-%02d-%04d", d, m, y);
    case 2:
      return Printf("%02d/%02d/%04d", d, m, y);
    case 3:
      return Printf("%02d/%02d/%04d", m, d, y);
    case 4:
      return Printf("%02d-%02d-%04d", m, d, y);
    case 5:
      return Printf("%04d-%02d-%02d", y, m, d);
    default:
      return Printf("%02d.%02d.%04d", d, m, y);
  }
}

std::string FormatDayMonth(const Date& date, int dateFormat) {
  if (date.IsEmpty()) return {};
  const int d = date.day, m = date.month;
  switch (Normalised(dateFormat)) {
    case 1:
      return Printf("%02d-%02d", d, m);
    case 2:
      return Printf("%02d/%02d", d, m);
    case 3:
      return Printf("%02d/%02d", m, d);
    case 4:
    // Formats 4 and 5 both give month-dash-day, so yyyy-mm-dd also shows "03-05" for 5 March.
    case 5:
      return Printf("%02d-%02d", m, d);
    default:
      return Printf("%02d.%02d", d, m);
  }
}

std::string MonthName(int month, const TextSource& texts) {
  if (month < 1 || month > 12) return {};
  // Month ids follow each other from kTextFirstMonth, so March reads kTextFirstMonth + 2.
  return texts.Text(msg::kTextFirstMonth + month - 1);
}

std::string ShortMonthName(int month, const TextSource& texts) {
  const std::string name = MonthName(month, texts);
  std::size_t end = 0;
  // Counts characters, not bytes: each step takes a lead byte and any continuation bytes after it.
  // So "März" yields the four bytes of "Mär", and a name shorter than three characters is returned
  // whole.
  for (int characters = 0; characters < 3 && end < name.size(); ++characters) {
    ++end;  // skip the continuation bytes of a UTF-8 sequence
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  return name.substr(0, end);
}

std::string WeekdayName(int weekday, const TextSource& texts) {
  if (weekday < 0 || weekday > 6) return {};
  return texts.Text(msg::kTextFirstWeekday + weekday);
}

std::string FormatLongDate(const Date& date, int dateFormat, const TextSource& texts) {
  if (date.IsEmpty()) return {};
  const std::string weekday = WeekdayName(Weekday(date), texts);
  const std::string month = MonthName(date.month, texts);
  const int format = Normalised(dateFormat);
  // Only the month-first formats put the month before the day; all others, year-first included,
  // use the day-first wording.
  if (format == 3 || format == 4) {
    return FormatText("%s, %s %d, %04d", {weekday, month, date.day, date.year});
  }
  return FormatText("%s, %d. %s %04d", {weekday, date.day, month, date.year});
}

std::string FormatStorageDate(const Date& date) {
  // An empty date is written as zeros, not as the empty text the display forms give.
  if (date.IsEmpty()) return "0000-00-00";
  return Printf("%04d-%02d-%02d", date.year, date.month, date.day);
}

std::string FormatTime(const Time& time, int language) {
  if (time.IsEmpty()) return {};
  // The French form drops the hour's leading zero: 9:05 gives "9h05", other languages "09:05".
  if (language == kLanguageFrench) return Printf("%dh%02d", time.hour, time.minute);
  return Printf("%02d:%02d", time.hour, time.minute);
}

std::string FormatTimeWithUnit(const Time& time, const TextSource& texts) {
  if (time.IsEmpty()) return {};
  return FormatText(texts.Text(msg::kTextTimeWithUnit), {time.hour, time.minute});
}

std::string DateFormatExample(int dateFormat, const Date& today, const TextSource& texts) {
  std::string pattern = texts.Text(msg::kTextFirstDatePattern + Normalised(dateFormat));
  // Example with format 0 and 5 March 2024: "dd.mm.yyyy" becomes "05.mm.yyyy", then "05.03.yyyy",
  // then "05.03.2024"; the digits put in never contain a later placeholder's letters.
  pattern = ReplaceAll(pattern, "dd", Printf("%02d", today.day, 0));
  pattern = ReplaceAll(pattern, "mm", Printf("%02d", today.month, 0));
  pattern = ReplaceAll(pattern, "yyyy", Printf("%04d", today.year, 0));
  return pattern;
}

}  // namespace odolux

/*
 * Computes when a repeating receipt recurs: how many occurrences it has, the date of each one, how
 * many fit before the calendar's last year ends, and which consecutive ones fall into a given
 * period. OccurrencesInPeriod builds on OccurrenceCount and OccurrenceDate, and on
 * OccurrencesWithinCalendar for the period "all", so that both paths count the same occurrences.
 */
#include "costs/Repetition.h"

#include <algorithm>

#include "common/DateRules.h"
#include "common/Zeitraum.h"
#include "costs/ReceiptList.h"

namespace odolux {

int OccurrenceCount(const CEreignisItem& item) {
  if (item.repeatMonths <= 0 || item.occurrences <= 1) return 1;
  return item.occurrences;
}

int OccurrencesWithinCalendar(const CEreignisItem& item) {
  const int count = OccurrenceCount(item);
  if (count <= 1 || item.date.IsEmpty()) return count;
  // Months from the receipt's month to December of kLastYear. For a receipt in March of the year
  // before kLastYear that is 12 + 9 = 21, and with a 6-month interval 21 / 6 + 1 = 4 occurrences
  // fit.
  const long long monthsLeft =
      static_cast<long long>(kLastYear - item.date.year) * 12 + (12 - item.date.month);
  if (monthsLeft < 0) return 1;
  const long long fit = monthsLeft / item.repeatMonths + 1;
  return static_cast<int>(std::min<long long>(count, fit));
}

Date OccurrenceDate(const CEreignisItem& item, int k) {
  if (item.date.IsEmpty() || k < 0 || k >= OccurrenceCount(item)) return Date{};
  if (k == 0) return item.date;
  // 64-bit month arithmetic: a damaged interval or count must not overflow.
  long long months =
      static_cast<long long>(item.date.month) - 1 + static_cast<long long>(k) * item.repeatMonths;
  long long year = item.date.year + months / 12;
  // The month stays 1–12 while whole years carry into the year. The day is then cut to the target
  // month's length, so January 31 plus one month gives February 28 or 29.
  int month = static_cast<int>(months % 12) + 1;
  if (year > kLastYear) return Date{};
  int y = static_cast<int>(year);
  return Date{std::min(item.date.day, DaysInMonth(month, y)), month, y};
}

PeriodOccurrences OccurrencesInPeriod(const CEreignisItem& item, const CZeitraum& period) {
  PeriodOccurrences result;
  const int count = OccurrenceCount(item);
  if (period.all) {
    result.count = OccurrencesWithinCalendar(item);
    result.first = item.date;
    return result;
  }
  for (int k = 0; k < count; ++k) {
    Date d = OccurrenceDate(item, k);
    if (d.IsEmpty()) break;  // no date, or beyond the last year of the calendar
    if (period.Contains(d)) {
      if (result.count == 0) result.first = d;
      ++result.count;
    } else if (result.count > 0 || CompareDates(d, period.end) > 0) {
      break;  // the run in the period has ended, or the period lies behind us
    }
  }
  return result;
}

}  // namespace odolux

/*
 * Holds a trip period, either "all" or an inclusive range of dates. It tests whether dates fall
 * inside the period, renders its header text, steps it by day, quarter, year or month, maps it to
 * and from a stored kind, and builds and applies the entries of the period popup menu. Step and
 * SetKind replace the whole object; MenuEntries is static and ApplyMenuEntry writes its result
 * back.
 */
#include "common/Zeitraum.h"

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/StringIds.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"

namespace odolux {

namespace {

// Bounds for Step: a step back may not start before this date, and a step forward may not end
// after this one.
const Date kEarliestStart{1, 1, 1990};
const Date kLatestEnd{31, 12, kLastYear};

bool IsMonthEnd(const Date& d) {
  return d.day == DaysInMonth(d.month, d.year);
}

// The month `delta` months after (month, year), as month and year.
void ShiftMonth(int& month, int& year, int delta) {
  // Counts months from year 0 so that a shift can cross a year. For example, January 2024 with
  // delta −1 gives index 24287, which is year 2023, month 12.
  int index = year * 12 + (month - 1) + delta;
  year = index / 12;
  month = index % 12 + 1;
}

CZeitraum WholeMonth(int month, int year) {
  return CZeitraum(false, Date{1, month, year}, LastDayOfMonth(month, year));
}

}  // namespace

CZeitraum::CZeitraum(const Date& today) : all(true), start(AddDays(today, -30)), end(today) {}

// The whole current month is set although all is on, so the dialog already shows dates when all is
// switched off.
CZeitraum CZeitraum::DialogDefaults(const Date& today) {
  CZeitraum period = WholeMonth(today.month, today.year);
  period.all = true;
  return period;
}

bool CZeitraum::Contains(const Date& date) const {
  if (all) return true;
  // An empty start date means no lower bound; the end is always checked.
  if (date.IsEmpty()) return false;
  if (!start.IsEmpty() && CompareDates(date, start) < 0) return false;
  if (CompareDates(date, end) > 0) return false;
  return true;
}

bool CZeitraum::IsSingleDay() const {
  return start == end;
}

bool CZeitraum::IsCalendarYear() const {
  return start.year == end.year && start.day == 1 && start.month == 1 && end.day == 31 &&
         end.month == 12;
}

bool CZeitraum::IsQuarter() const {
  // Requires the same year, a start on the 1st of January, April, July or October, and an end on
  // the last day of the month two months later.
  return start.year == end.year && start.month != end.month && start.day == 1 && IsMonthEnd(end) &&
         end.month == start.month + 2 &&
         (start.month == 1 || start.month == 4 || start.month == 7 || start.month == 10);
}

std::string CZeitraum::Text(const TextSource& texts, int dateFormat) const {
  if (all) return texts.Text(msg::kTextAll);
  // Ranges across years show both full dates. Within one month, the text is a single long date,
  // "month name YYYY" for a whole month, or "3. - 17. " plus the month name and year. Within one
  // year, the text is the bare year, the quarter text with (month − 1) / 3 + 1 (July gives 3), or
  // else the start's day and month plus the full end date.
  if (start.year != end.year) {
    return FormatText("%s - %s", {FormatDate(start, dateFormat), FormatDate(end, dateFormat)});
  }
  if (start.month == end.month) {
    if (start == end) return FormatLongDate(start, dateFormat, texts);
    if (start.day == 1 && IsMonthEnd(end)) {
      return FormatText("%s %04d", {MonthName(start.month, texts), start.year});
    }
    return FormatText("%d. - %d. %s %04d",
                      {start.day, end.day, MonthName(start.month, texts), start.year});
  }
  if (IsCalendarYear()) return FormatText("%04d", {start.year});
  if (IsQuarter()) {
    return FormatText(texts.Text(msg::kTextQuarter), {(start.month - 1) / 3 + 1, start.year});
  }
  return FormatText("%s - %s", {FormatDayMonth(start, dateFormat), FormatDate(end, dateFormat)});
}

bool CZeitraum::Step(bool forward) {
  // next is a copy, so a refused step leaves *this unchanged.
  if (all || start.IsEmpty() || start.month < 1 || start.month > 12) return false;
  const int direction = forward ? 1 : -1;
  CZeitraum next = *this;
  if (IsSingleDay()) {
    next.start = next.end = AddDays(start, direction);
  } else if (IsQuarter()) {
    int month = start.month, year = start.year;
    ShiftMonth(month, year, 3 * direction);
    next.start = Date{1, month, year};
    int endMonth = month, endYear = year;
    ShiftMonth(endMonth, endYear, 2);
    next.end = LastDayOfMonth(endMonth, endYear);
  } else if (IsCalendarYear()) {
    next.start = Date{1, 1, start.year + direction};
    next.end = Date{31, 12, start.year + direction};
  } else {
    int month = start.month, year = start.year;
    ShiftMonth(month, year, direction);
    next = WholeMonth(month, year);
  }
  if (!forward && CompareDates(next.start, kEarliestStart) < 0) return false;
  if (forward && CompareDates(next.end, kLatestEnd) > 0) return false;
  *this = next;
  return true;
}

void CZeitraum::SetKind(int kind, const Date& today) {
  if (kind == 1) {
    *this = WholeMonth(today.month, today.year);
  } else if (kind == 2) {
    *this = CZeitraum(false, Date{1, 1, today.year}, Date{31, 12, today.year});
  } else {
    // Only the flag is set; start and end keep their dates.
    all = true;
  }
}

int CZeitraum::Kind() const {
  if (all) return 0;
  // Any range within one year that starts in January or February and ends in November or December
  // counts as a year.
  if (start.year == end.year && start.month < 3 && end.month > 10) return 2;
  return 1;
}

std::vector<PeriodMenuEntry> CZeitraum::MenuEntries(const Date& today, const TextSource& texts) {
  using Type = PeriodMenuEntry::Type;
  std::vector<PeriodMenuEntry> entries;
  entries.push_back({Type::Period, texts.Text(msg::kTextAll), true, {}, {}});
  entries.push_back({Type::Separator, {}, false, {}, {}});
  // Counts back from 11 to 0, so the months run oldest first and end with the current month. For
  // example, March 2024 as today lists April 2023 through March 2024.
  for (int back = 11; back >= 0; --back) {
    int month = today.month, year = today.year;
    ShiftMonth(month, year, -back);
    const CZeitraum period = WholeMonth(month, year);
    entries.push_back({Type::Period, FormatText("%s %04d", {MonthName(month, texts), year}), false,
                       period.start, period.end});
  }
  entries.push_back({Type::Separator, {}, false, {}, {}});
  for (int back = 2; back >= 0; --back) {
    const int year = today.year - back;
    entries.push_back(
        {Type::Period, FormatText("%d", {year}), false, Date{1, 1, year}, Date{31, 12, year}});
  }
  entries.push_back({Type::Separator, {}, false, {}, {}});
  entries.push_back({Type::Dialog, texts.Text(msg::kTextChoosePeriod), false, {}, {}});
  return entries;
}

bool CZeitraum::ApplyMenuEntry(const PeriodMenuEntry& entry) {
  if (entry.type != PeriodMenuEntry::Type::Period) return false;
  all = entry.all;
  // An "all" entry keeps the current start and end dates.
  if (!entry.all) {
    start = entry.start;
    end = entry.end;
  }
  return true;
}

}  // namespace odolux

#pragma once
// The period that the trip list and the evaluations show: everything ("Alles") or the days from
// a start date to an end date, both inclusive. Only its kind is kept between runs:
// 0 = all, 1 = the current month, 2 = the current year.
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class TextSource;

// One entry of the period popup menu.
struct PeriodMenuEntry {
  enum class Type { Period, Separator, Dialog };
  Type type = Type::Period;
  std::string label;
  bool all = false;  // for Type::Period: the period chosen
  Date start;
  Date end;
};

class CZeitraum {
 public:
  // A fresh period: all, with start = today − 30 days and end = today kept for later use.
  explicit CZeitraum(const Date& today);
  CZeitraum(bool all, const Date& start, const Date& end) : all(all), start(start), end(end) {}

  // The defaults of the free-period dialog: all, from the 1st to the last day of this month.
  static CZeitraum DialogDefaults(const Date& today);

  // True when all is set; otherwise the date must have a day, not lie before a start date and
  // not lie after the end.
  bool Contains(const Date& date) const;

  // The period as shown in view headers and print titles, in the given date format.
  std::string Text(const TextSource& texts, int dateFormat) const;

  // True when the period is a calendar quarter (1 Jan–31 Mar, 1 Apr–30 Jun, …).
  bool IsQuarter() const;
  bool IsSingleDay() const;
  bool IsCalendarYear() const;

  // One step back or forward (the arrows beside the period link): a day, a quarter, a year, or
  // else the next or previous month. Refused (false, nothing changes) while all is set, when the
  // new start would lie before 1 January 1990 or the new end after 31 December 2100.
  bool Step(bool forward);

  // 1: the current month; 2: the current year; any other value: all.
  void SetKind(int kind, const Date& today);
  // 0 if all; 2 if start and end lie in one year with start month below 3 and end month above
  // 10; else 1.
  int Kind() const;

  // The popup menu: "Alles", the last twelve months (oldest first), the last three years
  // (oldest first) and "Zeitraum wählen...", with separators between the groups.
  static std::vector<PeriodMenuEntry> MenuEntries(const Date& today, const TextSource& texts);
  // Takes over a chosen menu entry; false for separators and the dialog entry (the caller opens
  // the dialog for that one).
  bool ApplyMenuEntry(const PeriodMenuEntry& entry);

  friend bool operator==(const CZeitraum&, const CZeitraum&) = default;

  bool all = true;
  Date start;
  Date end;
};

}  // namespace odolux

#pragma once
// Occurrences of a repeating receipt: occurrence k falls k × interval months after the
// receipt's date, on the receipt's own day cut to the last day of the target month.
#include "common/DateTime.h"

namespace odolux {

struct CEreignisItem;
class CZeitraum;

// The number of occurrences: the repeat count for a repeating receipt (interval above 0 and
// count above 1), else 1. A damaged count below 1 counts as 1.
int OccurrenceCount(const CEreignisItem& item);

// The occurrences the calendar can hold (none lies after its last year): what "all" counts and
// where its span ends, so that sums and averages agree.
int OccurrencesWithinCalendar(const CEreignisItem& item);

// The date of occurrence k (0-based); no date when the receipt has none or k is out of range.
Date OccurrenceDate(const CEreignisItem& item, int k);

struct PeriodOccurrences {
  int count = 0;  // n: the consecutive occurrences from the first one in the period; 0 = none
  Date first;     // the first occurrence in the period
};

// With the period "all" every occurrence within the calendar counts and the first is the receipt's
// own date. Otherwise the occurrences before the period are skipped and those in it counted until
// one lies outside it or the count is exhausted.
PeriodOccurrences OccurrencesInPeriod(const CEreignisItem& item, const CZeitraum& period);

}  // namespace odolux

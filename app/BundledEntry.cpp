/*
 * Finds bundled entries in the change journal. Each trip-creating journal entry yields a stored
 * trip with the journal minute and the new trip's start date. These are sorted by minute and
 * scanned with a window, and each run that meets the trip and week minimums is reported once and
 * then skipped. JournalMinutes turns journal timestamps into comparable minutes.
 */
#include "app/BundledEntry.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/TextFormat.h"
#include "data/JournalFields.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

struct StoredTrip {
  long long minute = 0;
  std::uint32_t id = 0;
  Date date;
};

// The Monday-based week a day falls in: 5 January 1970 was a Monday.
long long WeekOf(const Date& date) {
  const long long days = DaySerial(date) - DaySerial(Date{5, 1, 1970});
  // Floor division, so days before that Monday fall in negative weeks: day -1 gives week -1, day
  // -7 week -1, and day -8 week -2.
  return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

}  // namespace

long long JournalMinutes(const std::string& time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
  char sign = '+';
  // Needs at least the six date and time fields; a missing offset leaves sign '+' and a zero
  // offset, so such times count as UTC.
  if (std::sscanf(time.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign, &oh,
                  &om) < 6) {
    return -1;
  }
  const long long days = DaySerial(Date{d, mo, y});
  // A non-positive day serial counts as unreadable.
  if (days <= 0) return -1;
  long long minutes = days * 24 * 60 + h * 60 + mi;
  const long long offset = oh * 60 + om;
  if (sign == '+') minutes -= offset;
  if (sign == '-') minutes += offset;
  return minutes;
}

std::vector<AuditFinding> BundledEntryFindings(const std::vector<JournalRecord>& journal,
                                               const TripLedger& ledger, const CZeitraum& period,
                                               int dateFormat) {
  // Every trip the journal saw being created by a trip command, with its date then.
  std::vector<StoredTrip> stored;
  // The number of the trip's start date among its journalled fields, looked up once.
  static const int startDateField = [] {
    for (int f = 1; f < 64; ++f)
      if (FieldName(RecordType::kTrip, f) == "startDate") return f;
    return -1;
  }();
  for (const JournalRecord& e : journal) {
    if (e.entry.state == JournalState::kUndone || e.entry.action.rfind("trip-", 0) != 0) continue;
    const long long minute = JournalMinutes(e.entry.time);
    if (minute < 0) continue;
    for (const JournalChange& c : e.entry.changes) {
      // A trip change of field 0 to "1" is taken as the trip's creation in this entry.
      if (c.kind != RecordType::kTrip || c.field != 0 || c.newValue != "1") continue;
      StoredTrip t{minute, c.id, {}};
      for (const JournalChange& f : e.entry.changes) {
        if (f.kind == c.kind && f.id == c.id && f.field == startDateField)
          t.date = ParseDate(f.newValue);
      }
      if (!t.date.IsEmpty() && period.Contains(t.date)) stored.push_back(t);
    }
  }
  // Stable, so trips of the same minute keep their journal order.
  std::stable_sort(stored.begin(), stored.end(),
                   [](const StoredTrip& a, const StoredTrip& b) { return a.minute < b.minute; });
  std::vector<AuditFinding> findings;
  std::size_t from = 0;
  while (from < stored.size()) {
    std::size_t to = from;
    // The first window spans up to ten minutes after the earliest trip; a window that misses the
    // minimums moves on by one trip.
    while (to < stored.size() && stored[to].minute - stored[from].minute <= kBundledWindowMinutes)
      ++to;
    std::set<long long> weeks;
    for (std::size_t k = from; k < to; ++k) weeks.insert(WeekOf(stored[k].date));
    if (static_cast<int>(to - from) < kBundledMinTrips ||
        static_cast<int>(weeks.size()) < kBundledMinWeeks) {
      ++from;
      continue;
    }
    // The bundle grows while trips follow within the window of the one before.
    std::size_t end = to;
    // Each further trip only needs to follow its predecessor within the window, so a bundle may
    // last longer than ten minutes.
    while (end < stored.size() &&
           stored[end].minute - stored[end - 1].minute <= kBundledWindowMinutes) {
      weeks.insert(WeekOf(stored[end].date));
      ++end;
    }
    Date first = stored[from].date, last = stored[from].date;
    for (std::size_t k = from; k < end; ++k) {
      if (CompareDates(stored[k].date, first) < 0) first = stored[k].date;
      if (CompareDates(stored[k].date, last) > 0) last = stored[k].date;
    }
    AuditFinding f;
    f.kind = AuditKind::kBundledEntry;
    f.subject = AuditFinding::Subject::kTrip;
    f.id = stored[from].id;
    f.date = stored[from].date;
    const int at = ledger.IndexOfId(f.id);
    if (at >= 0) f.number = std::to_string(ledger.At(at).dayNumber);
    const long long span = stored[end - 1].minute - stored[from].minute;
    f.sentence = FormatText(
        "Gebündelte Eintragung: %d Fahrten aus %d verschiedenen Wochen (%s bis %s) wurden "
        "innerhalb von %d Minuten eingetragen.",
        {static_cast<int>(end - from), static_cast<int>(weeks.size()),
         FormatDate(first, dateFormat), FormatDate(last, dateFormat), static_cast<int>(span)});
    findings.push_back(std::move(f));
    // Scanning resumes after the bundle, so no trip appears in two findings.
    from = end;
  }
  return findings;
}

}  // namespace odolux

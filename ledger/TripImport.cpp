/*
 * Finds import conflicts and applies an import. FindImportConflicts indexes the ledger's active
 * trips that have times by their start day. It then walks the rows in file order, testing each
 * trip or draft row for a time overlap and each trip row for a break in the odometer chain. A row
 * that passes joins the index, and a trip row also extends the chain, so later rows are judged
 * against earlier rows as well. ApplyImport enters the trip rows through the batch new-trip
 * command with prefilled dialogs and maps entered and refused rows back to their rows. It then
 * stores the rows to keep as drafts and syncs the file once.
 */
#include "ledger/TripImport.h"

#include <unordered_map>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "ledger/Drafts.h"
#include "ledger/ImportMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

struct Span {
  long long from = 0, to = 0;  // minutes
  long long day = 0;
};

// The span of a trip with both times; nothing without them (trips without times on one day
// cannot be said to overlap).
std::optional<Span> SpanOf(const Date& start, const Time& departure, const Date& end,
                           const Time& arrival) {
  if (start.IsEmpty() || departure.IsEmpty() || arrival.IsEmpty()) return std::nullopt;
  Span s;
  s.day = DaySerial(start);
  // Times become absolute minutes (day serial × 1440 plus the time), so spans across days compare
  // as plain numbers.
  s.from = s.day * 1440 + departure.hour * 60 + departure.minute;
  const long long endDay = DaySerial(end.IsEmpty() ? start : end);
  s.to = endDay * 1440 + arrival.hour * 60 + arrival.minute;
  // 22:00 to 01:30 on one date gives 1320 to 90 minutes past that day; adding 1440 makes it 1320
  // to 1530.
  if (s.to < s.from) s.to += 1440;  // over midnight
  return s;
}

// The start date and time are kept to name the other trip in the conflict message.
struct Known {
  Span span;
  Date date;
  Time time;
};

}  // namespace

void FindImportConflicts(std::vector<ImportRow>& rows, const TripLedger& ledger, int dateFormat,
                         char decimal) {
  std::unordered_map<long long, std::vector<Known>> byDay;
  auto remember = [&](const Span& s, const Date& d, const Time& t) {
    byDay[s.day].push_back({s, d, t});
  };
  for (const TripEntry& e : ledger.Entries()) {
    if (!e.IsActive()) continue;
    if (auto s = SpanOf(e.startDate, e.startTime, e.endDate, e.endTime))
      remember(*s, e.startDate, e.startTime);
  }
  // The chain starts at the end odometer of the last active trip. With no active trip, it stays
  // unknown until a row brings a start odometer.
  const bool anyTrip = ledger.AnyActive();
  int chainEnd = ledger.EndOdometerOfLastActive();
  bool chainKnown = anyTrip;
  for (ImportRow& row : rows) {
    // A draft that overlaps a trip is a conflict as well: it could never be entered as it is.
    if (row.state != RowState::kTrip && row.state != RowState::kDraft) continue;
    const RowState was = row.state;
    const DraftFields& d = row.fields;
    const auto span = SpanOf(d.startDate, d.startTime, d.endDate, d.endTime);
    if (span) {
      // The search starts one day before the row's start day, so a trip that began the previous
      // evening is found. It runs to the day the row ends on and stops once the row has become a
      // conflict.
      for (long long day = span->day - 1; day <= span->to / 1440 && row.state == was; ++day) {
        auto it = byDay.find(day);
        if (it == byDay.end()) continue;
        for (const Known& k : it->second) {
          // The spans are half-open: a trip ending at 10:00 and one leaving at 10:00 do not
          // overlap.
          if (k.span.from < span->to && span->from < k.span.to) {
            row.state = RowState::kConflict;
            row.reason = msg::kConflictOverlap;
            row.reasonArgument = FormatDate(k.date, dateFormat) + " " + FormatTime(k.time, 0);
            break;
          }
        }
      }
    }
    // Only trip rows that give a start odometer are tested. A row starting at 1000 after a chain
    // ending at 990 becomes a conflict naming both readings.
    if (row.state == RowState::kTrip && chainKnown && d.startOdometer > 0 &&
        d.startOdometer != chainEnd) {
      row.state = RowState::kConflict;
      row.reason = msg::kConflictOdometer;
      row.reasonArgument = KmText(d.startOdometer, decimal) + ";" + KmText(chainEnd, decimal);
    }
    if (row.state == RowState::kConflict) continue;
    // A conflicting row is not remembered, so later rows are never judged against it. Drafts do
    // count for overlaps.
    if (span) remember(*span, d.startDate, d.startTime);
    if (row.state != RowState::kTrip) continue;
    // Without a known chain, the first trip row with a start odometer starts it. Every accepted
    // trip row then adds its distance.
    if (!chainKnown && d.startOdometer > 0) {
      chainEnd = d.startOdometer;
      chainKnown = true;
    }
    chainEnd += d.distance;
  }
}

ImportResult ApplyImport(std::vector<ImportRow>& rows, const ImportTarget& target) {
  ImportResult result;
  const TripCommands::Context& c = target.commands;
  std::vector<std::size_t> tripRows;
  std::vector<DraftFields> trips;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].state != RowState::kTrip) continue;
    tripRows.push_back(i);
    trips.push_back(rows[i].fields);
  }
  if (!trips.empty()) {
    // The refusal reason is asked of the unattended entry each time a refusal happens.
    PrefilledTripDialogs dialogs(std::move(trips), target.entry, true, true);
    dialogs.refusalReason = [&] { return target.entry.Refusal(); };
    TripCommands commands(c.WithDialogs(dialogs));
    const TripCommandResult stored = commands.NewTripsInBatch();
    std::vector<bool> done(tripRows.size(), false);
    // Entered()[k] is the position in tripRows of the k-th stored trip, paired in order with
    // stored.added. The shorter list bounds the loop.
    for (std::size_t k = 0; k < dialogs.Entered().size() && k < stored.added.size(); ++k) {
      done[dialogs.Entered()[k]] = true;
      result.tripIds.push_back(stored.added[k]);
    }
    // Refused rows become drafts. An odometer refusal names both readings, as FindImportConflicts
    // does.
    for (const auto& refusal : dialogs.Refused()) {
      ImportRow& row = rows[tripRows[refusal.row]];
      row.state = RowState::kDraft;
      row.reason = refusal.reason;
      if (refusal.reason == msg::kConflictOdometer) {
        row.reasonArgument = KmText(row.fields.startOdometer, target.decimal) + ";" +
                             KmText(refusal.chainEnd, target.decimal);
      }
      done[refusal.row] = true;
    }
    // Rows the command did not reach (it ended early) wait as drafts.
    for (std::size_t k = 0; k < tripRows.size(); ++k) {
      if (!done[k]) rows[tripRows[k]].state = RowState::kDraft;
    }
  }
  for (ImportRow& row : rows) {
    // Drafts are kept, and conflicts only with the user's consent. Other rows count as left,
    // except trip rows that were entered.
    const bool keep = row.state == RowState::kDraft ||
                      (row.state == RowState::kConflict && target.acceptConflicts);
    if (!keep) {
      if (row.state != RowState::kTrip) ++result.left;
      continue;
    }
    DraftFields d = row.fields;
    // Each draft carries the import day, origin, file name and the row's finding, so the reason
    // stays with it.
    d.entryDate = target.today;
    d.origin = static_cast<int>(target.origin);
    d.sourceName = target.sourceName;
    d.findingId = row.reason;
    d.findingArgument = row.reasonArgument;
    std::uint32_t id = 0;
    // A stored conflict also becomes a draft; a row that fails to store counts as left.
    if (StoreDraft(c.file, d, &id)) {
      result.draftIds.push_back(id);
      row.state = RowState::kDraft;
    } else {
      ++result.left;
    }
  }
  if (!result.draftIds.empty()) c.file.Sync();
  return result;
}

}  // namespace odolux

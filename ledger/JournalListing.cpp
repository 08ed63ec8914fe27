/*
 * Turns stored journal records into flat rows for listing: each record gives one row per change,
 * or a single entry-only row when it has no changes, after the period and trip filters drop the
 * rest. EntryRow fills the columns shared by a record's rows, JournalRows adds the per-change
 * columns, and JournalColumns and JournalCells give twelve header names and twelve cells in the
 * same order.
 */
#include "ledger/JournalListing.h"

#include <cstdio>

#include "data/JournalFields.h"

namespace odolux {
namespace {

// A value outside the three cases falls through the switch and is listed as "done".
const char* StateName(JournalState state) {
  switch (state) {
    case JournalState::kDone:
      return "done";
    case JournalState::kPending:
      return "pending";
    case JournalState::kUndone:
      return "undone";
  }
  return "done";
}

JournalRow EntryRow(const JournalRecord& r) {
  JournalRow row;
  row.entryId = r.id;
  row.time = r.entry.time;
  row.user = r.entry.user;
  row.computer = r.entry.computer;
  row.action = r.entry.action;
  row.state = StateName(r.entry.state);
  row.reason = r.entry.reason;
  return row;
}

}  // namespace

Date JournalEntryDate(const std::string& time) {
  Date d;
  // Only the leading year, month and day are read, and the clock time and offset are ignored. A
  // string that yields fewer than three numbers gives a default Date.
  if (std::sscanf(time.c_str(), "%4d-%2d-%2d", &d.year, &d.month, &d.day) != 3) return Date{};
  return d;
}

std::vector<JournalRow> JournalRows(const std::vector<JournalRecord>& entries,
                                    const JournalFilter& filter) {
  std::vector<JournalRow> rows;
  for (const JournalRecord& r : entries) {
    if (!filter.period.Contains(JournalEntryDate(r.entry.time))) continue;
    if (r.entry.changes.empty()) {
      // With a trip filter, an entry without changes cannot name the trip and is left out.
      if (filter.tripId == 0) rows.push_back(EntryRow(r));
      continue;
    }
    for (const JournalChange& c : r.entry.changes) {
      if (filter.tripId != 0 && (c.kind != RecordType::kTrip || c.id != filter.tripId)) continue;
      JournalRow row = EntryRow(r);
      row.kind = KindName(c.kind);
      row.recordId = c.id;
      row.field = FieldName(c.kind, c.field);
      row.oldValue = c.oldValue;
      row.newValue = c.newValue;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<std::string> JournalColumns() {
  return {"entry", "time",   "user",  "computer", "action", "state",
          "kind",  "record", "field", "old",      "new",    "reason"};
}

std::vector<std::string> JournalCells(const JournalRow& row) {
  return {std::to_string(row.entryId),
          row.time,
          row.user,
          row.computer,
          row.action,
          row.state,
          row.kind,
          row.recordId ? std::to_string(row.recordId) : std::string(),
          row.field,
          row.oldValue,
          row.newValue,
          row.reason};
}

}  // namespace odolux

#pragma once
// The change journal as a list for people: one row per changed field, newest last, limited to
// the changes made within a period and, if asked, to one trip. The tool prints it, the trip list
// and the show-trip dialog show it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Zeitraum.h"
#include "data/ChangeJournal.h"

namespace odolux {

struct JournalRow {
  std::uint32_t entryId = 0;
  std::string time;  // as stored: local time with offset
  std::string user;
  std::string computer;
  std::string action;
  std::string state;  // "done", "pending" or "undone"
  std::string reason;
  std::string kind;  // "trip", "receipt", ...
  std::uint32_t recordId = 0;
  std::string field;  // "startOdometer", "exists", ... ; empty for an entry without changes
  std::string oldValue;
  std::string newValue;
};

struct JournalFilter {
  CZeitraum period{true, Date{}, Date{}};  // the day of the change must lie in it
  std::uint32_t tripId = 0;                // 0: every record
};

// The date of an entry's time ("2026-12-18T05:03:11+01:00"); no date when it does not parse.
Date JournalEntryDate(const std::string& time);

// The rows of the entries (in chain order) that pass the filter. An entry without changes
// gives one row naming only the entry.
std::vector<JournalRow> JournalRows(const std::vector<JournalRecord>& entries,
                                    const JournalFilter& filter);

// The column names of a row and a row's cells, in that order.
std::vector<std::string> JournalColumns();
std::vector<std::string> JournalCells(const JournalRow& row);

}  // namespace odolux

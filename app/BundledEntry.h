#pragma once
// Bundled entry: trips of many different weeks entered within a few minutes, the sign of a
// logbook written up afterwards rather than kept as the trips were made. Read from the change
// journal, which holds the moment each trip was stored.
#include <vector>

#include "app/LogbookAudit.h"
#include "data/ChangeJournal.h"

namespace odolux {

class TripLedger;

// At least this many trips stored within this many minutes, dated in at least this many
// different calendar weeks (Monday to Sunday), make one finding.
inline constexpr int kBundledMinTrips = 5;
inline constexpr int kBundledWindowMinutes = 10;
inline constexpr int kBundledMinWeeks = 3;

// One finding per bundle, naming its first trip; `period` limits by the trips' dates.
std::vector<AuditFinding> BundledEntryFindings(const std::vector<JournalRecord>& journal,
                                               const TripLedger& ledger, const CZeitraum& period,
                                               int dateFormat);

// Minutes on one scale in UTC (only differences count) of a journal time
// "2026-12-18T05:03:11+01:00"; -1 when unreadable.
long long JournalMinutes(const std::string& time);

}  // namespace odolux

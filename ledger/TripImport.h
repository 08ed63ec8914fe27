#pragma once
// Bringing imported rows into the logbook: conflicts with the trips already there are found
// first (a row that overlaps a trip in time, or whose start odometer does not continue the
// chain), then the rows that carry a whole trip are entered through the new-trip command with
// the unattended entry, in file order, and the rest are stored as drafts. Existing trips are
// never changed: a conflicting row is left out, or kept as a draft when the user agreed.
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/CsvImport.h"
#include "ledger/TripCommands.h"
#include "ledger/UnattendedTripEntry.h"

namespace odolux {

class TripLedger;

// Marks rows that conflict with the ledger or with rows before them: a trip or draft row that
// overlaps in time (msg::kConflictOverlap with the other trip's start), a trip row whose start
// odometer does not continue the chain (msg::kConflictOdometer with both readings).
void FindImportConflicts(std::vector<ImportRow>& rows, const TripLedger& ledger, int dateFormat,
                         char decimal);

struct ImportResult {
  std::vector<std::uint32_t> tripIds;   // the trips stored, in order
  std::vector<std::uint32_t> draftIds;  // the drafts stored, in order
  int left = 0;                         // rows neither entered nor kept (unreadable, conflicts)
};

struct ImportTarget {
  TripCommands::Context commands;  // its dialogs are replaced by the unattended entry
  UnattendedTripEntry& entry;
  Date today;
  std::string sourceName;  // the file's name, kept in the drafts
  DraftOrigin origin = DraftOrigin::kCsv;
  bool acceptConflicts = false;
  char decimal = ',';  // of the readings named in a conflict
};

// Enters and stores the rows; each row's state says afterwards what became of it (a row the
// entry refused is a draft with the refusing check as its reason).
ImportResult ApplyImport(std::vector<ImportRow>& rows, const ImportTarget& target);

}  // namespace odolux

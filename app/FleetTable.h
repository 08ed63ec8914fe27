#pragma once
// The fleet overview as a table of texts: one column set for the window, the printout and the
// command line's text and CSV, with a sort key per cell (numbers and dates sort as such), and
// the overview as JSON with numbers as numbers.
#include <string>
#include <vector>

#include "app/FleetOverview.h"

namespace odolux {

class TextSource;

struct FleetTable {
  struct Column {
    std::string title;
    bool rightAligned = false;
  };
  struct Row {
    std::string path;
    std::vector<std::string> cells;     // plain text as the user typed it
    std::vector<std::string> sortKeys;  // one per cell, compared as text
    bool attention = false;             // not kept, findings, or not readable as a logbook
    bool notKept = false;               // no trip for more than seven days
    bool reminderOverdue = false;       // the next reminder is overdue
  };
  std::vector<Column> columns;
  std::vector<Row> rows;
};

enum FleetColumn : int {
  kFleetPlate,
  kFleetMake,
  kFleetOwner,
  kFleetDrivers,
  kFleetOdometer,
  kFleetYearKm,
  kFleetBusiness,
  kFleetPrivate,
  kFleetHomeToWork,
  kFleetPrivateShare,
  kFleetLastTrip,
  kFleetDaysSince,
  kFleetFindings,
  kFleetReminder,
  kFleetOpen,
  kFleetState,
  kFleetFile,
  kFleetColumnCount
};

FleetTable MakeFleetTable(const FleetOverview& overview, int year, const TextSource& texts,
                          int dateFormat);

// {"folder", "count", "logbooks": [{file, state, error, plate, make, owner, drivers, mode,
// odometerKm, year, yearKm, businessKm, privateKm, homeToWorkKm, privateSharePercent, lastTrip,
// daysSinceLastTrip, notKept, findings, findingKinds, reminder {kind, kindName (as in `odolux
// remind`), text, due, dueOdometerKm, byKm, overdue}, open, cached}]}; km as numbers with one
// decimal, dates as "yyyy-mm-dd", absent values as null.
std::string FleetJson(const FleetOverview& overview, const std::string& folder);

// The state's stable name in machine-readable output ("protected").
std::string FleetStateName(FleetState state);
std::string FleetPresenceName(FleetPresence presence);

// True when the row needs a look: a logbook not kept, with findings, damaged, locked,
// unreadable or no logbook at all.
bool FleetRowNeedsAttention(const FleetRow& row);

}  // namespace odolux

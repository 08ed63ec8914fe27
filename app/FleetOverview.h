#pragma once
// The fleet overview ("Fuhrpark"): every logbook of a folder summarised in one row. Each file
// is read once, read-only, as one snapshot under a shared lock over all of its blocks (so every
// record write of another copy is seen whole or not at all), and scanned in memory. Summaries are
// kept in a cache keyed by the file's size and modification time and the day they were made for, so
// a folder that did not change is shown without reading any logbook again.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class ShellContext;

enum class FleetState {
  kOk,
  kProtected,    // has a password: shown without its data
  kLocked,       // another copy held its blocks locked for longer than the lock wait
  kDamaged,      // some blocks could not be read or are damaged; the rest is shown
  kUnreadable,   // cannot be opened or read; `error` says why
  kNotALogbook,  // does not begin like a logbook file
};

// Whether a program copy has the logbook open (the open mark of LogbookPresence).
enum class FleetPresence { kNone, kThisProgram, kOtherProgram, kUnknown };

// The logbook's soonest open reminder (or offer from a repeating receipt).
struct FleetReminder {
  bool any = false;
  int kind = 0;         // ReminderKind
  std::string text;     // the user's own title, may be empty
  Date due;             // whichever comes first of the due date and the predicted date; may be none
  int dueOdometer = 0;  // tenths of a km; 0 = not due by odometer
  bool byKm = false;    // the odometer comes first
  bool overdue = false;
  friend bool operator==(const FleetReminder&, const FleetReminder&) = default;
};

// What one logbook file says; everything here depends only on the file and the day.
struct FleetSummary {
  FleetState state = FleetState::kOk;
  std::string error;  // the system's text (unreadable) or the block counts (damaged)
  std::string make, plate, owner;
  std::vector<std::string> drivers;
  bool taxOfficeMode = false;
  char decimal = ',';
  int odometer = 0;  // tenths of a km: the end of the last trip that is not struck
  int activeTrips = 0;
  int year = 0;          // the calendar year of the figures below
  int yearKm = 0;        // tenths of a km
  int kmByType[3] = {};  // business, private, home to work
  int privateShare = 0;  // hundredths of a percent
  Date lastTrip;         // start date of the latest trip that is not struck
  int findings = 0;      // findings of the audit check, the file's structure included
  std::vector<std::string> findingKinds;  // their distinct kinds ("odometer-gap"), in order
  FleetReminder reminder;
  friend bool operator==(const FleetSummary&, const FleetSummary&) = default;
};

struct FleetRow {
  std::string path;
  FleetSummary summary;
  FleetPresence presence = FleetPresence::kNone;
  bool fromCache = false;
  int daysSinceLastTrip = -1;  // -1 without a trip
  bool notKept = false;        // the last trip lies more than kFleetNotKeptDays back
};

inline constexpr int kFleetNotKeptDays = 7;

struct FleetRequest {
  std::string folder;
  bool recursive = false;
  Date today;
  std::string cacheFile;           // "" = no cache
  std::string thisProgramLogbook;  // the logbook this program has open ("" = none)
  int lockWaitMs = 5000;           // how long a busy file is waited for
  int threads = 0;                 // 0 = one per processor, at most 8
};

struct FleetOverview {
  bool folderReadable = true;
  std::string folderError;
  std::vector<FleetRow> rows;  // by path
  int readFromFiles = 0;       // summaries made anew (the rest came from the cache)
};

// The `.km2` files of the folder (and its subfolders on request), sorted by path.
std::vector<std::string> FleetFiles(const std::string& folder, bool recursive, std::string* error);

FleetOverview BuildFleetOverview(const FleetRequest& request, ShellContext& shell);

// Where the program keeps the cache of a folder's summaries (in its "cache" folder).
std::string FleetCacheFile(const ShellContext& shell, const std::string& folder, bool recursive);

}  // namespace odolux

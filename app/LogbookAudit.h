#pragma once
// The audit check: what a tax auditor would object to in a logbook, each finding with the trip
// or receipt it concerns and a German sentence the user understands. It only reads the lists
// of the open logbook and the result of the structural file check.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/Zeitraum.h"
#include "costs/ReceiptList.h"
#include "data/RecordFileCheck.h"

namespace odolux {

class TripLedger;

enum class AuditKind {
  kStructure,                // the file's blocks, runs or ids are damaged
  kOdometerGap,              // a trip starts above the end of the trip before it
  kOdometerOverlap,          // a trip starts below the end of the trip before it
  kMissingDetails,           // a business trip lacks date, start, destination, purpose or distance
  kLateEntry,                // entered more than the allowed days after it ended ("nicht zeitnah")
  kTimeOverlap,              // a trip starts before the trip before it ended
  kSpeed,                    // average speed above the plausible limit
  kFutureDate,               // a trip or receipt dated after today
  kFuelOdometerOutside,      // a fuel receipt's odometer lies outside the trips' readings
  kFuelOdometerBehind,       // a fuel receipt's odometer lies below the previous fuel receipt's
  kConsumptionHigh,          // consumption since the previous fuel receipt far above the median
  kConsumptionLow,           // ... far below it
  kStruckWithoutCorrection,  // tax-office mode: a struck trip that no corrected trip replaces
  kJournalChainBroken,       // a journal entry does not carry the hash of the entry before it
  kJournalDisagrees,         // a stored record differs from the journal's last state of it
  kJournalPending,           // a command left half done (opening the logbook finishes it)
  kSealedRecordChanged,      // a trip or receipt of a closed year differs from its seal
  kSealDamaged,              // a seal's digest list is incomplete or does not match its digest
  kBundledEntry,             // many trips of different weeks entered within minutes
};

// The stable name of a kind in machine-readable output ("odometer-gap").
std::string_view AuditKindName(AuditKind kind);

struct AuditFinding {
  enum class Subject { kFile, kTrip, kReceipt };
  AuditKind kind = AuditKind::kStructure;
  Subject subject = Subject::kFile;
  Date date;           // the trip's start date or the receipt's date
  std::string number;  // the trip's number of its day, or the receipt number
  std::uint32_t id = 0;
  std::string sentence;
};

struct AuditSettings {
  CZeitraum period{true, Date{}, Date{}};  // trips and receipts whose date it contains
  int lateDays = 7;                        // entries later than this many days are late
  Date today;
  bool taxOfficeMode = false;
  char decimal = ',';
  int dateFormat = 0;
  std::string fuelUnit = "L";
};

inline constexpr int kAuditSpeedLimitKmh = 250;
// Consumption between two fuel receipts counts as implausible beyond this factor of the
// logbook's median, in either direction; the median needs this many intervals.
inline constexpr int kAuditConsumptionFactor = 3;
inline constexpr int kAuditConsumptionMinIntervals = 3;

struct AuditInput {
  const TripLedger& ledger;
  const std::vector<CEreignisItem>& receipts;  // sorted by date and odometer
  std::uint32_t fuelGroupId = 0;               // 0: the logbook has no fuel group
};

// The findings of the trips and receipts, in this order: per trip in ledger order, then the
// receipts in date order.
std::vector<AuditFinding> AuditLogbook(const AuditInput& input, const AuditSettings& settings);

// One finding per problem of the structural check.
std::vector<AuditFinding> StructureFindings(const RecordFileCheckResult& check);

}  // namespace odolux

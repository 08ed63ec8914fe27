#pragma once
// One trip as the ledger shows it: a copy of the record's values plus the per-day number.
#include <cstdint>
#include <string>

#include "common/DateTime.h"
#include "ledger/Place.h"

namespace odolux {

class CFahrt;
class TextSource;

struct TripEntry {
  std::uint32_t id = 0;
  int type = 0;
  Date startDate;
  Time startTime;
  Date endDate;
  Time endTime;
  int distance = 0;
  int startOdometer = 0;
  Place start;
  Place destination;
  PlaceKey destinationKey;  // follows `destination`; symbol propagation compares it
  std::string route;
  std::string purpose;  // "Privatfahrt" for a private trip without details
  std::string note;
  bool struck = false;
  bool returnTrip = false;
  int destinationSymbol = -1;
  int driverId = 0;
  Date entryDate;
  int dayNumber = 0;

  int EndOdometer() const { return startOdometer + distance; }
  bool IsActive() const { return id != 0 && !struck; }
  // The type as an index 0..2 (business, private, home to work).
  int ClampedType() const { return type < 0 ? 0 : (type > 2 ? 2 : type); }

  static TripEntry FromRecord(const CFahrt& trip, const TextSource& texts);
  // Takes the values of a record that is not used afterwards (its texts are moved).
  void TakeFrom(CFahrt&& trip, const TextSource& texts);
};

// A private trip with an empty purpose and no address at all.
bool IsPrivateTripWithoutDetails(const CFahrt& trip);

}  // namespace odolux

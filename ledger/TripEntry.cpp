/*
 * Builds a ledger TripEntry from a CFahrt record, either copying from a record that stays in use
 * or moving the texts out of one that is discarded. FromRecord and TakeFrom both go through the
 * one template Fill, so the two paths set the same fields in the same way. Fill never sets
 * dayNumber: FromRecord leaves it at 0, and TakeFrom keeps the value the entry already had.
 */
#include "ledger/TripEntry.h"

#include <utility>

#include "common/TextSource.h"
#include "data/CFahrt.h"
#include "ledger/TripMessages.h"

namespace odolux {
namespace {
// `Trip` is a const or a movable record: texts are copied or moved accordingly.
template <class Trip>
void Fill(TripEntry& e, Trip&& trip, const TextSource& texts) {
  e.id = trip.Id();
  e.type = trip.tripType;
  e.startDate = trip.startDate;
  e.startTime = trip.startTime;
  e.endDate = trip.endDate;
  e.endTime = trip.endTime;
  e.distance = trip.distance;
  e.startOdometer = trip.startOdometer;
  // This check reads the purpose and all four address texts, so it has to run before any of those
  // texts is moved out of the record.
  e.purpose = IsPrivateTripWithoutDetails(trip) ? texts.Text(msg::kTextPrivateTrip)
                                                : std::forward<Trip>(trip).purpose;
  e.start = Place{std::forward<Trip>(trip).startStreet, std::forward<Trip>(trip).startPlace};
  e.destination =
      Place{std::forward<Trip>(trip).destinationStreet, std::forward<Trip>(trip).destinationPlace};
  // The key is derived from the destination built on the line before, so the two stay in step for
  // symbol propagation.
  e.destinationKey = e.destination.Key();
  e.route = std::forward<Trip>(trip).route;
  e.note = std::forward<Trip>(trip).note;
  // Only string members are forwarded above, so these scalar fields can still be read after the
  // texts have been moved.
  e.struck = trip.struck;
  e.returnTrip = trip.returnTrip;
  e.destinationSymbol = trip.destinationSymbol;
  e.driverId = trip.driverId;
  e.entryDate = trip.entryDate;
}

}  // namespace

// Only a private trip with all five texts empty qualifies. A private trip with only a purpose, or
// with only a start place, does not.
bool IsPrivateTripWithoutDetails(const CFahrt& trip) {
  return trip.tripType == CFahrt::kPrivate && trip.purpose.empty() && trip.startStreet.empty() &&
         trip.startPlace.empty() && trip.destinationStreet.empty() && trip.destinationPlace.empty();
}

TripEntry TripEntry::FromRecord(const CFahrt& trip, const TextSource& texts) {
  TripEntry e;
  Fill(e, trip, texts);
  return e;
}

// The record's texts are moved into this entry. Fields that Fill does not set, such as dayNumber,
// keep their current values.
void TripEntry::TakeFrom(CFahrt&& trip, const TextSource& texts) {
  Fill(*this, std::move(trip), texts);
}

}  // namespace odolux

#include "ledger/TripEntry.h"

#include "common/TextSource.h"
#include "data/CFahrt.h"
#include "ledger/TripMessages.h"

namespace odolux {

bool IsPrivateTripWithoutDetails(const CFahrt& trip) {
  return trip.tripType == CFahrt::kPrivate && trip.purpose.empty() && trip.startStreet.empty() &&
         trip.startPlace.empty() && trip.destinationStreet.empty() && trip.destinationPlace.empty();
}

TripEntry TripEntry::FromRecord(const CFahrt& trip, const TextSource& texts) {
  TripEntry e;
  e.id = trip.Id();
  e.type = trip.tripType;
  e.startDate = trip.startDate;
  e.startTime = trip.startTime;
  e.endDate = trip.endDate;
  e.endTime = trip.endTime;
  e.distance = trip.distance;
  e.startOdometer = trip.startOdometer;
  e.start = Place{trip.startStreet, trip.startPlace};
  e.destination = Place{trip.destinationStreet, trip.destinationPlace};
  e.route = trip.route;
  e.purpose = IsPrivateTripWithoutDetails(trip) ? texts.Text(msg::kTextPrivateTrip) : trip.purpose;
  e.note = trip.note;
  e.struck = trip.struck;
  e.returnTrip = trip.returnTrip;
  e.destinationSymbol = trip.destinationSymbol;
  e.driverId = trip.driverId;
  e.entryDate = trip.entryDate;
  return e;
}

}  // namespace odolux

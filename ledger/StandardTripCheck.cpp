/*
 * Checks a standard trip's start, destination and distance in a fixed order and reports the first
 * failure together with the field to focus.
 */
#include "ledger/StandardTripCheck.h"

#include "data/CStandardFahrt.h"
#include "ledger/TripMessages.h"

namespace odolux {

StandardTripCheck CheckStandardTrip(const CStandardFahrt& trip) {
  if (trip.startStreet.empty() && trip.startPlace.empty()) {
    return {msg::kStandardTripNoStart, StandardTripField::Start};
  }
  if (trip.destinationStreet.empty() && trip.destinationPlace.empty()) {
    return {msg::kStandardTripNoDestination, StandardTripField::Destination};
  }
  // A distance of zero is refused like a negative one.
  if (trip.distance <= 0) return {msg::kStandardTripNoDistance, StandardTripField::Distance};
  return {};
}

bool ConfirmStandardTripOk(const CStandardFahrt& trip, const MessageContext& messages,
                           StandardTripField* focus) {
  StandardTripCheck check = CheckStandardTrip(trip);
  // The focus is written even when every check passes, and is then None.
  if (focus) *focus = check.focus;
  if (check.messageId == 0) return true;
  messages.Show(check.messageId, MessageStyle::kInformation);
  return false;
}

}  // namespace odolux

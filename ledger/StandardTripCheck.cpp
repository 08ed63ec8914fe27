#include "ledger/StandardTripCheck.h"

#include "data/CStandardFahrt.h"

namespace odolux {
namespace {
constexpr int kNoStart = 217;
constexpr int kNoDestination = 218;
constexpr int kNoDistance = 216;
}  // namespace

StandardTripCheck CheckStandardTrip(const CStandardFahrt& trip) {
  if (trip.startStreet.empty() && trip.startPlace.empty()) {
    return {kNoStart, StandardTripField::Start};
  }
  if (trip.destinationStreet.empty() && trip.destinationPlace.empty()) {
    return {kNoDestination, StandardTripField::Destination};
  }
  if (trip.distance <= 0) return {kNoDistance, StandardTripField::Distance};
  return {};
}

bool ConfirmStandardTripOk(const CStandardFahrt& trip, const MessageContext& messages,
                           StandardTripField* focus) {
  StandardTripCheck check = CheckStandardTrip(trip);
  if (focus) *focus = check.focus;
  if (check.messageId == 0) return true;
  messages.Show(check.messageId, MessageStyle::kInformation);
  return false;
}

}  // namespace odolux

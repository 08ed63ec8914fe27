#pragma once
// What the trip commands ask the user and the standard trips, as interfaces the user
// interface implements and tests script.
#include <cstdint>

#include "data/CFahrt.h"
#include "ledger/Place.h"

namespace odolux {

struct TripEntryRequest {
  explicit TripEntryRequest(CVarBase& file) : trip(file) {}
  CFahrt trip;  // the prepared values; the dialog changes them
  std::uint32_t previousTripId = 0;
  std::uint32_t nextTripId = 0;
  bool isNew = true;
  // The values came from a draft: the entry keeps its trip type and start time instead of
  // proposing its own.
  bool prefilled = false;
};

class TripDialogs {
 public:
  virtual ~TripDialogs() = default;
  // The trip entry dialog; true on OK with the entered values in the request.
  virtual bool EnterTrip(TripEntryRequest& request) = 0;
  // The current-location dialog; true on OK with place and odometer (tenths of a km).
  virtual bool AskCurrentLocation(Place& place, int& odometer, bool odometerEditable) = 0;
};

// The standard trips as the trip commands use them.
class StandardTripHooks {
 public:
  virtual ~StandardTripHooks() = default;
  virtual void LearnTrip(const CFahrt& trip) = 0;
  // Gives every standard trip to the destination the symbol; true when anything changed.
  virtual bool PropagateSymbol(const Place& destination, int symbol) = 0;
};

}  // namespace odolux

#pragma once
// A user who confirms everything and enters one fixed trip per entry dialog, for benchmarks
// and tools that drive the real commands.
#include <optional>
#include <string>

#include "app/WindowlessInteraction.h"

namespace odolux::bench {

class BenchInteraction : public WindowlessInteraction {
 public:
  int Show(const Message&) override { return IDOK; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  bool EnterTrip(TripEntryRequest& request) override {
    if (tripsLeft <= 0) return false;
    --tripsLeft;
    request.trip.destinationStreet = "Königsallee 60";
    request.trip.destinationPlace = "Düsseldorf";
    request.trip.purpose = "Kundenbesuch";
    request.trip.distance = 412;
    return true;
  }
  bool AskCurrentLocation(Place& place, int& odometer, bool) override {
    place = Place{"Lindenstraße 14", "Köln"};
    odometer = 0;
    return true;
  }

  int tripsLeft = 0;
};

}  // namespace odolux::bench

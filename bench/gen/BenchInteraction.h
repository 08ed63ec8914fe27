#pragma once
// A user who confirms everything and enters one fixed trip per entry dialog, for benchmarks
// and tools that drive the real commands.
#include <optional>
#include <string>

#include "app/Interaction.h"

namespace odolux::bench {

class BenchInteraction : public Interaction {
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
  bool EditDriver(CFahrer&) override { return false; }
  std::optional<std::string> ChooseSaveFile(const SaveFileRequest&) override { return savePath; }
  bool EditStandardTrip(CStandardFahrt&) override { return false; }
  std::optional<std::string> ChooseLogbookFile() override { return std::nullopt; }
  bool EditGroup(CGruppen&) override { return false; }
  std::optional<std::string> ConvertLegacyLogbook(const std::string&) override {
    return std::nullopt;
  }

  int tripsLeft = 0;
  std::optional<std::string> savePath;  // the save dialog's answer; nothing = cancel
};

}  // namespace odolux::bench

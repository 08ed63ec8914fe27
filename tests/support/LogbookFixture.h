#pragma once
// A program context on temporary folders with a scripted user, and helpers to create a logbook
// and enter trips through the real commands.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "app/ApplicationContext.h"
#include "app/LogbookCreation.h"
#include "support/FileBytes.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux::test {

inline std::string FileNamePartOf(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

struct TripValues {
  std::string city;
  int distance = 100;
  Date date{2, 1, 2026};
  int type = CFahrt::kBusiness;
  std::string purpose = "Kunde";
};

class LogbookFixture : public ::testing::Test {
 protected:
  ShellEnvironment Environment() const {
    ShellEnvironment env;
    env.configFolder = dir.File("cfg");
    env.dataHome = dir.File("home");
    env.computerName = "testpc";
    env.localeName = "de_DE.UTF-8";
    env.today = Date{15, 12, 2026};
    return env;
  }

  std::string Create(bool taxMode, const std::string& plate = "K-AB 1") {
    NewLogbookValues v;
    v.make = "VW";
    v.plate = plate;
    v.owner = "Erika Muster";
    v.taxOfficeMode = taxMode;
    return CreateLogbook(v, ctx.document, ctx.shell, ctx.files, ctx.options);
  }

  // Enters the trips through the new-trip command; the first one starts at odometer 1000.0 km.
  TripCommandResult Enter(std::deque<TripValues> trips) {
    ui.location = std::make_pair(Place{"Ring 1", "Köln"}, 10000);
    ui.enterTrip = [trips](TripEntryRequest& r) mutable {
      if (trips.empty()) return false;
      TripValues v = trips.front();
      trips.pop_front();
      r.trip.destinationPlace = v.city;
      r.trip.destinationStreet = "Markt 1";
      r.trip.distance = v.distance;
      r.trip.startDate = v.date;
      r.trip.tripType = v.type;
      r.trip.purpose = v.purpose;
      return true;
    };
    return ctx.Trips().NewTrips();
  }

  std::vector<std::uint8_t> FileBytes() { return ReadFileBytes(ctx.document.Path()); }
  std::uint32_t IdAt(int index) const { return ctx.document.ledger.At(index).id; }

  TempDir dir;
  ScriptedInteraction ui;
  ApplicationContext ctx{Environment(), ui};
};

}  // namespace odolux::test

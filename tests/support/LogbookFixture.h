#pragma once
// A program context on temporary folders with a scripted user, and helpers to create a logbook
// and enter trips through the real commands.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ApplicationContext.h"
#include "app/CommandLine.h"
#include "app/LogbookCreation.h"
#include "support/FileBytes.h"
#include "support/RunCommand.h"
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

// What the command-line tool returned and printed.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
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

  using ToolRun = test::ToolRun;
  // Runs the command-line tool in this fixture's environment.
  ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    ToolRun r;
    r.status = RunCommandLine(args, out, err, Environment());
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // The JSON output read by python3's json module as `d`: what the expressions print.
  std::string ReadBack(const std::string& json, const std::string& expressions) {
    const std::string file = dir.File("out.json");
    std::ofstream(file, std::ios::binary) << json;
    const auto [status, out] =
        RunCommand("python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); " + expressions +
                   "' " + file);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  std::uint32_t IdAt(int index) const { return ctx.document.ledger.At(index).id; }

  TempDir dir;
  ScriptedInteraction ui;
  ApplicationContext ctx{Environment(), ui};
};

}  // namespace odolux::test

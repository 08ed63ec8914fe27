// Which edits of a trip count for the tax office (and so strike and re-add it in the
// tax-office mode).
#include <gtest/gtest.h>

#include <functional>

#include "data/CFahrt.h"
#include "ledger/TripCommands.h"

namespace odolux {
namespace {

// Checks TripChanged on trips held only in memory. Each case copies a filled-in trip, changes one
// field and expects a change to be reported only for the fields that count. Dates, times, places,
// route, purpose, note, distance, start odometer, driver and type count, even a change of letter
// case alone. The destination symbol, the return-trip, struck and system flags, and the entry date
// do not. An unchanged copy must report no change.
TEST(TripChanged, EveryFieldCountsButTheSymbolTheFlagsAndTheEntryDate) {
  CVarBase file;  // records in memory only
  CFahrt before(file);
  before.startDate = {4, 5, 2026};
  before.startTime = {8, 15};
  before.startStreet = "Ring 1";
  before.startPlace = "Köln";
  before.destinationStreet = "Markt 1";
  before.destinationPlace = "Bonn";
  before.purpose = "Kunde";
  before.distance = 300;
  before.startOdometer = 10000;
  before.driverId = 3;
  const struct {
    const char* field;
    std::function<void(CFahrt&)> change;
    bool counts;
  } cases[] = {
      {"start date", [](CFahrt& t) { t.startDate.day = 5; }, true},
      {"end date",
       [](CFahrt& t) {
         // The starting trip sets no end date, so setting one at all counts as a change.
         t.endDate = {5, 5, 2026};
       },
       true},
      {"start time", [](CFahrt& t) { t.startTime.minute = 16; }, true},
      {"end time",
       [](CFahrt& t) {
         // The same holds for the end time, which the starting trip also leaves unset.
         t.endTime = {9, 0};
       },
       true},
      {"start street", [](CFahrt& t) { t.startStreet = "Ring 2"; }, true},
      {"start city", [](CFahrt& t) { t.startPlace = "Kerpen"; }, true},
      {"destination street", [](CFahrt& t) { t.destinationStreet = "Markt 2"; }, true},
      {"destination city", [](CFahrt& t) { t.destinationPlace = "BONN"; }, true},
      {"route", [](CFahrt& t) { t.route = "A 555"; }, true},
      {"purpose", [](CFahrt& t) { t.purpose = "Messe"; }, true},
      {"note", [](CFahrt& t) { t.note = "Stau"; }, true},
      {"distance", [](CFahrt& t) { t.distance = 301; }, true},
      {"start odometer", [](CFahrt& t) { t.startOdometer = 10001; }, true},
      {"driver", [](CFahrt& t) { t.driverId = 4; }, true},
      {"type", [](CFahrt& t) { t.tripType = CFahrt::kPrivate; }, true},
      {"destination symbol", [](CFahrt& t) { t.destinationSymbol = 7; }, false},
      {"return-trip flag", [](CFahrt& t) { t.returnTrip = true; }, false},
      {"struck flag", [](CFahrt& t) { t.struck = true; }, false},
      {"system mark", [](CFahrt& t) { t.writtenBySystem = false; }, false},
      {"entry date",
       [](CFahrt& t) {
         t.entryDate = {15, 12, 2026};
       },
       false},
  };
  EXPECT_FALSE(TripChanged(before, before));
  for (const auto& c : cases) {
    // Each case starts from an untouched copy, so exactly one field differs from before.
    CFahrt after = before;
    c.change(after);
    EXPECT_EQ(TripChanged(before, after), c.counts) << c.field;
  }
}

}  // namespace
}  // namespace odolux

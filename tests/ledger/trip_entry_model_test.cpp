// The trip entry without a window: the model runs inside the real trip commands in place of the
// dialog, with a script standing in for the user.
#include <gtest/gtest.h>

#include <functional>

#include "common/DateRules.h"
#include "common/LiteralMarkup.h"
#include "data/CEreignis.h"
#include "data/CStandardFahrt.h"
#include "data/DriverList.h"
#include "data/OptionTable.h"
#include "data/SealMessages.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/TripEntryModel.h"
#include "ledger/TripLedger.h"
#include "support/LogbookFixture.h"
#include "support/MapTextSource.h"

namespace odolux {
namespace {

using Script = std::function<void(TripEntryModel&)>;
using Kind = TripSuggestion::Kind;

class TripEntryModelTest : public test::LogbookFixture {
 protected:
  TripEntryContext Context() {
    return TripEntryContext{
        ctx.document.ledger,
        ctx.document.standardTrips,
        ctx.document.receipts,
        ctx.document.groups,
        ctx.options,
        MessageContext{ctx.Messages().messages, texts ? *texts : ctx.Messages().texts},
        memory,
        0,
        0,
        ','};
  }

  // The dialog of one command run: the model on the command's request, the script, "Eintragen".
  void ScriptDialog(Script script, bool confirm = true) {
    // The runs counter lives in this lambda, so it restarts at zero for every ScriptDialog call.
    // The script works on the model before "Eintragen". Without confirm, Confirm is never called
    // and outcome keeps the value of an earlier dialog, so tests that pass false must not read
    // outcome.
    ui.enterTrip = [this, script, confirm, runs = 0](TripEntryRequest& r) mutable {
      if (runs++ > 0) return false;  // the new-trip loop ends with the second dialog
      TripEntryModel m(r, Context());
      script(m);
      if (!confirm) return false;
      // outcome is stored in the fixture so the test can check the focus and acceptance after the
      // command returns. Only an accepted model is written back into the request the command
      // stores.
      outcome = m.Confirm();
      if (outcome.accepted) m.CommitTo(r);
      return outcome.accepted;
    };
  }
  // Installs the scripted dialog and runs the real new-trip command; result.added lists the trips
  // it stored.
  TripCommandResult NewTrip(Script script, bool confirm = true) {
    ScriptDialog(std::move(script), confirm);
    return ctx.Trips().NewTrips();
  }
  // Opens the stored trip with this id through the edit command, with the same scripted dialog.
  TripCommandResult EditTrip(std::uint32_t id, Script script, bool confirm = true) {
    ScriptDialog(std::move(script), confirm);
    return ctx.Trips().EditTrip(id);
  }

  // A valid next trip from Bonn, Markt 1 (where the fixture's first trip ends).
  static void ToKoeln(TripEntryModel& m) {
    // Dates are written day, month, year: {3, 1, 2026} is 3 January, one day after the fixture's
    // Bonn trip of {2, 1, 2026}.
    m.Values().destinationPlace = "Köln";
    m.Values().destinationStreet = "Ring 9";
    m.Values().startDate = {3, 1, 2026};
    // Leaving the distance field, as the user would, also sets the end odometer (see
    // DistanceAndEndOdometerFollowEachOther). 120 is in tenths of a kilometre, just as 345 is
    // shown as "34,5 km".
    m.LeaveDistance(120);
  }

  // A standard trip learned from a confirmed trip.
  void Learn(Place start, Place destination, int distance, int type = CFahrt::kBusiness,
             int symbol = -1) {
    // The trip is only built in memory and handed to LearnTrip; it is never appended as a trip of
    // the ledger. The purpose "Termin" is what a takeover of the learned standard trip later fills
    // in. The default symbol -1 stands for a standard trip without a symbol, for which the
    // proposal falls back to the trip type.
    CFahrt t(ctx.files.LogbookFile);
    t.startStreet = start.street;
    t.startPlace = start.city;
    t.destinationStreet = destination.street;
    t.destinationPlace = destination.city;
    t.distance = distance;
    t.tripType = type;
    t.destinationSymbol = symbol;
    t.purpose = "Termin";
    ctx.document.standardTrips.LearnTrip(t);
  }

  // The receipt is appended to the logbook file first and then added to the in-memory list the
  // suggestions read. It belongs to the first group, and at(0) throws if the logbook has no group.
  void AddReceipt(Date date, const std::string& place) {
    CEreignis r(ctx.files.LogbookFile);
    r.date = date;
    r.place = place;
    r.groupId = static_cast<int>(ctx.document.groups.Items().at(0).id);
    ASSERT_TRUE(r.Append(true));
    ctx.document.receipts.Add(r);
  }

  const TripEntry& Last() const { return ctx.document.ledger.LastActive(); }

  // The same memory object goes into every Context, so the dialogs of one test share it; the last
  // test relies on this for the preselected trip type.
  TripEntryMemory memory;
  TripEntryModel::Outcome outcome;
  // Set to an English source by ReturnTripWordIsInTheProgramsLanguage between two dialogs, so only
  // the second dialog uses it.
  const TextSource* texts = nullptr;  // the program's language; null: German
};

TEST(ReverseRoute, PartsInReverseOrderTrimmedWithoutEmptyOnes) {
  // Traced: " A ,, B ," splits into "A", "", "B" and "", trims them, drops the empty ones and
  // joins "B, A" with ", ". Input of commas only gives "".
  const std::pair<std::string, std::string> cases[] = {
      {"A, B, C", "C, B, A"}, {" A ,, B ,", "B, A"}, {"Köln", "Köln"}, {"", ""}, {",,", ""}};
  for (const auto& [route, reversed] : cases) EXPECT_EQ(ReverseRoute(route), reversed) << route;
}

// Departure and arrival on one date: an arrival before the departure lies on the next day, and
// such a trip opens again in one-day mode; only a real multi-day trip opens in multi-day mode.
TEST_F(TripEntryModelTest, OvernightTripStoresTheNextDayAndReopensAsOneDayTrip) {
  struct Case {
    Time departure, arrival;
    bool multiDay;    // chosen in the entry, with the end two days later
    int storedEndIn;  // days after the start date
    bool reopensMultiDay;
  };
  // Case 1: 23:30 to 0:45 in one-day mode is stored with the end one day after the start. Case 2
  // ends on the start date. Case 3 is multi-day with the end two days later and keeps that end.
  const Case cases[] = {
      {{23, 30}, {0, 45}, false, 1, false},
      {{10, 0}, {12, 30}, false, 0, false},
      {{10, 0}, {9, 0}, true, 2, true},
  };
  // Create(false) opens a logbook outside the tax-office mode; Enter stores the previous trip to
  // Bonn on 2 January.
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  Date start{3, 1, 2026};
  // Each case stores two trips: out to Köln, then back to Bonn, so the next case again starts
  // where the previous trip ended. The start dates run 3, 8 and 13 January, each after the
  // previous trip's end, so the date check never interferes.
  for (const Case& k : cases) {
    // An arrival before the departure is asked about; here the trip did go past midnight.
    if (k.storedEndIn == 1) ui.answers = {IDYES};
    NewTrip([&](TripEntryModel& m) {
      ToKoeln(m);
      m.Values().startDate = start;
      m.SetExtendedTime(true);
      m.Values().startTime = k.departure;
      m.Values().endTime = k.arrival;
      if (k.multiDay) {
        m.SetMultiDay(true);
        m.Values().endDate = AddDays(start, 2);
      }
    });
    ASSERT_TRUE(outcome.accepted) << testing::PrintToString(ui.ShownIds());
    EXPECT_EQ(Last().endDate, AddDays(start, k.storedEndIn));
    // Starts opposite to the expectation, so a dialog that never opens fails the check.
    bool reopenedMultiDay = !k.reopensMultiDay;
    // Opens the stored trip only to inspect its modes; with confirm false nothing is changed.
    EditTrip(
        Last().id,
        [&](TripEntryModel& m) {
          EXPECT_TRUE(m.ExtendedTime());
          reopenedMultiDay = m.MultiDay();
        },
        false);
    EXPECT_EQ(reopenedMultiDay, k.reopensMultiDay);
    // The next trip starts where this one ended: back to Bonn, a few days later.
    start = AddDays(start, 4);
    NewTrip([&](TripEntryModel& m) {
      m.Values().destinationPlace = "Bonn";
      m.Values().destinationStreet = "Markt 1";
      m.Values().startDate = start;
      // The trip back is entered without times, so only the date and places of these trips matter.
      m.Values().startTime = {};
      m.Values().endTime = {};
      m.LeaveDistance(120);
    });
    ASSERT_TRUE(outcome.accepted) << testing::PrintToString(ui.ShownIds());
    start = AddDays(start, 1);
  }
}

// A trip without times opens with the date and time entry that the logbook option asks for;
// a logbook that never stored the option enters dates and times.
TEST_F(TripEntryModelTest, TimeEntryFollowsTheOptionAndIsOnWhenTheOptionIsAbsent) {
  const struct {
    const char* stored;  // nullptr: the option is absent
    bool extended;
  } cases[] = {{nullptr, true}, {"0", false}, {"1", true}};
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  // Guards that the fixture's logbook really lacks the option, else the first case would test
  // nothing.
  ASSERT_FALSE(ctx.options.Has(OptionKey::kExtendedDateEntry));
  for (const auto& k : cases) {
    if (k.stored) ctx.options.SetText(OptionKey::kExtendedDateEntry, k.stored);
    NewTrip([&](TripEntryModel& m) { EXPECT_EQ(m.ExtendedTime(), k.extended) << k.stored; }, false);
  }
}

TEST_F(TripEntryModelTest, WithoutTimesATripKeepsNoEndDateAndOpensWithoutTimeEntry) {
  ASSERT_FALSE(Create(false).empty());
  // With dates and times off, ToKoeln sets no times, and the stored trip must then carry no end
  // date.
  ctx.options.SetNumber(OptionKey::kExtendedDateEntry, 0);
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip(ToKoeln);
  ASSERT_TRUE(outcome.accepted);
  EXPECT_TRUE(Last().endDate.IsEmpty());
  EditTrip(
      Last().id, [](TripEntryModel& m) { EXPECT_FALSE(m.ExtendedTime()); }, false);
}

TEST_F(TripEntryModelTest, MovingTheDepartureMovesTheArrivalWhenItLayAfterIt) {
  struct Case {
    Time departure, arrival, newDeparture, expectedArrival;
  };
  // Case 1: 10:00 to 12:30 moved to 11:00 keeps its 2:30 and ends at 13:30. Case 3 wraps: 22:00 to
  // 23:30 moved to 23:00 ends at 0:30. An empty Time counts as no time, so nothing moves without
  // an arrival, and an arrival without a departure is not shifted.
  const Case cases[] = {
      {{10, 0}, {12, 30}, {11, 0}, {13, 30}},
      {{10, 0}, {12, 30}, {8, 15}, {10, 45}},
      {{22, 0}, {23, 30}, {23, 0}, {0, 30}},  // the duration runs past midnight
      {{12, 0}, {10, 0}, {13, 0}, {10, 0}},   // arrival before departure: not moved
      {{10, 0}, {}, {11, 0}, {}},             // no arrival
      {{}, {12, 0}, {11, 0}, {12, 0}},        // no departure before
  };
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  for (const Case& k : cases) {
    NewTrip(
        [&](TripEntryModel& m) {
          m.SetExtendedTime(true);
          m.Values().startTime = k.departure;
          m.Values().endTime = k.arrival;
          m.LeaveDeparture(k.newDeparture);
          EXPECT_EQ(m.Values().startTime, k.newDeparture);
          EXPECT_EQ(m.Values().endTime, k.expectedArrival)
              << k.departure.hour << ":" << k.departure.minute << " → " << k.newDeparture.hour;
        },
        false);
  }
}

TEST_F(TripEntryModelTest, DistanceAndEndOdometerFollowEachOther) {
  ASSERT_FALSE(Create(false).empty());
  // Distances and odometer readings are in tenths of a kilometre; 10300 is shown as "1.030,0".
  Enter({{"Bonn", 300}});  // the next trip starts at 10300
  struct Case {
    std::function<void(TripEntryModel&)> leave;
    int distance;
  };
  // Traced: -20 is raised to 0; an end odometer of 10412 gives 10412 - 10300 = 112; 10250 lies
  // below the start and gives 0.
  const Case cases[] = {
      {[](TripEntryModel& m) { m.LeaveDistance(455); }, 455},
      {[](TripEntryModel& m) { m.LeaveDistance(-20); }, 0},
      {[](TripEntryModel& m) { m.LeaveEndOdometer(10412); }, 112},
      {[](TripEntryModel& m) { m.LeaveEndOdometer(10250); }, 0},  // below the start
  };
  for (const Case& k : cases) {
    NewTrip(
        [&](TripEntryModel& m) {
          // Every script first sets a distance of 77, so each case changes a value that is not
          // already zero.
          m.LeaveDistance(77);
          k.leave(m);
          EXPECT_EQ(m.Values().distance, k.distance);
          EXPECT_EQ(m.Values().EndOdometer(), 10300 + k.distance);
          // Only the zero case pins a text: the end odometer then equals the start, "1.030,0". For
          // other distances the value is compared with itself.
          EXPECT_EQ(m.EndOdometerValue(), k.distance == 0 ? "1.030,0" : m.EndOdometerValue());
        },
        false);
  }
}

// Each check of "Eintragen" in its turn, with its message, its focus and whether the trip is
// stored. The previous trip runs from Köln, Ring 1 to Bonn, Markt 1 on 2 January 2026.
TEST_F(TripEntryModelTest, TheChecksOfEintragenShowTheirMessageAndFocus) {
  // answers are queued for the questions the checks ask; shown lists the message ids expected in
  // order, and focus the field the outcome points to.
  struct Case {
    const char* name;
    Script script;
    std::deque<int> answers;
    std::vector<int> shown;
    TripEntryField focus;
    bool stored;
  };
  // Each case starts from the valid ToKoeln trip and breaks one thing, so exactly the check under
  // test can fail.
  const Case cases[] = {
      {"no date",
       [](TripEntryModel& m) { m.Values().startDate = {}; },
       {},
       {msg::kAskTripDate},
       TripEntryField::kStartDate,
       false},
      {"arrival date before the departure date",
       [](TripEntryModel& m) {
         m.SetExtendedTime(true);
         m.SetMultiDay(true);
         m.Values().startDate = {5, 1, 2026};
         m.Values().endDate = {4, 1, 2026};
       },
       {},
       {msg::kCheckArrivalDate},
       TripEntryField::kStartDate,
       false},
      {"arrival before departure on one day of a multi-day entry",
       [](TripEntryModel& m) {
         m.SetExtendedTime(true);
         m.SetMultiDay(true);
         m.Values().endDate = m.Values().startDate;
         m.Values().startTime = {12, 0};
         m.Values().endTime = {10, 0};
       },
       {},
       {msg::kCheckArrivalTime},
       TripEntryField::kDeparture,
       false},
      {"no destination",
       [](TripEntryModel& m) {
         m.Values().destinationPlace = "";
         m.Values().destinationStreet = "";
       },
       {},
       {msg::kAskDestination},
       TripEntryField::kDestinationCity,
       false},
      {"no start place",
       [](TripEntryModel& m) { m.SetStartLocation({}, 0); },
       {},
       {msg::kAskStartPlace},
       TripEntryField::kStartPlace,
       false},
      {"destination is the start place, cancelled",
       [](TripEntryModel& m) {
         // The comparison with the start Bonn, Markt 1 ignores letter case, so "BONN" and "markt
         // 1" count as the same place.
         m.Values().destinationPlace = "BONN";
         m.Values().destinationStreet = "markt 1";
       },
       {IDCANCEL},
       {msg::kAskSameStartAndDestination},
       TripEntryField::kDestinationCity,
       false},
      {"destination is the start place, confirmed",
       [](TripEntryModel& m) {
         m.Values().destinationPlace = "BONN";
         m.Values().destinationStreet = "markt 1";
       },
       {IDOK},
       {msg::kAskSameStartAndDestination},
       TripEntryField::kNone,
       true},
      {"date before the previous trip",
       [](TripEntryModel& m) {
         m.Values().startDate = {1, 1, 2026};
       },
       {},
       {msg::kCheckDateAfterPrevious},
       TripEntryField::kStartDate,
       false},
      {"start place differs from the previous destination, cancelled",
       [](TripEntryModel& m) {
         m.SetStartLocation({"Dom 1", "Aachen"}, 0);
       },
       {IDCANCEL},
       {msg::kAskStartDiffersFromPrevious},
       TripEntryField::kNone,
       false},
      {"start place differs from the previous destination, confirmed",
       [](TripEntryModel& m) {
         m.SetStartLocation({"Dom 1", "Aachen"}, 0);
       },
       {IDOK},
       {msg::kAskStartDiffersFromPrevious},
       TripEntryField::kNone,
       true},
      {"no distance",
       [](TripEntryModel& m) { m.LeaveDistance(0); },
       {},
       {msg::kAskTripDistance},
       TripEntryField::kDistance,
       false},
      {"end odometer below the start",
       [](TripEntryModel& m) { m.LeaveEndOdometer(9000); },
       {},
       {msg::kAskTripDistance},
       TripEntryField::kDistance,
       false},
      {"a private trip without details skips the place checks",
       [](TripEntryModel& m) {
         // The second argument picks the variant without details; with it neither the differing
         // start nor the empty destination is asked about.
         m.SetType(CFahrt::kPrivate, true);
         m.SetStartLocation({"Dom 1", "Aachen"}, 0);
         m.Values().destinationPlace = "";
       },
       {},
       {},
       TripEntryField::kNone,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own logbook under a distinct plate, so no case sees trips stored by
    // another.
    ASSERT_FALSE(Create(false, std::string("K-") + k.name).empty());
    Enter({{"Bonn", 300, {2, 1, 2026}}});
    // Messages shown by the earlier steps are dropped, so only those of this dialog are compared.
    ui.shown.clear();
    ui.answers = k.answers;
    auto result = NewTrip([&](TripEntryModel& m) {
      ToKoeln(m);
      k.script(m);
    });
    EXPECT_EQ(ui.ShownIds(), k.shown);
    EXPECT_EQ(outcome.focus, k.focus);
    EXPECT_EQ(outcome.accepted, k.stored);
    // A rejected dialog adds no trip; an accepted one adds exactly one.
    EXPECT_EQ(result.added.size(), k.stored ? 1u : 0u);
  }
}

// The first trip arrives at 11:30 on 3 January. The second starts on the same day at 11:00, before
// that arrival, so the dialog is rejected with the departure focused.
TEST_F(TripEntryModelTest, ADepartureBeforeThePreviousArrivalAsks159WithTheTimes) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip([](TripEntryModel& m) {
    ToKoeln(m);
    m.SetExtendedTime(true);
    m.Values().startTime = {10, 0};
    m.Values().endTime = {11, 30};
  });
  ASSERT_TRUE(outcome.accepted);
  ui.shown.clear();
  NewTrip([](TripEntryModel& m) {
    // The departure defaults to the previous arrival.
    EXPECT_EQ(m.Values().startTime, (Time{11, 30}));
    m.Values().destinationPlace = "Bonn";
    m.Values().startDate = {3, 1, 2026};
    m.LeaveDeparture({11, 0});
    m.LeaveDistance(100);
  });
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kCheckDepartureAfterPrevious});
  EXPECT_EQ(outcome.focus, TripEntryField::kDeparture);
  ASSERT_EQ(ui.shown.size(), 1u);
  // The message names both the previous arrival and the new departure.
  EXPECT_NE(ui.shown[0].text.find("11:30"), std::string::npos);
  EXPECT_NE(ui.shown[0].text.find("um 11:00"), std::string::npos);
}

// The return row is offered after a trip that is no return trip; taking it over swaps start and
// destination, reverses the route, prefixes purpose and note with the return word and keeps the
// distance.
TEST_F(TripEntryModelTest, ReturnTripReversesTheRouteAndIsOfferedOncePerTrip) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip([](TripEntryModel& m) {
    ToKoeln(m);
    m.Values().route = "A, B, C";
    m.Values().purpose = "Messe";
    m.Values().note = "Stand 4";
    m.LeaveDistance(345);
  });
  ASSERT_TRUE(outcome.accepted);
  NewTrip([](TripEntryModel& m) {
    // The return row comes first in the list and shows the previous start as its destination.
    ASSERT_TRUE(m.ReturnOffered());
    ASSERT_FALSE(m.Suggestions().empty());
    EXPECT_EQ(m.Suggestions()[0].kind, Kind::kReturnTrip);
    EXPECT_EQ(m.Suggestions()[0].text, "<green>Rückfahrt\nBonn, Markt 1");
    EXPECT_EQ(m.Suggestions()[0].distance, "34,5 km");
    m.TakeOver(0);  // the return row behaves as "Rückfahrt"
  });
  ASSERT_TRUE(outcome.accepted);
  const TripEntry& back = Last();
  EXPECT_EQ(back.route, "C, B, A");
  EXPECT_EQ(back.purpose, "Rückfahrt Messe");
  EXPECT_EQ(back.note, "Rückfahrt Stand 4");
  EXPECT_TRUE(back.destination.SameAs({"Markt 1", "Bonn"}));
  EXPECT_TRUE(back.start.SameAs({"Ring 9", "Köln"}));
  EXPECT_EQ(back.distance, 345);
  EXPECT_TRUE(back.returnTrip);
  // The return of a return trip is not offered.
  NewTrip(
      [](TripEntryModel& m) {
        EXPECT_FALSE(m.ReturnOffered());
        for (const auto& s : m.Suggestions()) EXPECT_NE(s.kind, Kind::kReturnTrip);
      },
      false);
}

// An English user's return trip reads "Return trip" in the list and in its purpose and note.
TEST_F(TripEntryModelTest, ReturnTripWordIsInTheProgramsLanguage) {
  // Translates only the return word and leaves every other text as it is.
  class English : public test::MapTextSource {
   public:
    std::string Translate(std::string_view german) const override {
      return german == "Rückfahrt" ? "Return trip" : std::string(german);
    }
  } english;
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip([](TripEntryModel& m) {
    ToKoeln(m);
    m.Values().purpose = "Messe";
    m.Values().note = "Stand 4";
  });
  ASSERT_TRUE(outcome.accepted);
  // The first dialog still ran in German; only the second one sees the English source.
  texts = &english;
  NewTrip([](TripEntryModel& m) {
    ASSERT_FALSE(m.Suggestions().empty());
    EXPECT_EQ(m.Suggestions()[0].text, "<green>Return trip\nBonn, Markt 1");
    // ReturnTrip works like taking over the return row.
    m.ReturnTrip();
  });
  ASSERT_TRUE(outcome.accepted);
  EXPECT_EQ(Last().purpose, "Return trip Messe");
  EXPECT_EQ(Last().note, "Return trip Stand 4");
}

// The previous trip lasted 8:00 to 9:10, 1:10 in all; departing at 15:00, the return trip arrives
// at 15:00 + 1:10 = 16:10.
TEST_F(TripEntryModelTest, ReturnTripTakesThePreviousDurationForTheArrival) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip([](TripEntryModel& m) {
    ToKoeln(m);
    m.SetExtendedTime(true);
    m.Values().startTime = {8, 0};
    m.Values().endTime = {9, 10};
  });
  NewTrip(
      [](TripEntryModel& m) {
        m.LeaveDeparture({15, 0});
        m.ReturnTrip();
        EXPECT_EQ(m.Values().endTime, (Time{16, 10}));
      },
      false);
}

TEST_F(TripEntryModelTest, PrivateTripWithoutDetailsStoresNoPlacesAndProposesTheStartAfterwards) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip([](TripEntryModel& m) {
    ToKoeln(m);
    m.Values().purpose = "Einkauf";
    m.Values().route = "B9";
    // The second argument chooses the private trip without details.
    m.SetType(CFahrt::kPrivate, true);
    EXPECT_EQ(m.ShownSymbol(), kSymbolPrivateNoDetails);
    EXPECT_EQ(m.TypeText(), "<h1><link>Privat ohne Angaben</link>");
  });
  ASSERT_TRUE(outcome.accepted);
  // The record is read back from the logbook file: start, destination, route and purpose are
  // stored empty. The ledger entry shows "Privatfahrt" as its purpose all the same.
  CFahrt stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(Last().id));
  EXPECT_TRUE(stored.startPlace.empty() && stored.startStreet.empty());
  EXPECT_TRUE(stored.destinationPlace.empty() && stored.destinationStreet.empty());
  EXPECT_TRUE(stored.route.empty() && stored.purpose.empty());
  EXPECT_EQ(stored.tripType, CFahrt::kPrivate);
  EXPECT_EQ(stored.destinationSymbol, kSymbolPrivateNoDetails);
  EXPECT_EQ(Last().purpose, "Privatfahrt");

  // The next trip starts nowhere: the last known destination is proposed with
  // kAskProposedStartPlace.
  for (int answer : {IDNO, IDYES}) {
    ui.shown.clear();
    ui.answers = {answer};
    NewTrip(
        [&](TripEntryModel& m) {
          ASSERT_TRUE(m.WantsStartPlaceProposal());
          EXPECT_EQ(m.StartPlaceText(), "<h1><link>Standort unbekannt</link>");
          EXPECT_EQ(m.ProposeStartPlace(), answer == IDYES);
          EXPECT_EQ(m.Values().startPlace, answer == IDYES ? "Bonn" : "");
        },
        false);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string asked = StringTable::German().Text(msg::kAskProposedStartPlace);
    // The shown question is the German table text up to its [ORT] placeholder, followed by city
    // and street on two lines and the closing heading tag.
    EXPECT_EQ(ui.shown[0].text, asked.substr(0, asked.find("[ORT]")) + "Bonn<br>Markt 1</h1>");
    EXPECT_EQ(ui.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  }
}

TEST_F(TripEntryModelTest, InsertingOffersNoReturnTripAndTaxOfficeEditsLockTheDistance) {
  struct Case {
    bool taxMode;
    bool insert;
    bool locked;
  };
  // Inserting in the free mode, editing in the tax-office mode, editing in the free mode; only the
  // tax-office edit locks the distance.
  for (const Case k :
       {Case{false, true, false}, Case{true, false, true}, Case{false, false, false}}) {
    SCOPED_TRACE(k.taxMode ? "tax office" : "free");
    // A distinct plate per case keeps the three logbooks apart.
    ASSERT_FALSE(Create(k.taxMode, k.taxMode ? "K-T 1" : (k.insert ? "K-I 1" : "K-E 1")).empty());
    Enter({{"Bonn", 300}, {"Köln", 250}, {"Aachen", 700}});
    bool opened = false;
    // The dialog is installed directly because InsertTrip and EditTrip are then called on their
    // own. Both open the second of the three trips.
    ScriptDialog(
        [&](TripEntryModel& m) {
          opened = true;
          EXPECT_FALSE(m.ReturnOffered());
          for (const auto& s : m.Suggestions()) EXPECT_NE(s.kind, Kind::kReturnTrip);
          EXPECT_EQ(m.DistanceLocked(), k.locked);
          // A standard trip from here leaves a locked distance alone.
          int before = m.Values().distance;
          // Every row is taken over in turn. With a locked distance none of them may change it.
          for (int row = 0; row < static_cast<int>(m.Suggestions().size()); ++row) m.TakeOver(row);
          if (k.locked) {
            EXPECT_EQ(m.Values().distance, before);
          }
        },
        false);
    if (k.insert) {
      ctx.Trips().InsertTrip(IdAt(1));
    } else {
      ctx.Trips().EditTrip(IdAt(1));
    }
    EXPECT_TRUE(opened);
  }
}

TEST_F(TripEntryModelTest, SuggestionsListStandardTripsFromHereTheReturnAndComingReceipts) {
  ASSERT_FALSE(Create(false).empty());
  // The logbook is set up so that the list fills all of its nine rows.
  Enter({{"Bonn", 300, {2, 1, 2026}}});  // Köln, Ring 1 → Bonn, Markt 1
  const Place here{"Markt 1", "Bonn"};
  Learn(here, {"Weg 2", "Zülpich"}, 400, CFahrt::kHomeToWork);
  Learn(here, {"Dom 1", "Aachen"}, 800);
  // Counts as starting here because the start is compared without letter case; the trip learned
  // from Bahnhof, Bonn does not.
  Learn({"markt 1", "BONN"}, {"Post 3", "düren"}, 500);   // the same start in other letter case
  Learn({"Bahnhof", "Bonn"}, {"Rathaus", "Brühl"}, 200);  // from elsewhere
  Learn(here, {"Alt 5", "Euskirchen"}, 300);
  {
    // The Euskirchen trip, learned last, is flagged removed in the file and in memory, so it must
    // not be listed.
    CStandardFahrt removed(ctx.files.LogbookFile);
    const auto& items = ctx.document.standardTrips.Items();
    ASSERT_TRUE(removed.ReadById(items.back().id));
    removed.removed = true;
    ASSERT_TRUE(removed.Update());
    ctx.document.standardTrips.Put(removed);
  }
  AddReceipt({2, 1, 2026}, "Tankstelle Bonn");
  AddReceipt({2, 1, 2026}, "");  // without a place: not offered
  // Werkstatt receipts dated 3 to 10 January; only the earliest later ones fit into the rows left.
  for (int day = 3; day <= 10; ++day) AddReceipt({day, 1, 2026}, "Werkstatt");
  AddReceipt({2, 1, 2026}, "Waschanlage");

  NewTrip(
      [](TripEntryModel& m) {
        std::vector<std::string> texts;
        for (const auto& s : m.Suggestions()) texts.push_back(s.text);
        ASSERT_GE(texts.size(), 5u);
        // Order: the return row, then the standard trips Aachen, düren, Zülpich, which is
        // alphabetical without regard to letter case.
        EXPECT_EQ(texts[0], "<green>Rückfahrt\nKöln, Ring 1");
        EXPECT_EQ(texts[1], "<blue>Aachen\nDom 1");
        EXPECT_EQ(texts[2], "<blue>düren\nPost 3");
        EXPECT_EQ(texts[3], "<blue>Zülpich\nWeg 2");
        EXPECT_EQ(m.Suggestions()[1].distance, "80,0 km");
        // Receipts: both of the day, then later ones up to 9 − 4 rows, dated 3 and 4 January.
        ASSERT_EQ(texts.size(), 4u + 2u + 3u);
        EXPECT_EQ(m.Suggestions()[4].distance, "-\n<green>02.01.2026");
        EXPECT_EQ(m.Suggestions()[5].distance, "-\n<green>02.01.2026");
        // Receipts of the trip's day are tagged green, later ones gray; rows 6 to 8 are the later
        // receipts, the last dated 5 January.
        EXPECT_EQ(m.Suggestions()[6].distance, "-\n<gray>03.01.2026");
        EXPECT_EQ(m.Suggestions()[8].distance, "-\n<gray>05.01.2026");
        EXPECT_NE(texts[4].find("\nTankstelle Bonn"), std::string::npos);

        // Home to work: only the marked standard trips, and no return row beside them.
        m.SetType(CFahrt::kHomeToWork);
        ASSERT_FALSE(m.Suggestions().empty());
        EXPECT_EQ(m.Suggestions()[0].text, "<blue>Zülpich\nWeg 2");
        EXPECT_EQ(m.Suggestions()[1].kind, Kind::kReceipt);

        // Taking over a standard trip fills destination, distance and its symbol.
        m.SetType(CFahrt::kBusiness);
        // After switching back to business trips, row 0 is again the return row and row 1 is
        // Aachen.
        m.TakeOver(1);
        EXPECT_EQ(m.Values().destinationPlace, "Aachen");
        EXPECT_EQ(m.Values().distance, 800);
        EXPECT_EQ(m.Values().purpose, "Termin");

        // Taking over a later receipt moves the trip to its date and place.
        m.TakeOver(6);
        EXPECT_EQ(m.Values().destinationPlace, "Werkstatt");
        EXPECT_EQ(m.Values().startDate, (Date{3, 1, 2026}));
        EXPECT_TRUE(m.Values().route.empty());
      },
      false);
}

TEST_F(TripEntryModelTest, RemovingASuggestionMovesTheStandardTripToTheDeletedOnes) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  Learn({"Markt 1", "Bonn"}, {"Dom 1", "Aachen"}, 800);
  std::uint32_t id = ctx.document.standardTrips.Items().back().id;
  NewTrip(
      [](TripEntryModel& m) {
        ASSERT_EQ(m.Suggestions().size(), 2u);
        // Row 0 is the return row, row 1 the learned Aachen trip; only the latter is removed.
        m.RemoveSuggestions({0, 1});  // the return row is no standard trip and stays
        ASSERT_EQ(m.Suggestions().size(), 1u);
        EXPECT_EQ(m.Suggestions()[0].kind, Kind::kReturnTrip);
      },
      false);
  // The removal is written to the logbook file, as the record read back shows.
  CStandardFahrt stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(id));
  EXPECT_TRUE(stored.removed);
}

TEST_F(TripEntryModelTest, TheProposedSymbolComesFromTheLastStandardTripElseFromTheType) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  // Both trips lead to the same destination, written in different letter case, with symbols 5 and
  // 9.
  Learn({"A", "X"}, {"Dom 1", "Aachen"}, 800, CFahrt::kBusiness, 5);
  Learn({"B", "Y"}, {"dom 1", "AACHEN"}, 800, CFahrt::kBusiness, 9);  // the last one wins
  Learn({"C", "Z"}, {"Weg", "Brühl"}, 100);                           // without a symbol
  struct Case {
    const char* city;
    const char* street;
    int type;
    int symbol;
  };
  // A known destination gives the symbol of the standard trip learned last, whatever the type.
  // Brühl's trip has no symbol and an empty destination matches nothing, so those cases take the
  // symbol of the chosen type.
  const Case cases[] = {{"Aachen", "Dom 1", CFahrt::kPrivate, 9},
                        {"Brühl", "Weg", CFahrt::kBusiness, kSymbolBusiness},
                        {"Brühl", "Weg", CFahrt::kPrivate, kSymbolPrivate},
                        {"", "", CFahrt::kHomeToWork, kSymbolHomeToWork}};
  for (const Case& k : cases) {
    NewTrip(
        [&](TripEntryModel& m) {
          m.Values().destinationPlace = k.city;
          m.Values().destinationStreet = k.street;
          m.SetType(k.type);
          EXPECT_EQ(m.ProposedSymbol(), k.symbol) << k.city << " " << k.type;
          // A chosen symbol replaces the proposed one in the header.
          m.ChooseSymbol(3);
          EXPECT_EQ(m.ShownSymbol(), 3);
        },
        false);
  }
  // The type chosen last preselects the next new trip.
  NewTrip([](TripEntryModel& m) { EXPECT_EQ(m.Values().tripType, CFahrt::kHomeToWork); }, false);
}

TEST_F(TripEntryModelTest, HeaderTextsShowThePreviousTripAndCutLongPlaces) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  NewTrip(
      [this](TripEntryModel& m) {
        // The start line names the weekday and date of the previous trip.
        EXPECT_EQ(m.StartLineText(), "Standort am Freitag, 02.01.2026");
        EXPECT_EQ(m.StartOdometerText(), "<big>1.030,0 km");
        EXPECT_EQ(m.StartPlaceText(), "<h1><link>Bonn, Markt 1</link>");
        const CDriverList& drivers = ctx.document.drivers;
        ASSERT_GT(drivers.Count(), 0);
        EXPECT_EQ(m.DriverText(drivers), "<link>" + drivers.NameAt(0) + "</link>");
        // A driver id of 0 selects no driver, and the link asks for one in red.
        m.Values().driverId = 0;
        EXPECT_EQ(m.DriverText(drivers), "<red><link>Bitte wählen...</link></red>");
        const struct {
          int cityLength;
          std::string expected;
        } cases[] = {
            {34, "<h1><link>" + std::string(34, 'x') + "</link>"},
            {40, "<link>" + std::string(40, 'x') + "</link>"},
            {49, "<link>" + std::string(49, 'x') + "</link>"},
            {50, "<link>" + std::string(46, 'x') + "...</link>"},
        };
        for (const auto& k : cases) {
          m.SetStartLocation({"", std::string(static_cast<std::size_t>(k.cityLength), 'x')}, 0);
          EXPECT_EQ(m.StartPlaceText(), k.expected) << k.cityLength;
        }
        // Characters, not bytes: 50 umlauts are cut after 46 of them.
        std::string umlauts;
        for (int i = 0; i < 50; ++i) umlauts += "ä";
        m.SetStartLocation({"", umlauts}, 0);
        // Each "ä" takes two bytes in UTF-8, so 46 characters are 92 bytes.
        EXPECT_EQ(m.StartPlaceText(), "<link>" + umlauts.substr(0, 46 * 2) + "...</link>");
      },
      false);
}

// Places and driver names are typed by the user: a "<" in them opens no tag in the header
// links or in the question that proposes the last destination as the start.
TEST_F(TripEntryModelTest, TypedPlacesAndNamesInLinksAndQuestionsAreShownAsTyped) {
  // Each typed "<" is shown as "<" followed by the literal mark, which opens no tag.
  const std::string lt = "<" + std::string(kLiteralMark);
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bo<b>nn", 300, {2, 1, 2026}}});
  CFahrer driver(ctx.files.LogbookFile);
  driver.name = "<red>Ede</link>";
  ASSERT_TRUE(driver.Append(true));
  ctx.document.drivers.Add(driver);
  NewTrip([&](TripEntryModel& m) {
    EXPECT_EQ(m.StartPlaceText(), "<h1><link>Bo" + lt + "b>nn, Markt 1</link>");
    m.Values().driverId = static_cast<int>(driver.Id());
    // Both "<" of the name are made literal, while the link tags around it stay tags.
    EXPECT_EQ(m.DriverText(ctx.document.drivers), "<link>" + lt + "red>Ede" + lt + "/link></link>");
    // A private trip without details: the next trip starts nowhere.
    ToKoeln(m);
    m.SetType(CFahrt::kPrivate, true);
  });
  ASSERT_TRUE(outcome.accepted);
  ui.shown.clear();
  ui.answers = {IDNO};
  NewTrip(
      [&](TripEntryModel& m) {
        ASSERT_TRUE(m.WantsStartPlaceProposal());
        m.ProposeStartPlace();
        // A long place is cut as typed (after 46 characters) and only then made literal.
        m.SetStartLocation({"", "<" + std::string(49, 'x')}, 0);
        // The 50 characters are cut first to 46, "<" and 45 x, then the "<" is made literal, so
        // the mark does not count toward the length.
        EXPECT_EQ(m.StartPlaceText(), "<link>" + lt + std::string(45, 'x') + "...</link>");
      },
      false);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_NE(ui.shown[0].text.find("Bo" + lt + "b>nn<br>Markt 1"), std::string::npos)
      << ui.shown[0].text;
}

}  // namespace
}  // namespace odolux

namespace odolux {
namespace {

// In the tax-office mode a new trip entered more than seven days after it ended is told about
// once per dialog; it is stored all the same.
TEST_F(TripEntryModelTest, ALateNewTripIsToldOnceInTheTaxOfficeModeAndStillStored) {
  struct Case {
    bool taxMode;
    Date today;
    int warnings;
  };
  // Each case enters the trip of 3 January. In the tax-office mode 10 January is still on time
  // while 11 January is one day too late; outside that mode no warning is shown even on 20
  // January.
  const Case cases[] = {
      {true, {10, 1, 2026}, 0},  // seven days after 3 January: still prompt
      {true, {11, 1, 2026}, 1},
      {false, {20, 1, 2026}, 0},
  };
  int plate = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.today.day);
    // The counter gives every case its own logbook and plate.
    ASSERT_FALSE(Create(k.taxMode, "K-L " + std::to_string(++plate)).empty());
    Enter({{"Bonn", 300}});
    ui.shown.clear();
    // Captures k by reference, which stays valid because NewTrips runs before the loop moves on.
    ui.enterTrip = [&, runs = 0](TripEntryRequest& r) mutable {
      if (runs++ > 0) return false;
      TripEntryContext context = Context();
      // Only this dialog's context gets the day of entry; the rest comes from the fixture.
      context.today = k.today;
      TripEntryModel m(r, context);
      ToKoeln(m);
      // Confirmed twice (as after going back to the dialog): told at most once.
      m.Confirm();
      outcome = m.Confirm();
      if (outcome.accepted) m.CommitTo(r);
      return outcome.accepted;
    };
    const TripCommandResult result = ctx.Trips().NewTrips();
    // A late trip is still stored: each case adds one trip.
    EXPECT_EQ(result.added.size(), 1u);
    const std::vector<int> ids = ui.ShownIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), msg::kLateEntryWarning), k.warnings);
  }
}

}  // namespace
}  // namespace odolux

// The standard trip list: lookups, learning from trips and symbol propagation.
#include <gtest/gtest.h>

#include "data/CFahrt.h"
#include "data/CStandardFahrt.h"
#include "data/RecordFiles.h"
#include "ledger/StandardTripList.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Tests CStandardFahrtList against a logbook in a temporary directory. LearnTrip either adds a
// standard trip for a trip or updates the one with the same start and destination, ignoring letter
// case. The lookups and symbol propagation work on the loaded items. The fixture points the file
// at log.km2 and loads the still-empty list. Trip builds a trip from a fixed start street and the
// given places, and Stored rereads every standard trip record from the file, so each test compares
// the list with what was actually written.
class StandardTripListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.LogbookFile.SetFileName(dir.File("log.km2"));
    list.Load(files.LogbookFile);
  }

  CFahrt Trip(const std::string& fromCity, const std::string& toStreet, const std::string& toCity) {
    CFahrt trip(files.LogbookFile);
    trip.startStreet = "Hauptstraße 1";
    trip.startPlace = fromCity;
    trip.destinationStreet = toStreet;
    trip.destinationPlace = toCity;
    return trip;
  }

  std::vector<CStandardFahrt> Stored() {
    std::vector<CStandardFahrt> out;
    CStandardFahrt r(files.LogbookFile);
    while (r.ReadNext()) out.push_back(r);
    return out;
  }

  test::TempDir dir;
  RecordFiles files;
  CStandardFahrtList list;
};

TEST_F(StandardTripListTest, LearningTheSameTripTwiceKeepsOneStandardTrip) {
  // Distance, symbol, purpose, note and route of this first trip are all overwritten by the second
  // trip below.
  CFahrt first = Trip("München", "Am Markt 5", "Köln");
  first.route = "A3";
  first.purpose = "Kunde";
  first.note = "erste";
  first.distance = 5735;
  first.destinationSymbol = 4;
  ASSERT_TRUE(list.LearnTrip(first));

  // Same places in other letter case: the same standard trip, overwritten.
  CFahrt second = Trip("MÜNCHEN", "am markt 5", "KÖLN");
  second.startStreet = "hauptstraße 1";
  second.route = "A9";
  second.purpose = "Messe";
  second.note = "";
  second.distance = 6000;
  second.destinationSymbol = 11;
  second.tripType = CFahrt::kHomeToWork;
  // The home-to-work trip type is carried into the standard trip's homeToWork flag.
  ASSERT_TRUE(list.LearnTrip(second));

  ASSERT_EQ(list.Count(), 1);
  auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  // List and file hold the same single record, which was updated in place rather than appended
  // again.
  EXPECT_EQ(stored[0].Id(), list.Items()[0].id);
  EXPECT_EQ(stored[0].route, "A9");
  EXPECT_EQ(stored[0].purpose, "Messe");
  EXPECT_EQ(stored[0].note, "");
  EXPECT_EQ(stored[0].distance, 6000);
  EXPECT_EQ(stored[0].destinationSymbol, 11);
  EXPECT_TRUE(stored[0].homeToWork);
  EXPECT_EQ(stored[0].destinationPlace, "KÖLN");  // the places as the last trip wrote them

  // A different start is a different standard trip.
  ASSERT_TRUE(list.LearnTrip(Trip("Bonn", "Am Markt 5", "Köln")));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(StandardTripListTest, DeletedStandardTripLearnsButStaysDeleted) {
  CFahrt trip = Trip("München", "Am Markt 5", "Köln");
  trip.distance = 100;
  ASSERT_TRUE(list.LearnTrip(trip));
  // The record is marked deleted directly in the file, and the list is reloaded so that it sees
  // the flag.
  CStandardFahrt r(files.LogbookFile);
  ASSERT_TRUE(r.ReadById(list.Items()[0].id));
  r.removed = true;
  ASSERT_TRUE(r.Update());
  list.Load(files.LogbookFile);

  // Learning the same trip again finds the deleted standard trip. Its distance becomes 222, but
  // removed stays set in both list and file.
  trip.distance = 222;
  ASSERT_TRUE(list.LearnTrip(trip));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Items()[0].removed);
  EXPECT_EQ(list.Items()[0].distance, 222);
  EXPECT_TRUE(Stored()[0].removed);
}

TEST_F(StandardTripListTest, PrivateTripWithoutDetailsTeachesNothing) {
  CFahrt trip(files.LogbookFile);
  trip.tripType = CFahrt::kPrivate;
  trip.distance = 120;
  // A private trip with only a distance set is not learned, and LearnTrip reports false.
  EXPECT_FALSE(list.LearnTrip(trip));
  EXPECT_EQ(list.Count(), 0);
  trip.purpose = "Einkauf";  // with a purpose it is learned
  EXPECT_TRUE(list.LearnTrip(trip));
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(StandardTripListTest, StandardTripGoneFromTheFileIsLearnedAfresh) {
  CFahrt trip = Trip("München", "Am Markt 5", "Köln");
  ASSERT_TRUE(list.LearnTrip(trip));
  const std::uint32_t oldId = list.Items()[0].id;
  {  // another program instance deletes it
    CStandardFahrt r(files.LogbookFile);
    ASSERT_TRUE(r.ReadById(oldId));
    // After this the record is no longer in use in the file, while the list still holds its old
    // id.
    r.SetUsed(false);
    ASSERT_TRUE(r.Update());
  }
  trip.route = "B1";
  ASSERT_TRUE(list.LearnTrip(trip));
  ASSERT_EQ(list.Count(), 1);
  // LearnTrip writes a new record with a new id instead of updating the vanished one. The list
  // keeps just that one entry, and it carries the new route.
  EXPECT_NE(list.Items()[0].id, oldId);
  EXPECT_EQ(list.Items()[0].route, "B1");
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].Id(), list.Items()[0].id);
}

TEST_F(StandardTripListTest, LookupsAndSymbolPropagation) {
  ASSERT_TRUE(list.LearnTrip(Trip("München", "Am Markt 5", "Köln")));
  ASSERT_TRUE(list.LearnTrip(Trip("Bonn", "AM MARKT 5", "köln")));
  ASSERT_TRUE(list.LearnTrip(Trip("Bonn", "", "Köln")));  // another place: city alone
  // The lookup key uses a letter case that differs from every stored spelling.
  const Place markt{"am markt 5", "KÖLN"};

  // FindByDestination gives the first matching index, 0, even though item 1 matches as well.
  EXPECT_EQ(list.FindByDestination(markt), 0);
  // Start and destination must both match, letter case aside. A start without the street is
  // another place, so it gives -1.
  EXPECT_EQ(list.FindByPlaces({"Hauptstraße 1", "bonn"}, markt), 1);
  EXPECT_EQ(list.FindByPlaces({"", "Bonn"}, markt), -1);
  EXPECT_EQ(list.FindByDestination({"Ring 1", "Köln"}), -1);
  // IndexOf maps an id to its position, and Find returns nullptr for an id not in the list.
  EXPECT_EQ(list.IndexOf(list.Items()[2].id), 2);
  EXPECT_EQ(list.Find(424242), nullptr);

  // Symbol 9 is set on items 0 and 1, and the call reports true. Repeating it finds every symbol
  // already 9, and an empty place matches no item.
  EXPECT_TRUE(list.PropagateSymbol(markt, 9));
  EXPECT_FALSE(list.PropagateSymbol(markt, 9));  // nothing left to change
  EXPECT_FALSE(list.PropagateSymbol({}, 3));
  list.Load(files.LogbookFile);  // what the file says
  EXPECT_EQ(list.Items()[0].destinationSymbol, 9);
  EXPECT_EQ(list.Items()[1].destinationSymbol, 9);
  // Item 2 goes to a different place, Köln without a street, so it is untouched and keeps -1.
  EXPECT_EQ(list.Items()[2].destinationSymbol, -1);
}

}  // namespace
}  // namespace odolux

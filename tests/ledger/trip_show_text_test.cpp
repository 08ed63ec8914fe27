/*
 * Tests the text shown for a trip. DurationText turns minutes into "hours and minutes" or
 * "minutes" text. BuildTripShowBlocks splits one trip into date, start, distance, destination and
 * purpose markup blocks, using the fixture's localization. CostEntriesOfTrip picks the receipts
 * whose odometer lies within a trip. Trip() gives one base trip that each case changes.
 */
#include <gtest/gtest.h>

#include "data/CEreignis.h"
#include "ledger/TripShowText.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class TripShowTextTest : public test::LogbookFixture {
 protected:
  // Odometer and distance are in tenths of a kilometre: 10000 shows as "1.000,0 km" and 305 as
  // "30,5 km".
  CFahrt Trip() {
    CFahrt t(ctx.files.LogbookFile);
    t.startPlace = "Köln";
    t.startStreet = "Ring 1";
    t.destinationPlace = "Bonn";
    t.destinationStreet = "Markt 1";
    t.startDate = {2, 1, 2026};
    t.startOdometer = 10000;
    t.distance = 305;
    t.purpose = "Kunde";
    return t;
  }
  TripShowBlocks Blocks(const CFahrt& t) {
    // The comma is the decimal mark here, which is why "30,5 km" comes out. The other two format
    // values stay zero in every case.
    return BuildTripShowBlocks(t, ctx.shell.localization, TripShowFormats{',', 0, 0});
  }
};

TEST_F(TripShowTextTest, DurationsInHoursAndMinutesOrMinutesAlone) {
  const std::pair<int, const char*> cases[] = {
      {125, "2h 5m"}, {45, "45 Minuten"}, {600, "10h 0m"}, {0, ""}, {-5, ""}};
  for (const auto& [minutes, text] : cases) {
    EXPECT_EQ(DurationText(minutes, ctx.shell.localization), text) << minutes;
  }
}

TEST_F(TripShowTextTest, BlocksShowStruckMultiDayPrivateAndNoteLines) {
  CFahrt plain = Trip();
  plain.startTime = {8, 0};
  plain.endTime = {9, 5};
  plain.note = "Zeile 1\r\nZeile 2";
  TripShowBlocks b = Blocks(plain);
  // The check with rfind at 0 looks only at the start of the date block. Whatever follows the time
  // line is not pinned down.
  EXPECT_EQ(b.date.rfind("<h1>Freitag, 2. Januar 2026</h1><br>08:00 - 09:05 Uhr", 0), 0u) << b.date;
  EXPECT_EQ(b.start, "<h1><blue>Köln, Ring 1</blue></h1><br><gray>1.000,0 km</gray>");
  EXPECT_EQ(b.distance, "<h1>30,5 km</h1><br><gray>Geschäftlich</gray><br>1h 5m");
  // The end odometer is 10000 + 305 = 10305, which shows as "1.030,5 km".
  EXPECT_EQ(b.destination, "<gray>Endstand:</gray><br><blue>Bonn, Markt 1</blue><br>1.030,5 km");
  EXPECT_EQ(b.purpose, "<h1>Kunde</h1><br><gray>Zeile 1<br>Zeile 2</gray>");

  CFahrt struckOvernight = Trip();
  struckOvernight.struck = true;
  struckOvernight.endDate = {3, 1, 2026};
  struckOvernight.startTime = {23, 30};
  // The trip crosses midnight: 23:30 to 00:45 on the next day is 75 minutes, so the distance block
  // ends in "1h 15m".
  struckOvernight.endTime = {0, 45};
  b = Blocks(struckOvernight);
  EXPECT_EQ(b.date,
            "<h1>02.01.2026 - 03.01.2026</h1><br><b><red>Fahrt wurde gestrichen</red></b>"
            "<br><gray>Mehrtägige Fahrt<br>23:30 - 00:45 Uhr");
  EXPECT_NE(b.distance.find("<br>1h 15m"), std::string::npos);

  CFahrt privateTrip = Trip();
  privateTrip.tripType = CFahrt::kPrivate;
  privateTrip.purpose = privateTrip.startPlace = privateTrip.startStreet = "";
  privateTrip.destinationPlace = privateTrip.destinationStreet = "";
  // A private trip with no purpose and no places shows the "Privat ohne Angaben" heading instead
  // of a start place.
  EXPECT_EQ(Blocks(privateTrip).start.rfind("<h1><gray>Privat ohne Angaben</gray></h1>", 0), 0u);
}

TEST_F(TripShowTextTest, CostEntriesLieAfterTheStartUpToTheEnd) {
  ASSERT_FALSE(Create(false).empty());
  // The trip runs from 10000 to 10300. A receipt exactly at the start is left out, and one exactly
  // at the end is kept. So only 10001 and 10300 match, and a struck trip matches none.
  for (int km : {10000, 10001, 10300, 10301}) {
    CEreignis r(ctx.files.LogbookFile);
    r.date = {2, 1, 2026};
    r.odometer = km;
    ASSERT_TRUE(r.Append(true));
    ctx.document.receipts.Add(r);
  }
  TripEntry trip;
  trip.startOdometer = 10000;
  trip.distance = 300;
  std::vector<int> found = CostEntriesOfTrip(ctx.document.receipts, trip);
  std::vector<int> kms;
  for (int i : found)
    kms.push_back(ctx.document.receipts.Items()[static_cast<std::size_t>(i)].odometer);
  EXPECT_EQ(kms, (std::vector<int>{10001, 10300}));
  trip.struck = true;
  EXPECT_TRUE(CostEntriesOfTrip(ctx.document.receipts, trip).empty());
}

}  // namespace
}  // namespace odolux

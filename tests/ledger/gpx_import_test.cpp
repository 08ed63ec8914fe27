// GPS tracks as drafts: several tracks, a stop that splits one, a jump of the receiver that is
// dropped, an empty track, local time from UTC, a standard destination near an end, and files
// that are not GPX or are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ledger/GpxImport.h"
#include "ledger/ImportMessages.h"

namespace odolux {
namespace {

// A point every 30 s from 07:00:00 UTC, 0.005° of latitude (about 556 m) north each time.
struct Leg {
  int points;
  int startSecond;  // seconds after 07:00:00
  double startLatitude;
};

std::string Time(int secondsAfterSeven) {
  char buffer[40];
  const int s = 7 * 3600 + secondsAfterSeven;
  std::snprintf(buffer, sizeof buffer, "2025-01-15T%02d:%02d:%02dZ", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

std::string Point(double lat, double lon, int second) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>%s</time></trkpt>\n",
                lat, lon, Time(second).c_str());
  return buffer;
}

std::string Track(const std::vector<Leg>& legs, const std::string& extra = "") {
  std::string t = "<trk><name>Fahrt</name><trkseg>\n";
  for (const Leg& leg : legs) {
    for (int i = 0; i < leg.points; ++i)
      t += Point(leg.startLatitude + 0.005 * i, 7.0, leg.startSecond + 30 * i);
  }
  return t + extra + "</trkseg></trk>\n";
}

std::string Gpx(const std::string& tracks) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         tracks + "</gpx>\n";
}

// 0.005° of latitude in tenths of a km.
int Tenths(int steps) {
  return static_cast<int>(std::lround(steps * 0.005 * 111.19508 * 10));
}

std::vector<ImportRow> Rows(const std::string& gpx, std::vector<DestinationPoint> near = {}) {
  const GpxFile file = ReadGpx(gpx);
  EXPECT_EQ(file.error, 0) << file.errorText;
  GpxSettings settings;
  settings.timeZone = "Europe/Berlin";
  return GpxRows(file, settings, near);
}

TEST(GpxImportTest, EveryTrackBecomesADraftWithLocalTimesAndDistance) {
  const auto rows = Rows(Gpx(Track({{11, 0, 50.0}}) + Track({{5, 3600, 51.0}})));
  ASSERT_EQ(rows.size(), 2u);
  const DraftFields& a = rows[0].fields;
  EXPECT_EQ(rows[0].state, RowState::kDraft);
  EXPECT_EQ(a.origin, static_cast<int>(DraftOrigin::kGpx));
  EXPECT_EQ(a.startDate, (Date{15, 1, 2025}));
  EXPECT_EQ(a.startTime, (odolux::Time{8, 0}));  // CET is UTC+1 in January
  EXPECT_EQ(a.endTime, (odolux::Time{8, 5}));
  EXPECT_EQ(a.distance, Tenths(10));
  EXPECT_TRUE(a.hasCoordinates);
  EXPECT_EQ(a.startPoint, (GeoPoint{50000000, 7000000}));
  EXPECT_EQ(a.endPoint, (GeoPoint{50050000, 7000000}));
  EXPECT_FALSE(a.typeKnown);
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[1].fields.startTime, (odolux::Time{9, 0}));
  EXPECT_EQ(rows[1].fields.distance, Tenths(4));
}

TEST(GpxImportTest, AStopOfTheStopTimeSplitsATrackAndAShorterOneDoesNot) {
  // Leg two starts 6 minutes after the last point of leg one (at 150 s): a stop.
  const auto split = Rows(Gpx(Track({{6, 0, 50.0}, {4, 150 + 360, 50.03}})));
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].fields.distance, Tenths(5));
  EXPECT_EQ(split[1].fields.startTime, (odolux::Time{8, 8}));
  EXPECT_EQ(split[1].fields.distance, Tenths(3));
  EXPECT_EQ(split[0].line, split[1].line);
  // Four minutes and a bit of waiting: one trip over both legs, the waiting's distance included.
  const auto whole = Rows(Gpx(Track({{6, 0, 50.0}, {4, 150 + 270, 50.03}})));
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].fields.distance, Tenths(9));
}

TEST(GpxImportTest, AJumpOfTheReceiverIsDropped) {
  std::string track = "<trk><trkseg>\n";
  for (int i = 0; i < 5; ++i) {
    track += Point(50.0 + 0.005 * i, 7.0, 30 * i);
    // 10 s after each point the receiver places the car 50 km away.
    if (i == 2) track += Point(50.45, 7.0, 30 * i + 10);
  }
  track += "</trkseg></trk>\n";
  const auto rows = Rows(Gpx(track));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields.distance, Tenths(4));
  EXPECT_EQ(rows[0].fields.endPoint, (GeoPoint{50020000, 7000000}));
}

TEST(GpxImportTest, AnEmptyTrackIsNamedAndTheOthersStay) {
  const auto rows = Rows(Gpx("<trk><name>leer</name></trk>\n<trk><trkseg>" + Point(50, 7, 0) +
                             "</trkseg></trk>\n" + Track({{3, 0, 50.0}})));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].state, RowState::kSkipped);
  EXPECT_EQ(rows[0].reason, msg::kTrackEmpty);
  EXPECT_EQ(rows[1].state, RowState::kSkipped);  // a single point has no distance
  EXPECT_EQ(rows[2].state, RowState::kDraft);
  EXPECT_EQ(rows[2].line, 3);
}

TEST(GpxImportTest, AStandardDestinationWithin200MetresGivesPlaceAndStreet) {
  // The track runs from 50.0 to 50.02 north. 0.0015° of latitude are about 167 m, 0.0025°
  // about 278 m.
  const std::string gpx = Gpx(Track({{5, 0, 50.0}}));
  const DestinationPoint koeln{1, GeoPoint{49998500, 7000000}, "Köln", "Lindenstraße 14"};
  const auto rows = Rows(gpx, {koeln, {2, GeoPoint{50022500, 7000000}, "Bonn", "Am Hof 1"}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields.startPlace, "Köln");
  EXPECT_EQ(rows[0].fields.startStreet, "Lindenstraße 14");
  EXPECT_EQ(rows[0].fields.destinationPlace, "");
  const auto near = Rows(gpx, {koeln, {2, GeoPoint{50021500, 7000000}, "Bonn", "Am Hof 1"}});
  EXPECT_EQ(near[0].fields.destinationPlace, "Bonn");
  EXPECT_EQ(near[0].fields.destinationStreet, "Am Hof 1");
}

TEST(GpxImportTest, FilesThatAreNotGpxOrAreDamaged) {
  EXPECT_EQ(ReadGpx("<html><body>Karte</body></html>").error, msg::kNotGpx);
  EXPECT_EQ(ReadGpx("Datum;Ziel\n05.03.2025;Bonn\n").error, msg::kNotGpx);
  EXPECT_EQ(ReadGpx("").error, msg::kNotGpx);
  const GpxFile damaged = ReadGpx(Gpx(Track({{3, 0, 50.0}})).substr(0, 300) + "<trk");
  EXPECT_EQ(damaged.error, msg::kGpxDamaged);
  EXPECT_GT(damaged.errorLine, 1);
}

}  // namespace
}  // namespace odolux

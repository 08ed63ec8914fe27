// The records of our own for drafts and destination coordinates read back field for field, and
// the file check knows them.
#include <gtest/gtest.h>

#include "data/CEntwurf.h"
#include "data/CZielKoordinaten.h"
#include "data/RecordFileCheck.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Stores one draft with every field set and one destination point in a fresh file. It reads both
// back by id and compares all their fields, then runs CheckRecordFile on the file by path and
// expects no problems and exactly one record of each of these types. Sync comes before the reads
// and ResetFile before the check.
TEST(DraftRecords, ADraftAndAPointReadBackWholeAndTheCheckKnowsThem) {
  test::TempDir dir;
  CVarBase file;
  file.SetFileName(dir.File("d.km2"));
  CEntwurf draft(file);
  draft.entryDate = {15, 12, 2026};
  draft.tripType = CFahrt::kHomeToWork;
  draft.typeKnown = true;
  draft.note = "Herr Groß";
  draft.startStreet = "Lindenstraße 14";
  draft.startPlace = "Köln";
  draft.destinationStreet = "Am Hof 1";
  draft.destinationPlace = "Bonn";
  draft.route = "A555";
  draft.purpose = "Büro";
  draft.distance = 275;
  draft.startOdometer = 120250;
  draft.driverId = 4;
  draft.startDate = {11, 12, 2026};
  // The start and end lie on different days, across midnight, so the dates and times are read as
  // separate fields.
  draft.startTime = {23, 50};
  draft.endDate = {12, 12, 2026};
  draft.endTime = {0, 21};
  draft.returnTrip = true;
  draft.origin = static_cast<int>(DraftOrigin::kGpx);
  draft.sourceLine = 12;
  draft.sourceName = "tour.gpx";
  draft.hasCoordinates = true;
  draft.startPoint = {50937500, 6960300};
  draft.endPoint = {-33856800, 151215300};
  draft.findingId = 31220;
  draft.findingArgument = "1,0;2,0";
  ASSERT_TRUE(draft.Append(true));
  CZielKoordinaten point(file);
  point.standardTripId = 9;
  point.point = {50737400, 7098200};
  ASSERT_TRUE(point.Append(true));
  file.Sync();

  CEntwurf readDraft(file);
  ASSERT_TRUE(readDraft.ReadById(draft.Id()));
  EXPECT_EQ(readDraft.Fields(), draft.Fields());
  CZielKoordinaten readPoint(file);
  ASSERT_TRUE(readPoint.ReadById(point.Id()));
  EXPECT_EQ(readPoint.Fields(), point.Fields());
  // The file is reset before the check, which reads it again by its path.
  file.ResetFile();
  const auto report = CheckRecordFile(dir.File("d.km2"));
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(report.records[RecordType::kDraft], 1);
  EXPECT_EQ(report.records[RecordType::kDestinationPoint], 1);
}

}  // namespace
}  // namespace odolux

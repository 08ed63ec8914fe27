// The record file under damage and at its limits: a damaged run length hides nothing behind it,
// ids never wrap, and reading another logbook never writes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CFahrt.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/Password.h"
#include "data/RecordFileMessages.h"
#include "data/RecordFiles.h"
#include "support/FailingFileSystem.h"
#include "support/FileBytes.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Five trips; the second one is long enough to take three blocks.
std::vector<std::uint32_t> WriteTrips(CVarBase& file) {
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 5; ++i) {
    CFahrt trip(file);
    trip.destinationPlace = "Ort " + std::to_string(i);
    if (i == 1) trip.note = std::string(600, 'n');
    trip.startOdometer = 1000 * i;
    trip.distance = 1000;
    EXPECT_TRUE(trip.Append(true));
    ids.push_back(trip.Id());
  }
  return ids;
}

std::vector<std::string> PlacesByReadNext(CVarBase& file) {
  std::vector<std::string> places;
  CFahrt trip(file);
  while (trip.ReadNext()) places.push_back(trip.destinationPlace);
  return places;
}

std::vector<std::string> PlacesByScan(CVarBase& file, ScanReport* report) {
  std::vector<std::string> places;
  file.ForEachRecord(
      [&](const RecordRun& run) {
        CFahrt trip(file);
        run.LoadInto(trip);
        places.push_back(trip.destinationPlace);
      },
      report);
  return places;
}

// One damaged run-length byte at the start of a record: that record is lost (and counted),
// every record behind it is still read, by a scan and by ReadNext alike.
TEST(RecordFileDamage, ADamagedRunLengthHidesNoRecordBehindIt) {
  struct Case {
    int record;  // whose first block is damaged
    std::uint8_t runLength;
  };
  const Case cases[] = {{0, 2}, {0, 200}, {0, 255}, {1, 0}, {1, 1}, {1, 2}, {1, 254}, {3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << c.record << " run length " << int(c.runLength));
    test::TempDir dir;
    CVarBase file;
    file.SetFileName(dir.File("a.km2"));
    WriteTrips(file);
    std::vector<std::string> expected = PlacesByReadNext(file);
    ASSERT_EQ(expected.size(), 5u);
    CFahrt victim(file);
    for (int i = 0; i <= c.record; ++i) ASSERT_TRUE(victim.ReadNext());
    std::uint32_t head = victim.FirstBlock();
    victim.EndIteration();
    auto bytes = ReadFileBytes(dir.File("a.km2"));
    bytes[head * 256 + 2] = c.runLength;
    WriteFileBytes(dir.File("a.km2"), bytes);
    expected.erase(expected.begin() + c.record);

    CVarBase reread;
    reread.SetFileName(dir.File("a.km2"));
    ScanReport report;
    EXPECT_EQ(PlacesByScan(reread, &report), expected);
    EXPECT_EQ(report.damagedBlocks, 1u);
    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(PlacesByReadNext(reread), expected);
  }
}

// The header's next id stops below the limit; at the limit an append fails with a message and
// leaves the file as it was, instead of wrapping to ids that are taken.
TEST(RecordFileIds, TheNextIdNeverWraps) {
  struct Case {
    std::uint32_t headerNext;
    int appendsThatSucceed;
  };
  const Case cases[] = {{0xFFFFFFFDu, 2}, {0xFFFFFFFEu, 1}, {0xFFFFFFFFu, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headerNext);
    test::TempDir dir;
    test::RecordingReporter reporter;
    CVarBase file;
    file.SetErrorReporter(&reporter);
    file.SetFileName(dir.File("a.km2"));
    CFahrt first(file);
    ASSERT_TRUE(first.Append(true));
    auto bytes = ReadFileBytes(dir.File("a.km2"));
    bytes[4] = c.headerNext & 0xFF;
    bytes[5] = (c.headerNext >> 8) & 0xFF;
    bytes[6] = (c.headerNext >> 16) & 0xFF;
    bytes[7] = c.headerNext >> 24;
    WriteFileBytes(dir.File("a.km2"), bytes);
    file.SetFileName(dir.File("a.km2"));

    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 3; ++i) {
      auto before = ReadFileBytes(dir.File("a.km2"));
      CFahrt trip(file);
      if (!trip.Append(true)) {
        EXPECT_EQ(ReadFileBytes(dir.File("a.km2")), before);
        break;
      }
      ids.push_back(trip.Id());
    }
    ASSERT_EQ(static_cast<int>(ids.size()), c.appendsThatSucceed);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], c.headerNext + i);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].first, msg::kNoFreeRecordId);
    EXPECT_EQ(test::Le32(ReadFileBytes(dir.File("a.km2")), 4), 0xFFFFFFFFu);
  }
}

// Looking up another logbook's password and reading its standard trips open it read-only and
// leave it byte for byte, even when it holds debris that the open logbook would clear.
TEST(RecordFileReading, ReadingAnotherLogbookLeavesItByteForByte) {
  test::TempDir dir;
  const std::string path = dir.File("other.km2");
  {
    CVarBase writer;
    writer.SetFileName(path);
    COptionItem password(writer);
    password.key = COptionItem::kPasswordKey;
    password.value = HashPassword("geheim");
    ASSERT_TRUE(password.Append(true));
    CStandardFahrt standard(writer);
    standard.destinationPlace = "Hamburg";
    ASSERT_TRUE(standard.Append(true));
  }
  // Debris of an interrupted write: an impossible frame not followed by its continuation.
  auto bytes = ReadFileBytes(path);
  std::vector<std::uint8_t> debris(256, 0x55);
  debris[0] = 2, debris[1] = 2, debris[2] = 3, debris[3] = 16;
  debris[4] = 0x15, debris[5] = 0xCD, debris[6] = 0x5B, debris[7] = 0x07;  // 123,456,789
  bytes.insert(bytes.begin() + 256, debris.begin(), debris.end());
  WriteFileBytes(path, bytes);

  test::FailingFileSystem fs;
  RecordFiles files(fs);
  EXPECT_TRUE(PasswordMatches(ReadPasswordOfFile(files, path), "GEHEIM"));
  files.DestinationImportFile.SetFileName(path);
  CExternStandardFahrt imported(files);
  ASSERT_TRUE(imported.ReadNext());
  EXPECT_EQ(imported.destinationPlace, "Hamburg");
  imported.EndIteration();
  EXPECT_EQ(fs.writes(), 0);
  EXPECT_GT(fs.readOnlyOpens, 0);
  EXPECT_EQ(ReadFileBytes(path), bytes);
  // A missing file is not created by looking at it.
  EXPECT_EQ(ReadPasswordOfFile(files, dir.File("missing.km2")), "");
  EXPECT_FALSE(fs.Exists(dir.File("missing.km2")));
  // The open logbook's instance still clears that debris.
  files.LogbookFile.SetFileName(path);
  COptionItem any(files.LogbookFile);
  while (any.ReadNext()) {
  }
  EXPECT_NE(ReadFileBytes(path), bytes);
}

}  // namespace
}  // namespace odolux

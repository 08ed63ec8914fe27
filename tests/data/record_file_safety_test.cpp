// The record file under damage and at its limits: a damaged run length hides nothing behind it,
// ids never wrap, and reading another logbook never writes to it.
#include <gtest/gtest.h>

#include <algorithm>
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

// Places in file order as a scan and as ReadNext deliver them, after setting one byte of the
// file; the scan's report goes to `report`.
struct DamagedRead {
  std::vector<std::string> byScan, byReadNext;
  ScanReport report;
};

DamagedRead ReadWithOneByte(const std::string& path, std::size_t at, std::uint8_t value) {
  auto bytes = ReadFileBytes(path);
  bytes.at(at) = value;
  WriteFileBytes(path, bytes);
  DamagedRead r;
  CVarBase file;
  file.SetFileName(path);
  r.byScan = PlacesByScan(file, &r.report);
  r.byReadNext = PlacesByReadNext(file);
  return r;
}

// Every frame byte of every block of a three-block run, set to values that disagree with the
// run: the record is passed over and counted as one damaged place, every other record is read,
// once, and ReadNext reads exactly what the scan reads.
TEST(RecordFileDamage, EveryFrameByteOfARunThatDisagreesIsCountedAndHidesNothing) {
  test::TempDir dir;
  const std::string path = dir.File("a.km2");
  std::vector<std::uint8_t> sound;
  std::uint32_t head = 0;
  {
    CVarBase file;
    file.SetFileName(path);
    WriteTrips(file);
    CFahrt victim(file);
    ASSERT_TRUE(victim.ReadNext());
    ASSERT_TRUE(victim.ReadNext());
    ASSERT_EQ(victim.BlockCount(), 3u);
    head = victim.FirstBlock();
    victim.EndIteration();
    sound = ReadFileBytes(path);
  }
  const std::vector<std::string> expected = {"Ort 0", "Ort 2", "Ort 3", "Ort 4"};
  int cases = 0;
  for (std::uint32_t block = 0; block < 3; ++block) {
    for (std::size_t byte = 0; byte < CVarBase::kFrameSize; ++byte) {
      const std::size_t at = (head + block) * CVarBase::kBlockSize + byte;
      for (std::uint8_t value : {0x00, 0x01, 0x02, 0x03, 0x10, 0x11, 0xFF}) {
        if (value == sound[at]) continue;
        SCOPED_TRACE(testing::Message()
                     << "block " << block << " byte " << byte << " value " << int(value));
        WriteFileBytes(path, sound);
        const DamagedRead r = ReadWithOneByte(path, at, value);
        EXPECT_EQ(r.byScan, expected);
        EXPECT_EQ(r.report.damagedBlocks, 1u);
        EXPECT_FALSE(r.report.Complete());
        EXPECT_EQ(r.byReadNext, expected);
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 100);
}

// A record of one block has no second frame to disagree with; what its frame alone or the ids
// of the file can tell is still caught. An id beyond the header's next id may be the header's
// damage as well as the record's: that record is read, and the damage told.
TEST(RecordFileDamage, AOneBlockRecordsImpossibleFrameIsCounted) {
  struct Case {
    const char* what;
    std::size_t byte;
    std::uint8_t value;
    bool stillRead;
  };
  // Record 3 (id 4) takes one block; record 0 has id 1.
  const Case cases[] = {
      {"used flag lost", 0, 0x00, false},
      {"used flag 2", 0, 0x02, false},
      {"index 1 of a run of 1", 1, 0x01, false},
      {"run length 0", 2, 0x00, false},
      {"type 0", 3, 0x00, false},
      {"type 1, no record's", 3, 0x01, false},
      {"type 19, no record's", 3, 0x13, false},
      {"id 0", 4, 0x00, false},
      {"id of record 0 again", 4, 0x01, false},
      {"id never handed out", 7, 0x40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string path = dir.File("a.km2");
    std::uint32_t head = 0;
    {
      CVarBase file;
      file.SetFileName(path);
      WriteTrips(file);
      CFahrt victim(file);
      for (int i = 0; i < 4; ++i) ASSERT_TRUE(victim.ReadNext());
      ASSERT_EQ(victim.BlockCount(), 1u);
      ASSERT_EQ(victim.Id(), 4u);
      head = victim.FirstBlock();
      victim.EndIteration();
    }
    const DamagedRead r = ReadWithOneByte(path, head * CVarBase::kBlockSize + c.byte, c.value);
    std::vector<std::string> expected = {"Ort 0", "Ort 1", "Ort 2", "Ort 3", "Ort 4"};
    if (!c.stillRead) expected.erase(expected.begin() + 3);
    EXPECT_EQ(r.byScan, expected);
    EXPECT_EQ(r.report.damagedBlocks, 1u);
    EXPECT_EQ(r.byReadNext, expected);
  }
}

// Debris and damaged blocks never decide the next id: the header's next id is handed out, and
// an append succeeds even when debris carries the largest possible owner. Only when a record
// already has the header's next id (a damaged header) does the id go past the ids in use.
TEST(RecordFileIds, DebrisNeverDecidesTheNextId) {
  struct Case {
    const char* what;
    std::uint8_t used, index, runLength;
    std::uint32_t owner;
  };
  const Case cases[] = {
      {"debris with the largest owner", 2, 2, 3, 0xFFFFFFFFu},
      {"debris with a large owner", 2, 2, 3, 123456789u},
      {"an orphaned run middle", 1, 1, 3, 0xFFFFFFFEu},
      {"a run start that is not intact", 1, 0, 3, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string path = dir.File("a.km2");
    {
      CVarBase file;
      file.SetFileName(path);
      WriteTrips(file);  // ids 1 to 5
    }
    auto bytes = ReadFileBytes(path);
    std::vector<std::uint8_t> debris(256, 0x55);
    debris[0] = c.used, debris[1] = c.index, debris[2] = c.runLength, debris[3] = 16;
    for (int k = 0; k < 4; ++k) debris[4 + k] = (c.owner >> (8 * k)) & 0xFF;
    bytes.insert(bytes.begin() + 2 * 256, debris.begin(), debris.end());
    WriteFileBytes(path, bytes);

    CVarBase file;
    file.SetFileName(path);
    CFahrt trip(file);
    ASSERT_TRUE(trip.Append(true));
    EXPECT_EQ(trip.Id(), 6u);
    EXPECT_EQ(test::Le32(ReadFileBytes(path), 4), 7u);
  }
  // A header that lags behind the records: the next id goes past the largest one in use.
  test::TempDir dir;
  const std::string path = dir.File("a.km2");
  CVarBase file;
  file.SetFileName(path);
  WriteTrips(file);
  auto bytes = ReadFileBytes(path);
  bytes[4] = 2;  // next id 2, which record 1 has
  WriteFileBytes(path, bytes);
  file.SetFileName(path);
  CFahrt trip(file);
  ASSERT_TRUE(trip.Append(true));
  EXPECT_EQ(trip.Id(), 6u);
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

// Watches which byte ranges each handle holds locked while it writes.
class LockWatchingFileSystem : public test::FailingFileSystem {
 public:
  LockResult TryLock(Handle h, std::uint64_t o, std::uint64_t l) override {
    const LockResult r = FailingFileSystem::TryLock(h, o, l);
    if (r == LockResult::Locked) held.push_back({h, o, l});
    return r;
  }
  bool Unlock(Handle h, std::uint64_t o, std::uint64_t l) override {
    for (auto it = held.begin(); it != held.end(); ++it) {
      if (it->h == h && it->o == o && it->l == l) {
        held.erase(it);
        break;
      }
    }
    return FailingFileSystem::Unlock(h, o, l);
  }
  bool WriteAt(Handle h, std::uint64_t o, const void* b, std::size_t l) override {
    // Every written block past the header lies in a range its writer holds locked.
    for (std::uint64_t at = std::max<std::uint64_t>(o, CVarBase::kBlockSize); at < o + l;
         at += CVarBase::kBlockSize) {
      bool covered = false;
      for (const Range& r : held) covered |= r.h == h && r.o <= at && at < r.o + r.l;
      if (!covered) ++unlockedBlockWrites;
    }
    return FailingFileSystem::WriteAt(h, o, b, l);
  }
  struct Range {
    Handle h;
    std::uint64_t o, l;
  };
  std::vector<Range> held;
  int unlockedBlockWrites = 0;
};

// Readers of other program copies lock only the blocks they read: an append must hold the
// blocks it writes, not only the header, or a reader could see half a record.
TEST(RecordFileLocks, AnAppendHoldsTheBlocksItWrites) {
  test::TempDir dir;
  LockWatchingFileSystem fs;
  CVarBase file(fs);
  file.SetFileName(dir.File("a.km2"));
  const std::vector<std::uint32_t> ids = WriteTrips(file);  // one of three blocks
  ASSERT_EQ(ids.size(), 5u);
  CFahrt changed(file);
  ASSERT_TRUE(changed.ReadById(ids[2]));
  changed.note = std::string(900, 'x');  // grows: moves to a new run
  ASSERT_TRUE(changed.Update());
  EXPECT_EQ(fs.unlockedBlockWrites, 0);
}

}  // namespace
}  // namespace odolux

#include <gtest/gtest.h>

#include <chrono>

#include "data/CFahrt.h"
#include "data/COptionItem.h"
#include "data/CVarBase.h"
#include "data/RecordStream.h"
#include "support/FailingFileSystem.h"
#include "support/FileBytes.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using test::Le32;
using test::ReadFileBytes;

// An option record whose image is exactly `imageSize` bytes (key, then text and its zero).
COptionItem OptionOfSize(CVarBase& file, std::size_t imageSize, int key = 5) {
  COptionItem item(file);
  item.key = key;
  item.value.assign(imageSize - 5, '#');
  return item;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { file.SetFileName(dir.File("log.km2")); }
  std::vector<std::uint8_t> Bytes() { return ReadFileBytes(dir.File("log.km2")); }

  test::TempDir dir;
  CVarBase file;
};

TEST_F(RecordFileTest, FirstRecordCreatesTheHeaderAndTakesIdOneAtBlockOne) {
  COptionItem item = OptionOfSize(file, 20);
  ASSERT_TRUE(item.Append(true));
  EXPECT_EQ(item.Id(), 1u);
  EXPECT_EQ(item.FirstBlock(), 1u);
  auto b = Bytes();
  ASSERT_EQ(b.size(), 512u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(Le32(b, 4), 2u);  // next id
  for (std::size_t i = 8; i < 256; ++i) ASSERT_EQ(b[i], 0) << i;
  // The record's frame: used, index 0, run 1, type 12, owner 1.
  EXPECT_EQ(b[256], 1);
  EXPECT_EQ(b[257], 0);
  EXPECT_EQ(b[258], 1);
  EXPECT_EQ(b[259], 12);
  EXPECT_EQ(Le32(b, 260), 1u);
  EXPECT_EQ(Le32(b, 264), 5u);  // the key starts the payload
}

TEST_F(RecordFileTest, RunLengthFollowsTheImageSize) {
  struct Case {
    std::size_t image;
    std::uint32_t blocks;
  } cases[] = {{248, 1}, {249, 2}, {496, 2}, {497, 3}, {RecordStream::kMaxImage, 241}};
  for (const auto& c : cases) {
    COptionItem item = OptionOfSize(file, c.image);
    ASSERT_TRUE(item.Append(true)) << c.image;
    EXPECT_EQ(item.BlockCount(), c.blocks) << c.image;
    COptionItem back(file);
    ASSERT_TRUE(back.ReadById(item.Id()));
    EXPECT_EQ(back.value, item.value);
    auto b = Bytes();
    std::size_t first = item.FirstBlock() * 256u;
    for (std::uint32_t k = 0; k < c.blocks; ++k) {
      EXPECT_EQ(b[first + k * 256 + 1], k);
      EXPECT_EQ(b[first + k * 256 + 2], c.blocks);
    }
  }
}

TEST_F(RecordFileTest, AnImageTooLargeToReadBackIsRefusedAndNothingIsWritten) {
  COptionItem ok = OptionOfSize(file, 20);
  ASSERT_TRUE(ok.Append(true));
  auto before = Bytes();
  COptionItem tooBig = OptionOfSize(file, RecordStream::kMaxImage + 1);
  EXPECT_FALSE(tooBig.Append(true));
  // The header may have handed out an id, but no block was added or changed.
  auto after = Bytes();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin() + 256, before.end(), after.begin() + 256));
  // Growing a stored record past the limit is refused the same way, the old image stays.
  ok.value.assign(RecordStream::kMaxImage, 'x');
  EXPECT_FALSE(ok.Update());
  COptionItem back(file);
  ASSERT_TRUE(back.ReadById(ok.Id()));
  EXPECT_EQ(back.value.size(), 15u);
}

TEST_F(RecordFileTest, DeletedBlocksAreZeroAndReusedOnlyBeforeTheScanMargin) {
  std::vector<COptionItem> items;
  for (int i = 0; i < 6; ++i) {
    items.push_back(OptionOfSize(file, 20));
    ASSERT_TRUE(items.back().Append(true));
  }
  // Blocks 1..6 hold ids 1..6. Delete the record in block 2.
  items[1].SetUsed(false);
  ASSERT_TRUE(items[1].Update());
  auto b = Bytes();
  for (std::size_t i = 2 * 256; i < 3 * 256; ++i) ASSERT_EQ(b[i], 0);
  COptionItem reused = OptionOfSize(file, 20);
  ASSERT_TRUE(reused.Append(true));
  EXPECT_EQ(reused.FirstBlock(), 2u);

  // A free block right before the last one is not reused (i + n must stay below the count).
  items[5].SetUsed(false);  // block 6 of 7 blocks (0..6) is the last: delete 5 instead
  items[4].SetUsed(false);
  ASSERT_TRUE(items[4].Update());  // block 5 free; 5 + 1 < 7 -> reusable
  COptionItem again = OptionOfSize(file, 20);
  ASSERT_TRUE(again.Append(true));
  EXPECT_EQ(again.FirstBlock(), 5u);
  ASSERT_TRUE(items[5].Update());  // block 6 free; 6 + 1 == 7 -> appended at the end
  COptionItem last = OptionOfSize(file, 20);
  ASSERT_TRUE(last.Append(true));
  EXPECT_EQ(last.FirstBlock(), 7u);
}

TEST_F(RecordFileTest, FreeRunsAreFoundPastSingleFreeBlocksAndTakenInOrder) {
  std::vector<COptionItem> r;
  for (int size : {20, 20, 600, 20, 20, 20}) {
    r.push_back(OptionOfSize(file, size));
    ASSERT_TRUE(r.back().Append(true));
  }
  ASSERT_EQ(r[2].FirstBlock(), 3u);  // blocks 3..5
  r[0].SetUsed(false);
  ASSERT_TRUE(r[0].Update());  // block 1 free
  COptionItem x = OptionOfSize(file, 300);
  ASSERT_TRUE(x.Append(true));
  EXPECT_EQ(x.FirstBlock(), 9u);  // two blocks do not fit into block 1
  r[2].SetUsed(false);
  ASSERT_TRUE(r[2].Update());  // blocks 3..5 free
  COptionItem y = OptionOfSize(file, 300);
  ASSERT_TRUE(y.Append(true));
  EXPECT_EQ(y.FirstBlock(), 3u);
  std::vector<std::uint32_t> firsts;
  for (int i = 0; i < 3; ++i) {
    COptionItem small = OptionOfSize(file, 20);
    ASSERT_TRUE(small.Append(true));
    firsts.push_back(small.FirstBlock());
  }
  EXPECT_EQ(firsts, (std::vector<std::uint32_t>{1, 5, 11}));
}

TEST_F(RecordFileTest, AGrowingRecordKeepsItsIdMovesAndFreesItsOldRun) {
  COptionItem a = OptionOfSize(file, 20);
  COptionItem b = OptionOfSize(file, 20);
  ASSERT_TRUE(a.Append(true));
  ASSERT_TRUE(b.Append(true));
  a.value.assign(600, 'g');
  ASSERT_TRUE(a.Update());
  EXPECT_EQ(a.Id(), 1u);
  EXPECT_EQ(a.BlockCount(), 3u);
  EXPECT_EQ(a.FirstBlock(), 3u);
  auto bytes = Bytes();
  for (std::size_t i = 256; i < 512; ++i) ASSERT_EQ(bytes[i], 0);
  COptionItem back(file);
  ASSERT_TRUE(back.ReadById(1));
  EXPECT_EQ(back.value, a.value);
  // Shrinking rewrites in place and zeroes the tail of the run.
  a.value = "kurz";
  ASSERT_TRUE(a.Update());
  EXPECT_EQ(a.FirstBlock(), 3u);
  EXPECT_EQ(a.BlockCount(), 1u);
  bytes = Bytes();
  for (std::size_t i = 4 * 256; i < 6 * 256; ++i) ASSERT_EQ(bytes[i], 0);
}

TEST_F(RecordFileTest, ReadByIdFindsOnlyTheRecordsOwnType) {
  COptionItem option = OptionOfSize(file, 20);
  ASSERT_TRUE(option.Append(true));
  CFahrt trip(file);
  EXPECT_FALSE(trip.ReadById(option.Id()));
  EXPECT_FALSE(trip.ReadById(999));
  COptionItem again(file);
  EXPECT_TRUE(again.ReadById(option.Id()));
}

TEST_F(RecordFileTest, IterationVisitsEveryRecordOfOneTypeInFileOrder) {
  for (int i = 0; i < 2500; ++i) {  // more than two windows of blocks
    if (i % 3 == 0) {
      CFahrt t(file);
      t.distance = i;
      ASSERT_TRUE(t.Append(true));
    } else {
      COptionItem o = OptionOfSize(file, i % 2 ? 20 : 300, i);
      ASSERT_TRUE(o.Append(true));
    }
  }
  CFahrt t(file);
  int count = 0, last = -1;
  while (t.ReadNext()) {
    EXPECT_GT(t.distance, last);
    last = t.distance;
    ++count;
  }
  EXPECT_EQ(count, 834);
  EXPECT_FALSE(file.IsOpen());  // the iteration released the file
  EXPECT_TRUE(t.ReadNext());    // and the next call starts over
  t.EndIteration();
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(RecordFileTest, DebrisBlockWithoutContinuationIsClearedDuringIteration) {
  for (int i = 0; i < 3; ++i) {
    COptionItem o = OptionOfSize(file, 20);
    ASSERT_TRUE(o.Append(true));
  }
  auto b = Bytes();
  // Block 2: used byte 2, owner 123,456,789, run length 3, index 2; block 3 does not continue it.
  b[512] = 2;
  b[513] = 2;
  b[514] = 3;
  b[515] = 16;
  b[516] = 0x15;
  b[517] = 0xCD;
  b[518] = 0x5B;
  b[519] = 0x07;
  test::WriteFileBytes(dir.File("log.km2"), b);
  CFahrt trip(file);  // any record type triggers the repair
  EXPECT_FALSE(trip.ReadNext());
  b = Bytes();
  for (std::size_t i = 512; i < 768; ++i) ASSERT_EQ(b[i], 0) << i;
  COptionItem o(file);
  int n = 0;
  while (o.ReadNext()) ++n;
  EXPECT_EQ(n, 2);
}

TEST_F(RecordFileTest, StaleIndexOfAnotherInstanceIsDetectedAndRepaired) {
  CVarBase other;
  other.SetFileName(dir.File("log.km2"));
  std::vector<COptionItem> mine;
  for (int i = 0; i < 4; ++i) {
    mine.push_back(OptionOfSize(file, 20, 100 + i));
    ASSERT_TRUE(mine.back().Append(true));
  }
  COptionItem seen(other);
  ASSERT_TRUE(seen.ReadById(2));  // the other instance builds its index now

  // This instance deletes id 2 and stores a new option into its block.
  mine[1].SetUsed(false);
  ASSERT_TRUE(mine[1].Update());
  COptionItem newcomer = OptionOfSize(file, 20, 200);
  ASSERT_TRUE(newcomer.Append(true));
  ASSERT_EQ(newcomer.FirstBlock(), 2u);

  // The other instance must not take the newcomer for id 2 ...
  COptionItem lookup(other);
  EXPECT_FALSE(lookup.ReadById(2));
  // ... finds the newcomer by its own id ...
  ASSERT_TRUE(lookup.ReadById(newcomer.Id()));
  EXPECT_EQ(lookup.key, 200);
  // ... and its stale copy of id 2 cannot overwrite the newcomer's blocks.
  seen.value = "stale";
  EXPECT_FALSE(seen.Update());
  COptionItem check(file);
  ASSERT_TRUE(check.ReadById(newcomer.Id()));
  EXPECT_EQ(check.key, 200);
}

TEST_F(RecordFileTest, AppendOfAnotherInstanceNeverLandsOnBlocksTakenMeanwhile) {
  CVarBase other;
  other.SetFileName(dir.File("log.km2"));
  std::vector<COptionItem> mine;
  for (int i = 0; i < 5; ++i) {
    mine.push_back(OptionOfSize(file, 20));
    ASSERT_TRUE(mine.back().Append(true));
  }
  mine[1].SetUsed(false);
  ASSERT_TRUE(mine[1].Update());
  ASSERT_TRUE(other.BuildIndex());  // the other instance sees block 2 free
  COptionItem taken = OptionOfSize(file, 20, 77);
  ASSERT_TRUE(taken.Append(true));
  ASSERT_EQ(taken.FirstBlock(), 2u);
  COptionItem theirs = OptionOfSize(other, 20, 88);
  ASSERT_TRUE(theirs.Append(true));
  EXPECT_NE(theirs.FirstBlock(), 2u);
  COptionItem check(file);
  ASSERT_TRUE(check.ReadById(taken.Id()));
  EXPECT_EQ(check.key, 77);
}

TEST_F(RecordFileTest, FileErrorsAreReportedWithTheSystemTextAndThePath) {
  test::FailingFileSystem fs;
  test::RecordingReporter reporter;
  CVarBase failing(fs);
  failing.SetFileName(dir.File("log.km2"));
  failing.SetErrorReporter(&reporter);
  COptionItem item = OptionOfSize(failing, 20);
  ASSERT_TRUE(item.Append(true));

  fs.Fail(test::FailingFileSystem::Call::WriteAt);
  item.value = "neu";
  EXPECT_FALSE(item.Update());
  EXPECT_FALSE(failing.IndexValid());
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].first, "simulated failure");
  EXPECT_EQ(reporter.reports[0].second, dir.File("log.km2"));
  EXPECT_FALSE(failing.IsOpen());

  fs.Heal();
  fs.Fail(test::FailingFileSystem::Call::Open);
  COptionItem back(failing);
  EXPECT_FALSE(back.ReadById(item.Id()));
  EXPECT_FALSE(back.ReadNext());
  EXPECT_GE(reporter.reports.size(), 2u);

  fs.Heal();
  ASSERT_TRUE(back.ReadById(item.Id()));
  EXPECT_EQ(back.value, std::string(15, '#'));  // the failed update changed nothing
}

TEST_F(RecordFileTest, ALockHeldElsewhereFailsSilentlyAfterFiveSeconds) {
  COptionItem item = OptionOfSize(file, 20);
  ASSERT_TRUE(item.Append(true));
  auto& fs = platform::SystemRecordFileSystem();
  auto h = fs.Open(dir.File("log.km2"));
  ASSERT_EQ(fs.TryLock(h, 256, 256), platform::RecordFileSystem::LockResult::Locked);
  test::RecordingReporter reporter;
  file.SetErrorReporter(&reporter);
  auto start = std::chrono::steady_clock::now();
  item.value = "x";
  EXPECT_FALSE(item.Update());
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(4500));
  EXPECT_TRUE(reporter.reports.empty());
  fs.Close(h);
  EXPECT_TRUE(item.Update());
}

}  // namespace
}  // namespace odolux

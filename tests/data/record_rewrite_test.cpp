// Rewriting many records at once must leave the file exactly as rewriting them one by one in
// file order would, while reading and writing neighbouring records together.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/CFahrt.h"
#include "data/COptionItem.h"
#include "data/CVarBase.h"
#include "data/RecordRewrite.h"
#include "support/FailingFileSystem.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using test::ReadFileBytes;

// Option records with keys 1..count: most one block, every seventh two blocks, every fifth
// followed by a trip, and after the twelfth a large option far beyond the read-over gap.
// Returns the option ids in key order.
std::vector<std::uint32_t> BuildLogbook(CVarBase& file, int count) {
  std::vector<std::uint32_t> ids;
  for (int key = 1; key <= count; ++key) {
    COptionItem option(file);
    option.key = key;
    option.value.assign(key % 7 == 0 ? 300 : 20, static_cast<char>('a' + key % 26));
    EXPECT_TRUE(option.Append(true));
    ids.push_back(option.Id());
    if (key % 5 == 0) {
      CFahrt trip(file);
      trip.distance = key;
      EXPECT_TRUE(trip.Append(true));
    }
    if (key == 12) {
      COptionItem big(file);
      big.key = 1000;
      big.value.assign(CVarBase::kPayload * (CVarBase::kRewriteGapBlocks + 4), 'z');
      EXPECT_TRUE(big.Append(true));
    }
  }
  return ids;
}

// Same size, shrunk, grown, freed or left alone, chosen by the key.
bool MixedChange(COptionItem& option) {
  switch (option.key % 5) {
    case 0:
      option.value[0] = '!';
      return true;
    case 1:
      option.value = "k";
      return true;
    case 2:
      option.value.assign(600, 'g');
      return true;
    case 3:
      option.SetUsed(false);
      return true;
    default:
      return false;
  }
}

bool SameSizeChange(COptionItem& option) {
  option.value[0] = '!';
  return true;
}

struct RewriteCase {
  const char* name;
  int records;
  std::function<bool(COptionItem&)> change;
  // Which option ids (in key order) are asked for; extra ids are added as they stand.
  std::function<bool(int)> chosen;
  std::vector<std::uint32_t> extraIds;
};

TEST(RecordRewrite, LeavesTheFileAsRewritingOneByOneInFileOrderWould) {
  const std::vector<RewriteCase> cases = {
      {"every record, same size", 40, SameSizeChange, [](int) { return true; }, {}},
      {"every record, mixed", 40, MixedChange, [](int) { return true; }, {}},
      {"every third, unknown and trip ids",
       40,
       MixedChange,
       [](int k) { return k % 3 == 0; },
       {9999, 6}},
      {"ids given twice and out of order",
       30,
       MixedChange,
       [](int k) { return k % 2 == 0; },
       {4, 2, 30}},
      {"more than one window", 1100, MixedChange, [](int) { return true; }, {}},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    CVarBase batch, single;
    batch.SetFileName(dir.File("batch.km2"));
    single.SetFileName(dir.File("single.km2"));
    std::vector<std::uint32_t> all = BuildLogbook(batch, c.records);
    BuildLogbook(single, c.records);
    ASSERT_EQ(ReadFileBytes(dir.File("batch.km2")), ReadFileBytes(dir.File("single.km2")));

    std::vector<std::uint32_t> ids;
    for (int k = 1; k <= c.records; ++k) {
      if (c.chosen(k)) ids.push_back(all[static_cast<std::size_t>(k - 1)]);
    }
    std::reverse(ids.begin(), ids.end());  // the order asked in does not matter
    ids.insert(ids.end(), c.extraIds.begin(), c.extraIds.end());

    std::vector<std::uint32_t> stored;
    EXPECT_TRUE(RewriteRecords<COptionItem>(batch, ids, c.change, &stored));

    // One by one, in the order of the records in the file.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // first block, id
    for (std::uint32_t id : ids) {
      COptionItem option(single);
      if (option.ReadById(id)) placed.emplace_back(option.FirstBlock(), id);
    }
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    std::vector<std::uint32_t> expectedStored;
    for (const auto& [first, id] : placed) {
      COptionItem option(single);
      ASSERT_TRUE(option.ReadById(id));
      if (!c.change(option)) continue;
      ASSERT_TRUE(option.Update());
      expectedStored.push_back(id);
    }

    EXPECT_EQ(ReadFileBytes(dir.File("batch.km2")), ReadFileBytes(dir.File("single.km2")));
    std::sort(stored.begin(), stored.end());
    std::sort(expectedStored.begin(), expectedStored.end());
    EXPECT_EQ(stored, expectedStored);
    // The batch kept its index right: every record is found where it now is.
    for (std::uint32_t id : all) {
      COptionItem a(batch), b(single);
      bool found = b.ReadById(id);
      ASSERT_EQ(a.ReadById(id), found) << id;
      if (found) {
        EXPECT_EQ(a.value, b.value) << id;
      }
    }
  }
}

TEST(RecordRewrite, NeighbouringRecordsAreWrittenTogether) {
  test::TempDir dir;
  test::FailingFileSystem fs;
  CVarBase file(fs);
  file.SetFileName(dir.File("log.km2"));
  std::vector<std::uint32_t> ids = BuildLogbook(file, 12);  // no gap wider than the limit
  int before = fs.writes();
  ASSERT_TRUE(RewriteRecords<COptionItem>(file, ids, SameSizeChange));
  EXPECT_EQ(fs.writes() - before, 1);
}

TEST(RecordRewrite, AStaleIndexNeverRewritesTheRecordThatMovedIn) {
  test::TempDir dir;
  CVarBase mine, other;
  mine.SetFileName(dir.File("log.km2"));
  other.SetFileName(dir.File("log.km2"));
  std::vector<std::uint32_t> ids = BuildLogbook(mine, 4);
  ASSERT_TRUE(other.BuildIndex());
  // This instance frees the second option and stores a newcomer into its block.
  COptionItem second(mine);
  ASSERT_TRUE(second.ReadById(ids[1]));
  second.SetUsed(false);
  ASSERT_TRUE(second.Update());
  COptionItem newcomer(mine);
  newcomer.key = 77;
  newcomer.value = "neu";
  ASSERT_TRUE(newcomer.Append(true));
  ASSERT_EQ(newcomer.FirstBlock(), second.FirstBlock());

  std::vector<std::uint32_t> stored;
  EXPECT_TRUE(RewriteRecords<COptionItem>(other, {ids[1], ids[2]}, SameSizeChange, &stored));
  EXPECT_EQ(stored, std::vector<std::uint32_t>{ids[2]});
  COptionItem check(mine);
  ASSERT_TRUE(check.ReadById(newcomer.Id()));
  EXPECT_EQ(check.value, "neu");
  ASSERT_TRUE(check.ReadById(ids[2]));
  EXPECT_EQ(check.value[0], '!');
}

TEST(RecordRewrite, AFailedWriteStoresNothingAndReportsIt) {
  test::TempDir dir;
  test::FailingFileSystem fs;
  CVarBase file(fs);
  file.SetFileName(dir.File("log.km2"));
  std::vector<std::uint32_t> ids = BuildLogbook(file, 12);
  auto bytes = ReadFileBytes(dir.File("log.km2"));
  fs.Fail(test::FailingFileSystem::Call::WriteAt);
  std::vector<std::uint32_t> stored;
  EXPECT_FALSE(RewriteRecords<COptionItem>(file, ids, SameSizeChange, &stored));
  EXPECT_TRUE(stored.empty());
  EXPECT_GT(file.FailedWrites(), 0u);
  EXPECT_EQ(ReadFileBytes(dir.File("log.km2")), bytes);
}

}  // namespace
}  // namespace odolux

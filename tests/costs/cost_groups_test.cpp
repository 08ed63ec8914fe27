// The group cache, the fuel group lookup and the commands of the group dialog.
#include <gtest/gtest.h>

#include "common/StringTable.h"
#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "costs/GroupCommands.h"
#include "data/CGruppen.h"
#include "data/RecordFiles.h"
#include "data/StandardGroups.h"
#include "support/FileBytes.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using odolux::IDCANCEL;
using odolux::IDOK;

// Each test gets a new logbook in a temporary directory holding the standard groups plus "Maut"
// and "Vignette", stored after them. The cache loads last, so it sees all 13 groups.
class CostGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.File("log.km2");
    files.LogbookFile.SetFileName(path);
    CreateStandardGroups(files.LogbookFile, 1900, texts);
    own1 = StoreGroup("Maut");
    own2 = StoreGroup("Vignette");
    cache.Load(files.LogbookFile);
  }

  // StoreGroup appends straight to the file and bypasses the cache. A group stored after SetUp is
  // seen only after Rebuild or Load.
  std::uint32_t StoreGroup(const std::string& name) {
    CGruppen g(files.LogbookFile);
    g.name = name;
    g.Append(true);
    return g.Id();
  }

  // Returns 0 when no cached group has the standard index, the same id Get answers for unknown
  // groups.
  std::uint32_t IdOfStandard(int index) const {
    for (const auto& item : cache.Items()) {
      if (item.standardIndex == index) return item.id;
    }
    return 0;
  }

  test::TempDir dir;
  std::string path;
  RecordFiles files;
  const TextSource& texts = StringTable::German();
  CGruppenCache cache;
  test::MessageFixture m;
  // The commands share the fixture's logbook and cache, so each change made through them shows in
  // cache at once. m.service scripts message answers and the group dialog.
  CostGroupCommands commands{files.LogbookFile, cache, m.context, m.service};
  std::uint32_t own1 = 0, own2 = 0;
};

// 13 is 11 standard groups plus the two own ones. Get answers an unknown id, and id 0, with an
// empty entry whose id is 0 and whose symbol and standard index are -1.
TEST_F(CostGroupsTest, CacheKeepsFileOrderAndAnswersUnknownIdsWithAnEmptyEntry) {
  ASSERT_EQ(cache.Count(), 13);
  EXPECT_EQ(cache.Items()[0].name, "Tanken");
  EXPECT_TRUE(cache.Items()[0].fuelGroup);
  EXPECT_EQ(cache.Items()[10].name, "Abschreibung");
  EXPECT_EQ(cache.Items()[12].name, "Vignette");
  EXPECT_EQ(cache.Get(own1).name, "Maut");

  const CGruppenItem& none = cache.Get(99999);
  EXPECT_EQ(none.id, 0u);
  EXPECT_TRUE(none.name.empty());
  EXPECT_EQ(none.symbol, -1);
  EXPECT_EQ(none.standardIndex, -1);
  EXPECT_FALSE(none.fixedCosts);
  EXPECT_EQ(cache.Get(0).id, 0u);
}

// FuelGroupId prefers standard index 0 whatever its name, so renaming keeps it. Without that index
// the match is exact and case-sensitive, so "tanken" is passed over and the first "Tanken" wins
// over the second. An empty cache gives 0.
TEST_F(CostGroupsTest, FuelGroupIsFoundByStandardIndexThenByName) {
  const std::uint32_t fuel = IdOfStandard(0);
  ASSERT_NE(fuel, 0u);
  EXPECT_EQ(cache.FuelGroupId(texts), fuel);

  // Renamed, it stays the fuel group.
  m.service.editGroup = [](CGruppen& g) {
    g.name = "Sprit";
    return true;
  };
  ASSERT_TRUE(commands.Edit(fuel));
  EXPECT_EQ(cache.FuelGroupId(texts), fuel);
  EXPECT_EQ(cache.Get(fuel).name, "Sprit");

  // Without a standard group 0, the first group named exactly "Tanken".
  CGruppenCache other;
  RecordFiles otherFiles;
  otherFiles.LogbookFile.SetFileName(dir.File("other.km2"));
  for (const char* name : {"tanken", "Tanken", "Tanken"}) {
    CGruppen g(otherFiles.LogbookFile);
    g.name = name;
    g.Append(true);
  }
  other.Load(otherFiles.LogbookFile);
  EXPECT_EQ(other.FuelGroupId(texts), other.Items()[1].id);
  other.Clear();
  EXPECT_EQ(other.FuelGroupId(texts), 0u);
}

// One confirmation with IDOK deletes both own groups. The standard group stays and a second
// message says so, which leaves 13 - 2 = 11 groups in both the cache and the file.
TEST_F(CostGroupsTest, DeletingKeepsStandardGroupsAndSaysSo) {
  const std::uint32_t fines = IdOfStandard(5);  // "Strafzettel"
  m.service.answers = {IDOK};
  EXPECT_TRUE(commands.Delete({fines, own1, own2}));
  EXPECT_EQ(m.service.ShownIds(),
            (std::vector<int>{msg::kAskDeleteGroups, msg::kStandardGroupsKept}));
  EXPECT_EQ(m.service.ShownStyles()[0], MessageStyle::kConfirmCancelDefault);
  EXPECT_EQ(cache.Count(), 11);
  EXPECT_EQ(cache.Get(fines).name, "Strafzettel");
  EXPECT_EQ(cache.IndexOf(own1), -1);

  // Reloaded from the file: gone for good.
  CGruppenCache fresh;
  fresh.Load(files.LogbookFile);
  EXPECT_EQ(fresh.Count(), 11);

  // Only user groups: no word about standard groups.
  const std::uint32_t own3 = StoreGroup("Zubehör");
  cache.Rebuild();
  test::MessageFixture quiet;
  CostGroupCommands again{files.LogbookFile, cache, quiet.context, quiet.service};
  EXPECT_TRUE(again.Delete({own3}));
  EXPECT_EQ(quiet.service.ShownIds(), (std::vector<int>{msg::kAskDeleteGroups}));
}

// Cancelling each command changes nothing. Delete asks through a message, while New and Edit open
// the group dialog, hence two dialogs.
TEST_F(CostGroupsTest, CancelLeavesTheFileByteForByte) {
  const auto before = test::ReadFileBytes(path);
  m.service.answers = {IDCANCEL};
  EXPECT_FALSE(commands.Delete({own1, own2}));
  EXPECT_EQ(commands.New(), 0u);  // dialog cancelled
  EXPECT_FALSE(commands.Edit(own1));
  EXPECT_EQ(m.service.groupDialogs, 2);
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(cache.Count(), 13);
}

// New opens the dialog on an empty group with standard index -1. It stores what the dialog returns
// and appends the new group at the end of the cache.
TEST_F(CostGroupsTest, NewGroupIsStoredAndCached) {
  m.service.editGroup = [](CGruppen& g) {
    EXPECT_TRUE(g.name.empty());
    EXPECT_EQ(g.standardIndex, -1);
    g.name = "Garage";
    g.vatRate = 700;
    g.fixedCosts = true;
    return true;
  };
  std::uint32_t id = commands.New();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(cache.Items().back().id, id);
  CGruppen stored(files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(id));
  EXPECT_EQ(stored.name, "Garage");
  EXPECT_EQ(stored.vatRate, 700);
  EXPECT_TRUE(stored.fixedCosts);
  EXPECT_EQ(stored.standardIndex, -1);
  EXPECT_FALSE(GroupNameAcceptable(""));
  EXPECT_TRUE(GroupNameAcceptable("G"));
}

}  // namespace
}  // namespace odolux

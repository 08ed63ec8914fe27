// The title and job name of a statistics chart sent to the printer, for each tab with and
// without its filter.
#include "costs/StatisticsPrintTitle.h"

#include <gtest/gtest.h>

#include "common/StringTable.h"

namespace odolux {
namespace {

TEST(StatisticsPrintTitle, EachTabNamesWhatItShowsAndTheLogbook) {
  const TextSource& de = StringTable::German();
  auto choice = [](int tab, std::uint32_t group, std::string groupName, std::string driver) {
    StatisticsPrintChoice c;
    c.tab = tab;
    c.groupId = group;
    c.groupName = std::move(groupName);
    c.year = 2026;
    c.periodText = "März 2026";
    c.driverName = std::move(driver);
    c.logbookFileName = "VW K-AB 1.km2";
    return c;
  };
  const struct {
    StatisticsPrintChoice choice;
    const char* title;
    const char* jobName;
  } cases[] = {
      {choice(0, 0, "", ""), "Kosten 2026 (VW K-AB 1.km2)", "Kosten 2026 (VW K-AB 1.km2)"},
      {choice(0, 7, "Reifen", ""), "Reifen 2026 (VW K-AB 1.km2)", "Reifen 2026 (VW K-AB 1.km2)"},
      {choice(1, 7, "Reifen", ""), "Kosten März 2026 (VW K-AB 1.km2)", "Statistik"},
      {choice(2, 0, "", ""), "Fahrten 2026 (VW K-AB 1.km2)", "Fahrten 2026 (VW K-AB 1.km2)"},
      {choice(2, 0, "", "Anna"), "Fahrten - Anna 2026 (VW K-AB 1.km2)",
       "Fahrten - Anna 2026 (VW K-AB 1.km2)"},
      {choice(3, 0, "", ""), "Fahrten März 2026 (VW K-AB 1.km2)", "Statistik"},
      {choice(3, 0, "", "Anna"), "Fahrten -Anna März 2026 (VW K-AB 1.km2)", "Statistik"},
      // A name the user typed is taken as it stands, also where it looks like a pattern.
      {choice(2, 0, "", "50%s <b>"), "Fahrten - 50%s <b> 2026 (VW K-AB 1.km2)",
       "Fahrten - 50%s <b> 2026 (VW K-AB 1.km2)"},
  };
  for (const auto& c : cases) {
    const std::string title = StatisticsPrintTitle(de, c.choice);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(StatisticsPrintJobName(de, c.choice.tab, title), c.jobName) << title;
  }
  EXPECT_EQ(StatisticsPrintJobName(de, 0, ""), "Statistik");
}

}  // namespace
}  // namespace odolux

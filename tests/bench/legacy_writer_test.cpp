// Older text logbooks from the generator convert into sound record files.
#include <gtest/gtest.h>

#include "app/ApplicationContext.h"
#include "bench/gen/LegacyWriter.h"
#include "data/Password.h"
#include "data/RecordFileCheck.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

TEST(LegacyWriter, GeneratedOldLogbookConvertsIntoASoundLogbook) {
  test::TempDir dir;
  gen::LegacyOptions options;
  options.path = dir.File("alt.km");
  options.trips = 3000;
  options.seed = 11;
  options.password = "Geheim";
  const gen::LegacyResult written = gen::WriteLegacyLogbook(options);
  ASSERT_TRUE(written.ok) << written.error;

  ShellEnvironment env;
  env.configFolder = dir.File("cfg");
  env.dataHome = dir.File("home");
  env.computerName = "testpc";
  env.today = Date{15, 12, 2026};
  test::ScriptedInteraction ui;
  ui.passwords = {"geheim"};
  ApplicationContext ctx(env, ui);
  ASSERT_TRUE(ctx.document.Open(options.path, true));
  EXPECT_EQ(ctx.document.Path(), dir.File("alt.km2"));

  const RecordFileCheckResult check = CheckRecordFile(dir.File("alt.km2"));
  EXPECT_TRUE(check.problems.empty()) << check.problems.front().Text();
  EXPECT_EQ(check.records[16], 3000);
  EXPECT_EQ(check.records[17], written.receiptsWritten);
  EXPECT_EQ(check.records[14], 3);
  EXPECT_EQ(check.records[15], 4);
  EXPECT_GT(check.records[18], 0);
  EXPECT_TRUE(PasswordMatches(ctx.options.GetText(OptionKey::kPassword), "GEHEIM"));

  // The generator chains the odometer (a struck trip and its copy start at the same reading),
  // so the converted ledger needs no repair.
  const TripLedger& ledger = ctx.document.ledger;
  int struck = 0;
  int expected = ledger.At(0).startOdometer;
  for (const TripEntry& e : ledger.Entries()) {
    if (e.struck) {
      ++struck;
      continue;
    }
    EXPECT_EQ(e.startOdometer, expected) << e.id;
    expected = e.EndOdometer();
  }
  EXPECT_GT(struck, 0);
}

}  // namespace
}  // namespace odolux

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/FileCheck.h"
#include "bench/gen/LogbookGenerator.h"
#include "data/CFahrt.h"
#include "data/OptionTable.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

TEST(Generator, WritesASoundLogbookWithAContinuousOdometerChain) {
  test::TempDir dir;
  gen::GeneratorOptions opt;
  opt.path = dir.File("g.km2");
  opt.trips = 3000;
  opt.receipts = 200;
  opt.seed = 9;
  auto result = gen::GenerateLogbook(opt);
  ASSERT_TRUE(result.ok) << result.error;
  auto check = gen::CheckLogbookFile(opt.path);
  EXPECT_TRUE(check.problems.empty()) << check.problems.front();
  EXPECT_EQ(check.records[16], 3000);
  EXPECT_EQ(check.records[17], 200);
  EXPECT_EQ(check.records[15], 11);
  EXPECT_EQ(check.records[14], 2);
  EXPECT_GE(check.records[12], 9);

  CVarBase file;
  file.SetFileName(opt.path);
  CFahrt trip(file);
  int odometer = -1, types[3] = {};
  Date previous;
  while (trip.ReadNext()) {
    if (odometer >= 0) EXPECT_EQ(trip.startOdometer, odometer);
    odometer = trip.EndOdometer();
    EXPECT_FALSE(trip.startDate.IsEmpty());
    EXPECT_LT(trip.startDate.year, 2100);
    types[trip.tripType]++;
  }
  EXPECT_GT(types[0], 0);
  EXPECT_GT(types[1], 0);
  EXPECT_GT(types[2], 0);
  COptionTable options(file);
  options.Load();
  EXPECT_EQ(options.GetNumber(OptionKey::kCurrentOdometer), odometer);
  EXPECT_EQ(options.GetNumber(OptionKey::kMode), 1);
}

TEST(Generator, TwoAppendingProcessesEndWithDistinctIds) {
  test::TempDir dir;
  std::string path = dir.File("shared.km2");
  std::string gen = std::string(ODOLUX_BIN_DIR) + "/odolux-gen";
  ASSERT_EQ(std::system((gen + " '" + path + "' --trips 500 --mode free > /dev/null").c_str()), 0);
  int rc[2] = {-1, -1};
  std::thread a([&] {
    rc[0] = std::system((gen + " '" + path + "' --trips 1500 --append --seed 2 > /dev/null").c_str());
  });
  std::thread b([&] {
    rc[1] = std::system((gen + " '" + path + "' --trips 1500 --append --seed 3 > /dev/null").c_str());
  });
  a.join();
  b.join();
  EXPECT_EQ(rc[0], 0);
  EXPECT_EQ(rc[1], 0);
  auto check = gen::CheckLogbookFile(path);
  EXPECT_TRUE(check.problems.empty()) << check.problems.front();
  EXPECT_EQ(check.records[16], 3500);
  // A missing file cannot be appended to, an existing one is not overwritten.
  EXPECT_NE(std::system((gen + " '" + dir.File("none.km2") + "' --trips 1 --append 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((gen + " '" + path + "' --trips 1 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace odolux

namespace odolux {
namespace {

// After the trip commands of both modes have worked on a generated logbook, every block frame
// and record is still sound.
TEST(Generator, ALogbookChangedByTheCommandsStaysSound) {
  for (bool taxMode : {true, false}) {
    test::TempDir dir;
    gen::GeneratorOptions opt;
    opt.path = dir.File("g.km2");
    opt.trips = 400;
    opt.receipts = 20;
    opt.taxMode = taxMode;
    ASSERT_TRUE(gen::GenerateLogbook(opt).ok);

    bench::BenchInteraction ui;
    ShellEnvironment env;
    env.configFolder = dir.File("cfg");
    env.dataHome = dir.File("home");
    env.computerName = "pc";
    env.localeName = "C";
    ApplicationContext ctx(env, ui);
    ASSERT_TRUE(ctx.document.Open(opt.path, false));
    const TripLedger& ledger = ctx.document.ledger;
    ui.tripsLeft = 5;
    EXPECT_EQ(ctx.Trips().NewTrips().added.size(), 5u);
    std::uint32_t middle = ledger.At(200).id;
    ui.tripsLeft = 1;
    ctx.Trips().EditTrip(ledger.At(100).id);
    ctx.Trips().DeleteTrips({middle}, {middle});
    if (!taxMode) {
      ui.tripsLeft = 1;
      EXPECT_EQ(ctx.Trips().InsertTrip(ledger.At(50).id).added.size(), 1u);
    }
    auto check = gen::CheckLogbookFile(opt.path);
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    // The chain holds over the active trips, and option 29 names its end.
    int running = -1;
    for (const TripEntry& e : ledger.Entries()) {
      if (e.struck) continue;
      if (running >= 0) EXPECT_EQ(e.startOdometer, running);
      running = e.EndOdometer();
    }
    EXPECT_EQ(ctx.options.PeekNumberInFile(OptionKey::kCurrentOdometer), running);
  }
}

}  // namespace
}  // namespace odolux

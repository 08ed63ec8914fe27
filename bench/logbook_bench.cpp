// The open logbook and the trip commands on big logbooks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"

namespace odolux {
namespace {

void BM_OpenLogbook(benchmark::State& state) {
  std::string path = bench::CachedLogbook(100000, 5000);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("shell"), ui);
  for (auto _ : state) {
    if (!ctx.document.Open(path, false)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(ctx.document.ledger.Count());
  }
}
BENCHMARK(BM_OpenLogbook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// range(0) = 1: on a logbook whose 100,000 trips are all in its change journal.
void BM_NewTrip(benchmark::State& state) {
  std::string path =
      bench::WorkingCopy(bench::CachedLogbook(100000, 5000, true, state.range(0) == 1), "newtrip");
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("shell"), ui);
  if (!ctx.document.Open(path, false)) state.SkipWithError("open failed");
  for (auto _ : state) {
    ui.tripsLeft = 1;
    if (ctx.Trips().NewTrips().added.size() != 1) state.SkipWithError("no trip added");
  }
}
BENCHMARK(BM_NewTrip)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A tax-office correction of the purpose of a middle trip: the trip is struck and the
// corrected copy is added beside it. Each round corrects the copy of the round before.
void BM_EditTrip(benchmark::State& state) {
  struct Correcting : bench::BenchInteraction {
    bool EnterTrip(TripEntryRequest& request) override {
      request.trip.purpose = "Korrektur " + std::to_string(++round);
      return true;
    }
    int round = 0;
  };
  std::string path =
      bench::WorkingCopy(bench::CachedLogbook(100000, 5000, true, state.range(0) == 1), "edit");
  Correcting ui;
  ApplicationContext ctx(bench::BenchEnvironment("shell"), ui);
  if (!ctx.document.Open(path, false)) state.SkipWithError("open failed");
  // The generated logbook holds struck trips: correct the first active one from the middle on.
  const TripLedger& ledger = ctx.document.ledger;
  int index = ledger.Count() / 2;
  while (index < ledger.Count() && !ledger.At(index).IsActive()) ++index;
  std::uint32_t id = ledger.At(index).id;
  for (auto _ : state) {
    TripCommandResult result = ctx.Trips().EditTrip(id);
    if (result.added.size() != 1) {
      state.SkipWithError("no corrected trip");
      break;
    }
    id = result.added[0];
  }
}
BENCHMARK(BM_EditTrip)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_InsertFirstFree(benchmark::State& state) {
  std::string cached = bench::CachedLogbook(20000, 0, false);
  bench::BenchInteraction ui;
  for (auto _ : state) {
    state.PauseTiming();
    std::string path = bench::WorkingCopy(cached, "insert");
    ApplicationContext ctx(bench::BenchEnvironment("shell"), ui);
    if (!ctx.document.Open(path, false)) state.SkipWithError("open failed");
    ui.tripsLeft = 1;
    std::uint32_t first = ctx.document.ledger.At(0).id;
    state.ResumeTiming();
    if (ctx.Trips().InsertTrip(first).added.size() != 1) state.SkipWithError("not inserted");
  }
}
BENCHMARK(BM_InsertFirstFree)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_StrikeMiddle(benchmark::State& state) {
  std::string cached = bench::CachedLogbook(100000, 5000);
  bench::BenchInteraction ui;
  for (auto _ : state) {
    state.PauseTiming();
    std::string path = bench::WorkingCopy(cached, "strike");
    ApplicationContext ctx(bench::BenchEnvironment("shell"), ui);
    if (!ctx.document.Open(path, false)) state.SkipWithError("open failed");
    // The generated logbook holds struck trips: strike the first active one from the middle on.
    const TripLedger& ledger = ctx.document.ledger;
    int index = ledger.Count() / 2;
    while (index < ledger.Count() && !ledger.At(index).IsActive()) ++index;
    std::uint32_t middle = ledger.At(index).id;
    state.ResumeTiming();
    if (!ctx.Trips().DeleteTrips({middle}, {middle}).changed) state.SkipWithError("not struck");
  }
}
BENCHMARK(BM_StrikeMiddle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

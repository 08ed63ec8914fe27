// The record file on a 100,000-trip logbook: appending, iterating, lookups by id and
// rewriting every trip.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/gen/BenchLogbooks.h"
#include "data/CFahrt.h"

namespace odolux {
namespace {

// This is the number of trips in the generated logbook, and also the least number the iteration
// benchmark expects to read.
constexpr int kTrips = 100000;

// A fresh CFahrt reads the file sequentially from the start, so the ids come back in file order.
std::vector<std::uint32_t> TripIds(CVarBase& file) {
  std::vector<std::uint32_t> ids;
  CFahrt trip(file);
  while (trip.ReadNext()) ids.push_back(trip.Id());
  return ids;
}

// Appending works on a working copy so the cached logbook stays unchanged. Each iteration appends
// the same trip once more, so the copy grows by one record per iteration.
void BM_AppendTrip(benchmark::State& state) {
  std::string path = bench::WorkingCopy(bench::CachedLogbook(kTrips, 5000), "append");
  CVarBase file;
  file.SetFileName(path);
  // The index is built before the first append.
  file.BuildIndex();
  CFahrt trip(file);
  trip.startPlace = "Köln";
  trip.destinationStreet = "Königsallee 60";
  trip.destinationPlace = "Düsseldorf";
  trip.purpose = "Kundenbesuch";
  trip.distance = 412;
  trip.startDate = {1, 6, 2030};
  trip.startTime = {8, 0};
  for (auto _ : state) {
    if (!trip.Append(true)) state.SkipWithError("append failed");
  }
}
BENCHMARK(BM_AppendTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_IterateTrips(benchmark::State& state) {
  std::string path = bench::CachedLogbook(kTrips, 5000);
  CVarBase file;
  file.SetFileName(path);
  for (auto _ : state) {
    CFahrt trip(file);
    int n = 0;
    while (trip.ReadNext()) ++n;
    // The check uses less-than rather than inequality, so a file with more than kTrips records
    // still passes.
    if (n < kTrips) state.SkipWithError("trips missing");
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_IterateTrips)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ReadById(benchmark::State& state) {
  std::string path = bench::CachedLogbook(kTrips, 5000);
  CVarBase file;
  file.SetFileName(path);
  std::vector<std::uint32_t> ids = TripIds(file);
  // The fixed seed of 7 gives every repetition and every run the same sequence of looked-up ids.
  std::mt19937 rng(7);
  // The index is built after the sequential id scan and before the timed lookups.
  file.BuildIndex();
  for (auto _ : state) {
    CFahrt trip(file);
    if (!trip.ReadById(ids[rng() % ids.size()])) state.SkipWithError("lookup failed");
    benchmark::DoNotOptimize(trip.distance);
  }
}
BENCHMARK(BM_ReadById)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_RewriteAllById(benchmark::State& state) {
  // A working copy is used because every trip gets rewritten.
  std::string path = bench::WorkingCopy(bench::CachedLogbook(kTrips, 5000), "rewrite");
  CVarBase file;
  file.SetFileName(path);
  std::vector<std::uint32_t> ids = TripIds(file);
  for (auto _ : state) {
    for (std::uint32_t id : ids) {
      CFahrt trip(file);
      if (!trip.ReadById(id)) {
        state.SkipWithError("lookup failed");
        break;
      }
      // The note toggles between "geprüft" and empty, so each pass really changes every trip, and
      // repeated passes alternate between the two.
      trip.note = trip.note.empty() ? "geprüft" : "";
      if (!trip.Update()) {
        state.SkipWithError("update failed");
        break;
      }
    }
  }
}
// Iterations(1) makes one pass over all trips per repetition, because a single pass already takes
// milliseconds.
BENCHMARK(BM_RewriteAllById)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

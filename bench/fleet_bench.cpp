// The fleet overview over a folder of 200 logbooks of 10,000 trips each: cold (no cache of
// summaries: every file is read and summarised) and warm (the cache answers for every file).
// The logbooks are generated once into $ODOLUX_BENCH_DIR (default /tmp/odolux-bench), each
// with its own seed, both modes mixed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/FleetOverview.h"
#include "app/ShellContext.h"
#include "bench/gen/BenchLogbooks.h"
#include "bench/gen/LogbookGenerator.h"

namespace odolux {
namespace {

// Both numbers go into the folder name together with the generator version, so changing any of
// them leads to a new folder being generated.
constexpr int kLogbooks = 200;
constexpr int kTrips = 10000;

std::string FleetFolder() {
  const char* env = std::getenv("ODOLUX_BENCH_DIR");
  const std::string base = env && *env ? env : "/tmp/odolux-bench";
  const std::string folder = base + "/fleet-gen" + std::to_string(gen::kGeneratorVersion) + "-" +
                             std::to_string(kLogbooks) + "x" + std::to_string(kTrips);
  // The marker file is written only after every logbook was generated without failure. An
  // interrupted run therefore generates the folder again.
  if (std::filesystem::exists(folder + "/complete")) return folder;
  std::filesystem::create_directories(folder);
  std::atomic<int> next{0}, failed{0};
  auto work = [&] {
    // Six threads draw indices from one atomic counter. fetch_add hands each index 0..199 to
    // exactly one thread, so no logbook is generated twice.
    for (int i; (i = next.fetch_add(1)) < kLogbooks;) {
      char name[64];
      std::snprintf(name, sizeof name, "/fahrzeug-%03d.km2", i + 1);
      const std::string path = folder + name;
      // A file left by an interrupted run is removed before it is generated again.
      std::filesystem::remove(path);
      gen::GeneratorOptions options;
      options.path = path;
      options.trips = kTrips;
      options.receipts = 300;
      // Seeds 1 to 200 give each logbook its own content. Even indices (seeds 1, 3, 5, ...) are in
      // tax mode and odd ones are not, so both modes are mixed.
      options.seed = static_cast<std::uint32_t>(i + 1);
      options.taxMode = i % 2 == 0;
      if (!gen::GenerateLogbook(options).ok) ++failed;
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < 6; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  // A failure aborts the whole benchmark without writing the marker.
  if (failed > 0) {
    std::fprintf(stderr, "generating the fleet folder failed\n");
    std::abort();
  }
  std::FILE* done = std::fopen((folder + "/complete").c_str(), "w");
  if (done) std::fclose(done);
  return folder;
}

void BM_FleetOverview(benchmark::State& state) {
  // Argument 1 selects the warm run, 0 the cold one.
  const bool warm = state.range(0) == 1;
  const std::string folder = FleetFolder();
  ShellContext shell(bench::BenchEnvironment("fleet"));
  FleetRequest request;
  request.folder = folder;
  request.today = shell.clock.Today();
  request.cacheFile = FleetCacheFile(shell, folder, false);
  // The cache is removed once. A warm run then starts from a cache built by one untimed overview
  // of the folder.
  std::filesystem::remove(request.cacheFile);
  if (warm) BuildFleetOverview(request, shell);
  for (auto _ : state) {
    if (!warm) {
      // Cold runs delete the cache before each iteration, untimed, so every overview reads all 200
      // files.
      state.PauseTiming();
      std::filesystem::remove(request.cacheFile);
      state.ResumeTiming();
    }
    const FleetOverview overview = BuildFleetOverview(request, shell);
    if (overview.rows.size() != kLogbooks) state.SkipWithError("logbooks missing");
    // readFromFiles must be 200 when cold and 0 when warm. Any other count means the cache did not
    // behave as the mode assumes.
    if (overview.readFromFiles != (warm ? 0 : kLogbooks))
      state.SkipWithError("cache not as expected");
    benchmark::DoNotOptimize(overview);
  }
}
BENCHMARK(BM_FleetOverview)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

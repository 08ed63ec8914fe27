// The trip exports and the conversion of an older text logbook on big logbooks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "bench/gen/LegacyWriter.h"
#include "common/Zeitraum.h"
#include "output/TripExportCommands.h"

namespace odolux {
namespace {

// Uses $ODOLUX_BENCH_DIR when it is set and not empty, else /tmp/odolux-bench. The folder is
// created on every call, which does nothing when it already exists.
std::string BenchFolder() {
  const char* env = std::getenv("ODOLUX_BENCH_DIR");
  std::string dir = env && *env ? env : "/tmp/odolux-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// The export of the whole logbook ("Alles") of 100,000 trips, save dialog and message included.
template <bool (*Command)(ApplicationContext&, const CZeitraum&)>
void RunExport(benchmark::State& state, const std::string& target) {
  // Each benchmark gets its own context and interaction, which confirms every message, so the
  // command never waits for input.
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("export"), ui);
  if (!ctx.document.Open(bench::CachedLogbook(100000, 5000), false)) {
    state.SkipWithError("open failed");
    return;
  }
  // The export's save dialog is answered with this path, so every iteration writes to the same
  // target.
  ui.savePath = target;
  const CZeitraum all(true, Date{}, Date{});
  for (auto _ : state) {
    if (!Command(ctx, all)) state.SkipWithError("export failed");
  }
}

void BM_ExportCsv(benchmark::State& state) {
  RunExport<CsvExportCommand>(state, BenchFolder() + "/export-fahrten.csv");
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ExportGdpdu(benchmark::State& state) {
  const std::string folder = BenchFolder() + "/gdpdu";
  std::filesystem::create_directories(folder);
  // The GDPdU command is given a file inside the folder, because that export uses only the folder
  // of the chosen file.
  RunExport<GdpduExportCommand>(state, folder + "/fahrten.csv");
}
BENCHMARK(BM_ExportGdpdu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Opening a 10,000-trip logbook of the older text format: conversion into a new record file
// and loading it.
void BM_ConvertLegacy(benchmark::State& state) {
  // The old text logbook is generated once with a fixed seed and then reused on later runs.
  const std::string cached = BenchFolder() + "/legacy10000.km";
  if (!std::filesystem::exists(cached)) {
    gen::LegacyOptions options;
    options.path = cached;
    options.trips = 10000;
    options.seed = 42;
    if (!gen::WriteLegacyLogbook(options).ok) {
      state.SkipWithError("writing the old logbook failed");
      return;
    }
  }
  const std::string work = BenchFolder() + "/convert";
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("export"), ui);
  for (auto _ : state) {
    // Each iteration starts from a fresh copy in an emptied folder, because opening converts the
    // file into a new record file. The copying is untimed, so only the open and the conversion are
    // measured.
    state.PauseTiming();
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::copy_file(cached, work + "/alt.km");
    state.ResumeTiming();
    if (!ctx.document.Open(work + "/alt.km", false)) state.SkipWithError("conversion failed");
    // The trip count keeps the loaded ledger in use.
    benchmark::DoNotOptimize(ctx.document.ledger.Count());
  }
}
BENCHMARK(BM_ConvertLegacy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

// Bringing trips in: the preview of a 100,000-row CSV (our own export of a generated logbook,
// German places with umlauts), its whole import into an empty logbook like it, and a GPX file of
// 200,000 points made from the generated trips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/ApplicationContext.h"
#include "app/ImportCommandLine.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/Zeitraum.h"
#include "data/DriverList.h"
#include "ledger/CsvExport.h"
#include "ledger/GpxImport.h"
#include "ledger/TripImport.h"

namespace odolux {
namespace {

// The directory comes from ODOLUX_BENCH_DIR when that is set and not empty. It is created on every
// call so the caller can write at once, and files left there are reused by later runs.
std::string BenchFile(const std::string& name) {
  const char* env = std::getenv("ODOLUX_BENCH_DIR");
  const std::string dir = env && *env ? env : "/tmp/odolux-bench";
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

// A missing or unreadable file yields an empty string, which the callers treat as a failed setup.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The CSV export of a generated free-mode logbook of this many trips.
std::string ExportedCsv(int trips) {
  const std::string path = BenchFile("import-" + std::to_string(trips) + ".csv");
  // An existing export is reused as it stands; only a missing one is written from the cached
  // generated logbook.
  if (!std::filesystem::exists(path)) {
    bench::BenchInteraction ui;
    ApplicationContext ctx(bench::BenchEnvironment("import"), ui);
    if (!ctx.document.Open(bench::CachedLogbook(trips, 0, false), false)) return {};
    const TripExportSource source{ctx.document.ledger, ctx.document.drivers, ctx.shell.localization,
                                  ','};
    // The export is comma-separated, over the period built from empty dates, matching the ',' that
    // the preview and import below are given.
    std::ofstream(path, std::ios::binary) << TripCsvText(source, CZeitraum(true, Date{}, Date{}));
  }
  return ReadBytes(path);
}

void BM_CsvPreview100k(benchmark::State& state) {
  const std::string bytes = ExportedCsv(100000);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("import"), ui);
  if (bytes.empty() || !ctx.document.Open(bench::CachedLogbook(100000, 0, false), false)) {
    state.SkipWithError("no logbook");
    return;
  }
  // The conflict check is run against an empty ledger with the same localization, not against the
  // open logbook.
  TripLedger empty(ctx.shell.localization);
  std::size_t rows = 0;
  for (auto _ : state) {
    CsvPreview preview =
        PreviewCsv(bytes, CsvImportSource{ctx.document.drivers, ctx.shell.localization, ','});
    FindImportConflicts(preview.rows, empty, 0, ',');
    rows = preview.rows.size();
    // Keeps the parsed rows observable so the timed work is not optimized away.
    benchmark::DoNotOptimize(preview.rows.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CsvPreview100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The whole import: every row entered through the new-trip command into a new logbook like the
// exported one, the file written as it goes.
void RunImport(benchmark::State& state, int trips) {
  const std::string csvPath = BenchFile("import-" + std::to_string(trips) + ".csv");
  // This call only makes sure the CSV at csvPath exists; both build the same file name.
  if (ExportedCsv(trips).empty()) {
    state.SkipWithError("no logbook");
    return;
  }
  const std::string target = BenchFile("import-target.km2");
  for (auto _ : state) {
    // Everything up to the import is untimed. A fresh context is made and the target removed.
    // CreateLogbookLike then runs while the generated logbook is the open document, and the new
    // file is opened in its place.
    state.PauseTiming();
    bench::BenchInteraction ui;
    ApplicationContext ctx(bench::BenchEnvironment("import"), ui);
    std::filesystem::remove(target);
    if (!ctx.document.Open(bench::CachedLogbook(trips, 0, false), false) ||
        CreateLogbookLike(ctx, target).status != 0 || !ctx.document.Open(target, false)) {
      state.SkipWithError("no target");
      return;
    }
    std::ostringstream out;
    ImportCommandOptions options;
    options.source = csvPath;
    state.ResumeTiming();
    const ImportCommandOutcome outcome = RunImportCommand(ctx, options, out);
    // A run counts only if the import reports status 0 and the new logbook ends up with exactly as
    // many trips as were exported.
    if (outcome.status != 0 || ctx.document.ledger.Count() != trips)
      state.SkipWithError("import failed");
  }
}

void BM_CsvImport2000(benchmark::State& state) {
  RunImport(state, 2000);
}
// Each iteration needs a freshly created target, so each repetition runs a single iteration.
BENCHMARK(BM_CsvImport2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_CsvImport100k(benchmark::State& state) {
  RunImport(state, 100000);
}
BENCHMARK(BM_CsvImport100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// Year, month and day of a day counted from 1970-01-01.
std::tuple<int, int, int> CivilFromDays(long long z) {
  // The day count is shifted and split into 400-year eras of 146097 days, with negative counts
  // rounded toward the earlier era. Years inside an era are counted from March, so a leap day
  // falls at the end of a year.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0. January and February (mp 10 and 11) become months 1 and 2
  // and belong to the following year, hence the (m <= 2) added in the return.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Tracks along the generated trips: one point every 5 s at the trip's average speed, heading
// north-east from Köln, the destination (with its umlauts) as the track's name.
std::string GeneratedGpx(int points) {
  const std::string path = BenchFile("import-" + std::to_string(points) + ".gpx");
  if (std::filesystem::exists(path)) return ReadBytes(path);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("import"), ui);
  // Tracks always come from the 100,000-trip logbook; the loop stops once the requested number of
  // points is written.
  if (!ctx.document.Open(bench::CachedLogbook(100000, 0, false), false)) return {};
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
      "creator=\"odolux-bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  int written = 0;
  long long second = 1735714800;  // 2025-01-01 07:00 UTC
  char line[200];
  for (const TripEntry& trip : ctx.document.ledger.Entries()) {
    if (written >= points) break;
    gpx += "<trk><name>" + trip.destination.city + "</name><trkseg>\n";
    // A trip with distance 300 gives 100 points and a short one gets at least 2. The last track is
    // cut to the points still missing.
    const int count = std::clamp(trip.distance / 3, 2, points - written);  // ~50 km/h, 5 s
    // Every track starts again at the same position and moves by fixed steps for each point.
    double lat = 50.9375, lon = 6.9603;
    for (int i = 0; i < count; ++i, second += 5) {
      // s is the second within the UTC day, and the quotient is the day number passed to
      // CivilFromDays.
      const long long s = second % 86400;
      const auto [y, m, d] = CivilFromDays(second / 86400);
      std::snprintf(line, sizeof line,
                    "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>55.0</ele><time>%04d-%02d-%02dT"
                    "%02lld:%02lld:%02lldZ</time></trkpt>\n",
                    lat, lon, y, m, d, s / 3600, s / 60 % 60, s % 60);
      gpx += line;
      lat += 0.0005;
      lon += 0.0003;
    }
    written += count;
    // The clock keeps running across tracks, so each track's times come after the previous
    // track's.
    second += 3600;  // an hour's stop between trips
    gpx += "</trkseg></trk>\n";
  }
  gpx += "</gpx>\n";
  std::ofstream(path, std::ios::binary) << gpx;
  return gpx;
}

void BM_GpxRead200k(benchmark::State& state) {
  const std::string gpx = GeneratedGpx(200000);
  if (gpx.empty()) {
    state.SkipWithError("no GPX file");
    return;
  }
  GpxSettings settings;
  settings.timeZone = "Europe/Berlin";
  std::size_t drafts = 0, points = 0;
  for (auto _ : state) {
    const GpxFile file = ReadGpx(gpx);
    // Reset in each iteration so the counter reports the points of one read, not a running sum.
    points = 0;
    for (const GpxTrack& t : file.tracks) points += t.points.size();
    drafts = GpxRows(file, settings, {}).size();
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["drafts"] = static_cast<double>(drafts);
}
BENCHMARK(BM_GpxRead200k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

// The trip view and the trip entry on big logbooks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/Zeitraum.h"
#include "data/CStandardFahrt.h"
#include "ledger/TripEntryModel.h"
#include "ledger/TripListModel.h"

namespace odolux {
namespace {

// The suggestion list of a new trip: 2,000 standard trips (a quarter of them from the current
// place) and the 5,000 receipts of the logbook, for a date among the receipts.
void BM_TripSuggestions(benchmark::State& state) {
  // The cached logbook is opened directly; this benchmark changes only in-memory lists.
  std::string path = bench::CachedLogbook(100000, 5000);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("trips"), ui);
  if (!ctx.document.Open(path, false)) {
    state.SkipWithError("open failed");
    return;
  }
  // The new trip continues from this last trip: it starts at the last trip's destination.
  const TripEntry& last = ctx.document.ledger.LastActive();
  CStandardFahrtList& standard = ctx.document.standardTrips;
  // Clear, BeginLoad and AddLoaded replace the logbook's standard trips in memory with the 2,000
  // generated ones.
  standard.Clear();
  standard.BeginLoad(ctx.files.LogbookFile);
  for (int i = 0; i < 2000; ++i) {
    CStandardFahrt s(ctx.files.LogbookFile);
    // The generated standard trips get ids 900000 to 901999.
    s.SetId(static_cast<std::uint32_t>(900000 + i));
    // Every fourth standard trip (i = 0, 4, 8, …), 500 in all, starts at the last trip's
    // destination; the rest start at other streets and places.
    const bool fromHere = i % 4 == 0;
    s.startStreet = fromHere ? last.destination.street : "Hauptstraße " + std::to_string(i);
    s.startPlace = fromHere ? last.destination.city : "Ort " + std::to_string(i % 97);
    s.destinationStreet = "Weg " + std::to_string(i);
    // The destination numbers are scattered: i = 1 gives "Ziel 1919", and i = 2 gives 3838 % 2000
    // = "Ziel 1838".
    s.destinationPlace = "Ziel " + std::to_string((i * 7919) % 2000);
    s.distance = 100 + i;
    // Every tenth standard trip is marked home-to-work.
    s.homeToWork = i % 10 == 0;
    standard.AddLoaded(s);
  }
  const auto& receipts = ctx.document.receipts.Items();
  // The date of the new trip is taken from the middle receipt, so the full 5,000 receipts are
  // expected.
  if (receipts.size() < 5000) state.SkipWithError("the logbook lacks receipts");

  // The request starts at the last trip's destination and odometer reading, and on the date of the
  // middle receipt. The last trip's id is given as the previous trip.
  TripEntryRequest request(ctx.files.LogbookFile);
  request.trip.startStreet = last.destination.street;
  request.trip.startPlace = last.destination.city;
  request.trip.startOdometer = last.EndOdometer();
  request.trip.startDate = receipts[receipts.size() / 2].date;
  request.previousTripId = last.id;
  TripEntryMemory memory;
  // The model is built once, so the timing covers only RebuildSuggestions.
  TripEntryModel model(request, TripEntryContext{ctx.document.ledger, standard,
                                                 ctx.document.receipts, ctx.document.groups,
                                                 ctx.options, ctx.Messages(), memory, 0, 0, ','});
  for (auto _ : state) {
    model.RebuildSuggestions();
    benchmark::DoNotOptimize(model.Suggestions().data());
  }
  // The row count is the suggestion count from the last rebuild.
  state.counters["rows"] = static_cast<double>(model.Suggestions().size());
}
BENCHMARK(BM_TripSuggestions)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Rows, summary and status of the trip list for a 100,000-trip logbook, period "Alles".
void BM_TripListReload(benchmark::State& state) {
  std::string path = bench::CachedLogbook(100000, 5000);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("trips"), ui);
  if (!ctx.document.Open(path, false)) {
    state.SkipWithError("open failed");
    return;
  }
  // The list is built once and then reloaded on each iteration.
  TripListModel list(ctx.document.ledger, ctx.document.drivers, ctx.document.receipts,
                     ctx.document.groups, ctx.shell.localization);
  list.SetSettings(TripListSettings::FromOptions(ctx.options, false));
  const CZeitraum all(true, {}, {});
  for (auto _ : state) {
    list.Reload(all);
    // Reading the status text makes the timing include building it after each reload.
    benchmark::DoNotOptimize(list.StatusText({}));
  }
  // The row count is from the last reload.
  state.counters["rows"] = list.RowCount();
}
BENCHMARK(BM_TripListReload)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The cells of one screen of the trip list: 40 rows in the middle, every column on.
void BM_TripRowCells(benchmark::State& state) {
  std::string path = bench::CachedLogbook(100000, 5000);
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("trips"), ui);
  if (!ctx.document.Open(path, false)) {
    state.SkipWithError("open failed");
    return;
  }
  TripListModel list(ctx.document.ledger, ctx.document.drivers, ctx.document.receipts,
                     ctx.document.groups, ctx.shell.localization);
  TripListSettings settings = TripListSettings::FromOptions(ctx.options, false);
  // All columns are switched on, plus start and end odometer, so each row computes every cell the
  // list can show.
  settings.column.fill(true);
  settings.startAndEndOdometer = true;
  list.SetSettings(settings);
  list.Reload(CZeitraum(true, {}, {}));
  // The rows start at the middle of the list: with 100,000 rows, rows 50,000 to 50,039 are read.
  const int first = list.RowCount() / 2;
  const std::vector<int> columns = list.VisibleColumns();
  for (auto _ : state) {
    for (int row = first; row < first + 40; ++row) {
      // Each visible cell and the row's symbol are computed and kept in use, as drawing one screen
      // would need.
      for (int column : columns) benchmark::DoNotOptimize(list.Cell(row, column));
      benchmark::DoNotOptimize(list.RowSymbol(row));
    }
  }
}
BENCHMARK(BM_TripRowCells)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

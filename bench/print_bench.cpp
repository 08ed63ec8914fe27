// The printed logbook of 10,000 trips: laying it out into both print documents, and writing
// the PDF of the portrait document.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/Zeitraum.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"

namespace odolux {
namespace {

// The period both print benchmarks lay out, built the same way as the period "Alles" in the
// receipt and trip list benchmarks.
const CZeitraum kAll(true, {}, {});

// The context and the open logbook are function-local statics, so the logbook is opened once per
// process and shared by both benchmarks; the first caller pays for the open before its timing loop
// starts. The result of the open is dropped, so each caller checks IsOpen itself.
ApplicationContext& ReportLogbook() {
  static bench::BenchInteraction ui;
  static ApplicationContext ctx(bench::BenchEnvironment("print"), ui);
  static const bool opened = ctx.document.Open(bench::CachedLogbook(10000, 500), false);
  (void)opened;
  return ctx;
}

void BM_LayoutLogbookReport(benchmark::State& state) {
  ApplicationContext& ctx = ReportLogbook();
  // A benchmark skipped before its loop runs no iterations, but the counters after the loop are
  // still set.
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  // The columns are computed once, outside the loop, so only the layout is timed.
  const std::vector<int> columns = VisibleTripListColumns(ctx.options);
  for (auto _ : state) {
    LayOutLogbookReport(ctx, kAll, columns);
    // Reading both item counts keeps the layout's output in use.
    benchmark::DoNotOptimize(ctx.printPortrait.ItemCount() + ctx.printLandscape.ItemCount());
  }
  // These counters describe the layout from the last iteration.
  state.counters["portrait_pages"] = ctx.printPortrait.PageCount();
  state.counters["landscape_pages"] = ctx.printLandscape.PageCount();
  state.counters["items"] =
      static_cast<double>(ctx.printPortrait.ItemCount() + ctx.printLandscape.ItemCount());
}
BENCHMARK(BM_LayoutLogbookReport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Renders the portrait document and writes it to a file (through a temporary file and a rename).
void BM_WritePdf(benchmark::State& state) {
  ApplicationContext& ctx = ReportLogbook();
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  // The layout is done once, untimed, so the loop measures only rendering and writing the PDF.
  LayOutLogbookReport(ctx, kAll, VisibleTripListColumns(ctx.options));
  const std::string path =
      (std::filesystem::temp_directory_path() / "odolux-bench-print.pdf").string();
  for (auto _ : state) {
    if (!SavePrintDocumentAsPdf(ctx.printPortrait, false, path)) state.SkipWithError("write");
  }
  // The size is that of the file written by the last iteration; the file is deleted afterwards.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

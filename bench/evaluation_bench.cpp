// The evaluations on a big logbook (100,000 trips, 5,000 receipts) over the period "Alles".
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "costs/ConsumptionReport.h"
#include "costs/CostReport.h"
#include "costs/TripStatistics.h"

namespace odolux {
namespace {

// One open big logbook for all evaluation benchmarks.
ApplicationContext& BigLogbook() {
  // Function-local statics: the context is built and the logbook opened only on the first call, so
  // every benchmark in this file reuses one open document. The interaction object is declared
  // first, so it is constructed before the context it is passed to and destroyed after it.
  static bench::BenchInteraction ui;
  static ApplicationContext ctx(bench::BenchEnvironment("evals"), ui);
  static const bool opened = ctx.document.Open(bench::CachedLogbook(100000, 5000), false);
  (void)opened;
  return ctx;
}

// The whole-logbook period ("Alles"): the flag set and both dates empty, the same form the export
// commands are given.
const CZeitraum kAll(true, {}, {});

void BM_ConsumptionReport(benchmark::State& state) {
  ApplicationContext& ctx = BigLogbook();
  // SkipWithError before the loop means the loop runs no iterations, so no report is built on a
  // document that is not open.
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  // Source and format are taken once, outside the timed loop, so only building the reports is
  // measured.
  const EvaluationSource source = EvaluationSourceOf(ctx);
  const EvaluationFormat format = EvaluationFormatOf(ctx);
  for (auto _ : state) {
    // Monthly figures for 2026, the year of the fixed date that the bench environment sets as
    // today.
    auto months = MonthlyConsumptionReport(source, format, 2026);
    auto receipts = FuelReceiptReport(source, format, kAll);
    // Summing the sizes keeps both results in use, so neither report call can be optimised away.
    benchmark::DoNotOptimize(months.lines.size() + receipts.lines.size());
  }
}
BENCHMARK(BM_ConsumptionReport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_CostReport(benchmark::State& state) {
  ApplicationContext& ctx = BigLogbook();
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  const EvaluationSource source = EvaluationSourceOf(ctx);
  const EvaluationFormat format = EvaluationFormatOf(ctx);
  for (auto _ : state) {
    // Every deductibility is included, so the cost reports cover all receipts of the logbook.
    auto months = MonthlyCosts(source, format, 2026, Deductibility::kAll);
    auto sums = CostSumReport(source, format, kAll, Deductibility::kAll);
    auto averages = CostAverageReport(source, format, kAll, Deductibility::kAll);
    benchmark::DoNotOptimize(months.rows.size() + sums.lines.size() + averages.lines.size());
  }
}
BENCHMARK(BM_CostReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_TripStatistics(benchmark::State& state) {
  ApplicationContext& ctx = BigLogbook();
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  const EvaluationSource source = EvaluationSourceOf(ctx);
  const EvaluationFormat format = EvaluationFormatOf(ctx);
  for (auto _ : state) {
    auto costs = MonthlyCostChart(source, format, 2026, 0);
    auto costSplit = CostSplitChart(source, format, kAll, 0);
    auto km = MonthlyDistanceChart(source, format, 2026, 0, "", true);
    auto kmSplit = TripTypeSplitChart(source, format, kAll, 0, "");
    benchmark::DoNotOptimize(costs.chart.series.size() + costSplit.slices.size() +
                             km.chart.series.size() + kmSplit.slices.size());
  }
}
BENCHMARK(BM_TripStatistics)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

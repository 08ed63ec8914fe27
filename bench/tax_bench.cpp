// The tax comparison of one year on a big logbook (100,000 trips, 5,000 receipts): every trip
// and every receipt is looked at once. Expected well below 30 ms.
#include <benchmark/benchmark.h>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "costs/TaxComparison.h"

namespace odolux {
namespace {

ApplicationContext& BigLogbook() {
  static bench::BenchInteraction ui;
  static ApplicationContext ctx(bench::BenchEnvironment("tax"), ui);
  static const bool opened = ctx.document.Open(bench::CachedLogbook(100000, 5000), false);
  (void)opened;
  return ctx;
}

void BM_TaxComparison(benchmark::State& state) {
  ApplicationContext& ctx = BigLogbook();
  if (!ctx.document.IsOpen()) state.SkipWithError("open failed");
  const EvaluationSource source = EvaluationSourceOf(ctx);
  const EvaluationFormat format = EvaluationFormatOf(ctx);
  // The last whole year of the logbook.
  const int year = ctx.document.ledger.LastActive().startDate.year - 1;
  VehicleTaxData data;
  data.listPriceCents = 4537000;
  data.acquired = {1, 8, 2018};
  data.commuteKm = 20;
  for (auto _ : state) {
    const TaxComparison c = CompareTaxMethods(source, data, year, format.net);
    auto lines = TaxComparisonLines(c, format.decimal, format.texts);
    benchmark::DoNotOptimize(lines.size() + static_cast<std::size_t>(c.kmAll));
  }
  state.SetLabel("year " + std::to_string(year));
}
BENCHMARK(BM_TaxComparison)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

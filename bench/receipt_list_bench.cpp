// The cost view over all receipts of a logbook with 5,000 receipts, 500 of them repeating
// monthly for five years, over the period "Alles".
#include <benchmark/benchmark.h>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/Zeitraum.h"
#include "costs/ReceiptListModel.h"
#include "data/CEreignis.h"

namespace odolux {
namespace {

// The generated receipts, every tenth made a monthly receipt of 60 occurrences, the others
// one-off (in memory only; the list reads nothing else).
ApplicationContext& ReceiptLogbook() {
  static bench::BenchInteraction ui;
  static ApplicationContext ctx(bench::BenchEnvironment("receipts"), ui);
  static const bool prepared = [] {
    if (!ctx.document.Open(bench::CachedLogbook(20000, 5000), false)) return false;
    const std::vector<CEreignisItem> items = ctx.document.receipts.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      CEreignis r(ctx.files.LogbookFile);
      r.Fields() = items[i].FieldsOf();
      r.SetId(items[i].id);
      r.repeatMonths = i % 10 == 0 ? 1 : 0;
      r.occurrences = i % 10 == 0 ? 60 : 1;
      ctx.document.receipts.Update(r);
    }
    return true;
  }();
  (void)prepared;
  return ctx;
}

ReceiptListModel Model(ApplicationContext& ctx) {
  return ReceiptListModel(ctx.document.receipts, ctx.document.groups,
                          ReceiptListFormat{ctx.shell.localization, "EUR", ',', false, 0, false});
}

// Rows and sums, and the cells of the rows a list shows at once.
void BM_ReceiptListReload(benchmark::State& state) {
  ApplicationContext& ctx = ReceiptLogbook();
  if (ctx.document.receipts.Count() != 5000) state.SkipWithError("no logbook with 5,000 receipts");
  ReceiptListModel model = Model(ctx);
  const CZeitraum all(true, {}, {});
  for (auto _ : state) {
    model.Reload(ReceiptView::kCosts, all, 0, 0);
    auto sums = model.SumCells({});
    std::size_t chars = sums[6].size();
    for (int row = 0; row < 40 && row < model.RowCount(); ++row) {
      for (int c = 0; c < model.ColumnCount(); ++c) chars += model.Cell(row, c).size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.counters["rows"] = model.RowCount();
}
BENCHMARK(BM_ReceiptListReload)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Every cell of every row as the text export writes it.
void BM_ReceiptListExport(benchmark::State& state) {
  ApplicationContext& ctx = ReceiptLogbook();
  if (ctx.document.receipts.Count() != 5000) state.SkipWithError("no logbook with 5,000 receipts");
  ReceiptListModel model = Model(ctx);
  model.Reload(ReceiptView::kCosts, CZeitraum(true, {}, {}), 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ListText(model.ExportContent()).size());
  }
}
BENCHMARK(BM_ReceiptListExport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

// The audit check on a big logbook: the structural pass over the file and the rules over the
// open logbook's lists, apart, so that each shows in the figures.
#include <benchmark/benchmark.h>

#include "app/ApplicationContext.h"
#include "app/JournalAudit.h"
#include "app/LogbookAudit.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "data/RecordFileCheck.h"

namespace odolux {
namespace {

void BM_AuditStructure(benchmark::State& state) {
  const std::string path = bench::CachedLogbook(100000, 5000);
  for (auto _ : state) {
    RecordFileCheckResult check = CheckRecordFile(path);
    if (!check.problems.empty()) state.SkipWithError("the logbook is damaged");
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_AuditStructure)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_AuditRules(benchmark::State& state) {
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("audit"), ui);
  if (!ctx.document.Open(bench::CachedLogbook(100000, 5000), false)) {
    state.SkipWithError("open failed");
    return;
  }
  const EvaluationSource source = EvaluationSourceOf(ctx);
  AuditSettings settings;
  settings.today = ctx.shell.clock.Today();
  settings.taxOfficeMode = true;
  for (auto _ : state) {
    std::vector<AuditFinding> findings =
        AuditLogbook(AuditInput{source.ledger, source.receipts, source.fuelGroupId}, settings);
    benchmark::DoNotOptimize(findings);
  }
}
BENCHMARK(BM_AuditRules)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The journal's part of the check on 100,000 trips with 100,000 journal entries: the chain of
// hashes and every trip compared with the journal's last state of it.
void BM_AuditJournal(benchmark::State& state) {
  const std::string path = bench::CachedLogbook(100000, 5000, true, true);
  for (auto _ : state) {
    std::vector<AuditFinding> findings = JournalFindings(path);
    if (!findings.empty()) state.SkipWithError("the journal has findings");
    benchmark::DoNotOptimize(findings);
  }
}
BENCHMARK(BM_AuditJournal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

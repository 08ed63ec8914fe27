// The auditor's package of a year of 10,000 trips (a generated logbook whose trips are moved into
// 2025 in their order, 2025 closed): the GDPdU data set with the change table, the printed
// logbook as PDF with its appendix, the check report, the seal, SHA256SUMS and the .zip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unordered_map>

#include "app/ApplicationContext.h"
#include "app/AuditorPackage.h"
#include "app/SealAudit.h"
#include "app/YearClose.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/DateRules.h"
#include "data/CFahrt.h"
#include "data/ChangeJournal.h"
#include "data/RecordRewrite.h"

namespace odolux {
namespace {

void BM_AuditorPackage10kTripYear(benchmark::State& state) {
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("package"), ui);
  const std::string path =
      bench::WorkingCopy(bench::CachedLogbook(10000, 500), "package-10k-year.km2");
  if (!ctx.document.Open(path, false)) {
    state.SkipWithError("open failed");
    return;
  }
  // Every trip into 2025, the order and the odometer chain kept.
  std::vector<std::uint32_t> ids;
  for (const TripEntry& t : ctx.document.ledger.Entries()) ids.push_back(t.id);
  const int count = static_cast<int>(ids.size());
  std::vector<Date> dates(ids.size());
  for (int i = 0; i < count; ++i)
    dates[static_cast<std::size_t>(i)] = AddDays(Date{1, 1, 2025}, i * 364 / count);
  std::size_t next = 0;
  std::unordered_map<std::uint32_t, Date> dateOf;
  for (std::uint32_t id : ids) dateOf[id] = dates[next++];
  RewriteRecords<CFahrt>(ctx.files.LogbookFile, ids, [&](CFahrt& trip) {
    const Date d = dateOf[trip.Id()];
    const long long span = DaySerial(trip.endDate) - DaySerial(trip.startDate);
    trip.startDate = d;
    if (!trip.endDate.IsEmpty()) trip.endDate = AddDays(d, static_cast<int>(span));
    trip.entryDate = d;
    return true;
  });
  if (!ctx.document.Reload()) {
    state.SkipWithError("reload failed");
    return;
  }
  const YearCloseResult closed =
      CloseYear(ctx, 2025, {}, [](const YearCloseResult&) { return true; });
  if (closed.outcome != YearCloseResult::Outcome::kDone) {
    state.SkipWithError("closing failed");
    return;
  }
  const std::string folder =
      (std::filesystem::temp_directory_path() / "odolux-bench-package" / "paket").string();
  for (auto _ : state) {
    const PackageResult r = WriteAuditorPackage(ctx, 2025, folder);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.counters["trips"] = static_cast<double>(closed.seal.tripCount);
}
BENCHMARK(BM_AuditorPackage10kTripYear)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The seal part of `odolux check` on 100,000 trips with two closed years: one scan that hashes
// every trip and receipt, and the comparison with the seals.
void BM_SealCheck100k(benchmark::State& state) {
  bench::BenchInteraction ui;
  ApplicationContext ctx(bench::BenchEnvironment("seal-check"), ui);
  const std::string path =
      bench::WorkingCopy(bench::CachedLogbook(100000, 5000), "seal-check-100k.km2");
  if (!ctx.document.Open(path, false)) {
    state.SkipWithError("open failed");
    return;
  }
  for (int year : {2020, 2021}) {
    if (CloseYear(ctx, year, {}, [](const YearCloseResult&) { return true; }).outcome !=
        YearCloseResult::Outcome::kDone) {
      state.SkipWithError("closing failed");
      return;
    }
  }
  const std::vector<JournalRecord> journal = ChangeJournal(ctx.files.LogbookFile).ReadAll();
  for (auto _ : state) {
    const SealScan scan = ScanSeals(ctx.files.LogbookFile);
    const std::vector<AuditFinding> findings =
        SealFindings(scan, ctx.document.ledger, ctx.document.receipts.Items(), journal);
    if (!findings.empty()) state.SkipWithError("a seal does not hold");
    benchmark::DoNotOptimize(findings);
  }
}
BENCHMARK(BM_SealCheck100k)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

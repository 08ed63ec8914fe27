// odolux-gen OUT.km2 --trips N [--receipts M] [--seed S] [--mode tax|free] [--electric] [--append]
// [--journal]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/ExportCommand.h"
#include "bench/gen/FaultPlanter.h"
#include "bench/gen/LegacyWriter.h"
#include "bench/gen/LogbookGenerator.h"
#include "bench/gen/LogbookStats.h"
#include "bench/gen/PrintCommand.h"
#include "data/RecordFileCheck.h"

namespace {

// Returns 2 so that each parse failure can simply return Usage().
int Usage() {
  std::fprintf(stderr,
               "usage: odolux-gen OUT.km2 --trips N [--receipts M] [--seed S] "
               "[--mode tax|free] [--electric] [--append] [--journal]\n"
               "       odolux-gen --legacy OUT.km --trips N [--seed S] [--password PW]\n"
               "       odolux-gen --export-csv FILE.km2 OUT.csv | --export-gdpdu FILE.km2 FOLDER\n"
               "       odolux-gen --print FILE.km2 OUT.pdf [--landscape]  (the printed logbook)\n"
               "       odolux-gen --check FILE.km2\n"
               "       odolux-gen --plant-faults FILE.km2  (one fault of each kind the audit "
               "check names)\n"
               "       odolux-gen --stats FILE.km2  (date range and the share of each kind of trip "
               "and receipt)\n"
               "       odolux-gen --open FILE.km2   (opens it as the program does; prints the peak "
               "memory)\n");
  return 2;
}

bool ParseCount(const char* text, long max, long* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // The whole text must be a base-10 number from 0 to max. "12x", "-1" or a value above max is
  // rejected and leaves *out unchanged.
  if (!end || *end != '\0' || v < 0 || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

int Check(const char* path) {
  auto result = odolux::CheckRecordFile(path);
  for (const auto& p : result.problems) std::printf("%s\n", p.Text().c_str());
  // The counts come from fixed slots of result.records, each one named in the message; the exit
  // code is 1 when the check found any problem.
  std::printf(
      "%s: next id %u; options %d, photo %d, drivers %d, groups %d, trips %d, receipts %d, "
      "standard trips %d; %s\n",
      path, result.nextId, result.records[12], result.records[13], result.records[14],
      result.records[15], result.records[16], result.records[17], result.records[18],
      result.problems.empty() ? "sound" : "PROBLEMS");
  return result.problems.empty() ? 0 : 1;
}

int PlantFaults(const char* path) {
  const auto planted = odolux::gen::PlantFaults(path);
  if (planted.empty()) {
    std::fprintf(stderr, "odolux-gen: no faults planted in %s (too small or not writable)\n", path);
    return 1;
  }
  for (const auto& fault : planted) std::printf("%s: id %u\n", fault.kind.c_str(), fault.id);
  return 0;
}

int Stats(const char* path) {
  std::fputs(odolux::gen::StatsText(odolux::gen::CountLogbook(path)).c_str(), stdout);
  return 0;
}

int OpenAndMeasure(const char* path) {
  odolux::bench::BenchInteraction ui;
  odolux::ApplicationContext ctx(odolux::ShellEnvironment::FromSystem(), ui);
  // A logbook that does not open gives exit code 1 with no message.
  if (!ctx.document.Open(path, false)) return 1;
  struct rusage usage {};
  // ru_maxrss is divided by 1024, which gives whole MB where the kernel reports kilobytes, as
  // Linux does.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %d trips, %d drivers open; peak resident memory %ld MB\n", path,
              ctx.document.ledger.Count(), ctx.document.drivers.Count(), usage.ru_maxrss / 1024);
  return 0;
}

int main(int argc, char** argv) {
  // Commands taking one file are matched only with exactly that argument count. With any other
  // count they fall through to the generator's parser, which rejects the dashed word and prints
  // the usage.
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return OpenAndMeasure(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--stats") == 0) return Stats(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--plant-faults") == 0) return PlantFaults(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--legacy") == 0)
    return odolux::gen::LegacyCommand(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--print") == 0)
    return odolux::gen::PrintCommand(argc, argv);
  // Every argument beginning with "--export-" goes to ExportCommand, which tells the export kinds
  // apart.
  if (argc >= 2 && std::strncmp(argv[1], "--export-", 9) == 0)
    return odolux::gen::ExportCommand(argc, argv);
  odolux::gen::GeneratorOptions opt;
  bool haveTrips = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the next argument as a number up to max; when no argument follows, it fails without
    // moving i.
    auto value = [&](long max, long* out) {
      return i + 1 < argc && ParseCount(argv[++i], max, out);
    };
    long v = 0;
    if (a == "--trips") {
      if (!value(10000000, &v)) return Usage();
      opt.trips = static_cast<int>(v);
      haveTrips = true;
    } else if (a == "--receipts") {
      if (!value(10000000, &v)) return Usage();
      opt.receipts = static_cast<int>(v);
    } else if (a == "--seed") {
      // The bound is the largest std::uint32_t, so every accepted seed fits the cast below.
      if (!value(4294967295L, &v)) return Usage();
      opt.seed = static_cast<std::uint32_t>(v);
    } else if (a == "--mode") {
      if (i + 1 >= argc) return Usage();
      std::string m = argv[++i];
      if (m != "tax" && m != "free") return Usage();
      opt.taxMode = m == "tax";
    } else if (a == "--electric") {
      opt.electric = true;
    } else if (a == "--append") {
      opt.append = true;
    } else if (a == "--journal") {
      opt.journal = true;
    } else if (!a.empty() && a[0] != '-' && opt.path.empty()) {
      opt.path = a;
    } else {
      return Usage();
    }
  }
  // --trips must be given even though GeneratorOptions has a default trip count.
  if (opt.path.empty() || !haveTrips) return Usage();
  auto result = odolux::gen::GenerateLogbook(opt);
  if (!result.ok) {
    std::fprintf(stderr, "odolux-gen: %s\n", result.error.c_str());
    return 1;
  }
  // endOdometer is in tenths of a km, so 123456 prints as "12345.6 km".
  std::printf("%s: %d trips, %d receipts, odometer %d.%d km\n", opt.path.c_str(),
              result.tripsWritten, result.receiptsWritten, result.endOdometer / 10,
              result.endOdometer % 10);
  return 0;
}

/*
 * Supplies the benchmarks' logbooks and environment. CachedLogbook derives a file name from the
 * generator version and options, and generates the file with seed 42 only when it is missing.
 * WorkingCopy copies such a file to a per-name path for benchmarks that change it.
 * BenchEnvironment fixes folders, locale and today's date per benchmark name.
 */
#include "bench/gen/BenchLogbooks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/gen/LogbookGenerator.h"

namespace odolux::bench {
namespace {

std::string Folder() {
  const char* env = std::getenv("ODOLUX_BENCH_DIR");
  std::string dir = env && *env ? env : "/tmp/odolux-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

std::string CachedLogbook(int trips, int receipts, bool taxMode, bool journal) {
  // The generator's version is part of the name: a changed generator writes new logbooks.
  std::string path = Folder() + "/gen" + std::to_string(gen::kGeneratorVersion) + "-trips" +
                     std::to_string(trips) + "-receipts" + std::to_string(receipts) +
                     (taxMode ? "-tax" : "-free") + (journal ? "-journal" : "") + ".km2";
  if (!std::filesystem::exists(path)) {
    // The generator writes to a .part file that is renamed only after success. An aborted run
    // therefore never leaves a file at the final path, and any stale .part is removed first.
    std::string partial = path + ".part";
    std::filesystem::remove(partial);
    gen::GeneratorOptions opt;
    opt.path = partial;
    opt.trips = trips;
    opt.receipts = receipts;
    opt.seed = 42;
    opt.taxMode = taxMode;
    opt.journal = journal;
    auto result = gen::GenerateLogbook(opt);
    if (!result.ok) {
      std::fprintf(stderr, "generating %s failed: %s\n", path.c_str(), result.error.c_str());
      std::abort();
    }
    std::filesystem::rename(partial, path);
  }
  return path;
}

std::string WorkingCopy(const std::string& cached, const std::string& name) {
  std::string path = Folder() + "/work-" + name + ".km2";
  // Overwrites an earlier copy of the same name, so each call starts from the cached logbook's
  // state.
  std::filesystem::copy_file(cached, path, std::filesystem::copy_options::overwrite_existing);
  return path;
}

ShellEnvironment BenchEnvironment(const std::string& name) {
  ShellEnvironment env;
  std::string base = std::filesystem::temp_directory_path().string() + "/odolux-bench-" + name;
  env.configFolder = base + "/cfg";
  env.dataHome = base + "/home";
  env.computerName = "bench";
  env.localeName = "de_DE.UTF-8";
  // A fixed today keeps date-dependent results the same from run to run.
  env.today = Date{15, 12, 2026};
  return env;
}

}  // namespace odolux::bench

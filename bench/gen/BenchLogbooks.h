#pragma once
// Logbooks for the benchmarks, generated once into a cache folder
// ($ODOLUX_BENCH_DIR, default /tmp/odolux-bench) under a name that carries the generator's
// version, and copied for benchmarks that write.
#include <string>

#include "app/ShellContext.h"

namespace odolux::bench {

// Path of a cached logbook with this many trips and receipts (generated when missing).
// With `journal`, every trip is journalled as the new-trip command does.
std::string CachedLogbook(int trips, int receipts, bool taxMode = true, bool journal = false);

// A fixed environment for a benchmark's application context: settings and program folder under
// the temporary folder's "odolux-bench-NAME", a German locale, 15.12.2026 as today.
ShellEnvironment BenchEnvironment(const std::string& name);
// A fresh copy of a cached logbook that a benchmark may change.
std::string WorkingCopy(const std::string& cached, const std::string& name);

}  // namespace odolux::bench

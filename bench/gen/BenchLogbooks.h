#pragma once
// Logbooks for the benchmarks, generated once into a cache folder
// ($ODOLUX_BENCH_DIR, default /tmp/odolux-bench) under a name that carries the generator's
// version, and copied for benchmarks that write.
#include <string>

namespace odolux::bench {

// Path of a cached logbook with this many trips and receipts (generated when missing).
std::string CachedLogbook(int trips, int receipts, bool taxMode = true);
// A fresh copy of a cached logbook that a benchmark may change.
std::string WorkingCopy(const std::string& cached, const std::string& name);

}  // namespace odolux::bench

#pragma once
// The cache of the fleet overview: a logbook's summary stays valid while the file has the same
// size and modification time and the day it was made for is today (days since the last trip,
// dates in the future and the year's kilometres depend on the day). It is one JSON file per
// folder, replaced whole through a temporary file and a rename, so that a second program copy
// writing at the same time leaves one complete cache or the other; a damaged or foreign cache
// file counts as empty.
#include <cstdint>
#include <map>
#include <string>

#include "app/FleetOverview.h"

namespace odolux {

struct FleetCacheKey {
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds of the file's modification time
  Date day;
  friend bool operator==(const FleetCacheKey&, const FleetCacheKey&) = default;
};

struct FleetCacheEntry {
  FleetCacheKey key;
  FleetSummary summary;
};

using FleetCache = std::map<std::string, FleetCacheEntry>;  // by path

FleetCache LoadFleetCache(const std::string& cacheFile);
bool StoreFleetCache(const std::string& cacheFile, const FleetCache& cache);

}  // namespace odolux

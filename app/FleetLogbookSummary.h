#pragma once
// One logbook of the fleet overview: its file read as one snapshot, and the summary made from
// the bytes in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "app/FleetOverview.h"
#include "platform/RecordFileSystem.h"

namespace odolux {

// A logbook of a million trips takes about 270 MB; a larger file is not read into memory.
inline constexpr std::uint64_t kFleetLargestSnapshot = std::uint64_t{1} << 30;

struct FleetSnapshot {
  FleetState state = FleetState::kOk;  // kOk, kLocked or kUnreadable
  std::string error;                   // the system's text of a read error
  bool tooLarge = false;               // a logbook larger than the overview reads at once
  std::vector<std::uint8_t> bytes;
};

// Reads the whole file open as `handle` under a shared lock over every block it can ever have
// (the header included, so no append, move or rewrite of another copy is seen half done),
// waiting up to `lockWaitMs` for writers.
FleetSnapshot ReadFleetSnapshot(platform::RecordFileSystem& fs,
                                platform::RecordFileSystem::Handle handle, int lockWaitMs);

// The summary of a logbook file's bytes as of `today`; the file on disk is not touched.
FleetSummary SummarizeLogbookImage(const std::vector<std::uint8_t>& bytes, const Date& today,
                                   ShellContext& shell);

}  // namespace odolux

#pragma once
// Tracks of a GPS tracker (GPX) as drafts: each track, or each part of it after a stop of at
// least the stop time, becomes a draft with its day, departure and arrival in local time, the
// distance along its points (great-circle, a point that would need an implausible speed is
// dropped) and its start and end coordinates; a standard destination near either end gives
// the place and street. The driver completes purpose, type and the rest.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/CsvImport.h"
#include "ledger/DestinationPoints.h"

namespace odolux {

inline constexpr long long kNoGpxTime = -1LL << 62;

struct GpxPoint {
  GeoPoint point;
  long long utcSeconds = kNoGpxTime;  // seconds since 1970-01-01 UTC
};

struct GpxTrack {
  std::vector<GpxPoint> points;  // the track's segments one after another
};

struct GpxFile {
  std::vector<GpxTrack> tracks;
  int error = 0;  // msg::kNotGpx or msg::kGpxDamaged
  int errorLine = 0;
  std::string errorText;
};

GpxFile ReadGpx(std::string_view bytes);

struct GpxSettings {
  int stopMinutes = 5;
  double maxSpeedKmh = 300.0;  // a point that needs more is a jump of the receiver
  double maxJumpKm = 5.0;      // between two points without times
  std::string timeZone;        // IANA name; empty: the system's
};

// One row per part of a track with a distance; a track without one is a skipped row
// (msg::kTrackEmpty). `line` is the track's number.
std::vector<ImportRow> GpxRows(const GpxFile& file, const GpxSettings& settings,
                               const std::vector<DestinationPoint>& destinations);

}  // namespace odolux

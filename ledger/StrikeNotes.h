#pragma once
// When a trip of the tax-office mode was struck and which trip corrects it, kept in strike
// notes beside the trips (CStreichvermerk records): the trip record itself holds only its
// struck flag.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class CVarBase;

struct StrikeNote {
  Date struckOn;
  Time struckAt;
  std::uint32_t correctionId = 0;  // 0: struck without a correction
};

// The notes of the file by struck trip id; of several notes for one trip the last one in file
// order counts.
using StrikeNotes = std::unordered_map<std::uint32_t, StrikeNote>;
StrikeNotes LoadStrikeNotes(CVarBase& file);

// Notes that these trips were struck now, corrected by `correctionId` (0: none).
bool NoteStrike(CVarBase& file, const std::vector<std::uint32_t>& tripIds, const Date& day,
                const Time& time, std::uint32_t correctionId);

// Deletes every strike note (the logbook starts afresh once every trip is struck).
bool DeleteStrikeNotes(CVarBase& file);

}  // namespace odolux

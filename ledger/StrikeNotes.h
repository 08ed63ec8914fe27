#pragma once
// When a trip of the tax-office mode was struck and which trip corrects it, as the change
// journal tells it: the trip record itself holds only its struck flag.
#include <cstdint>
#include <unordered_map>

#include "common/DateTime.h"

namespace odolux {

class CVarBase;

struct StrikeNote {
  Date struckOn;
  Time struckAt;
  std::uint32_t correctionId = 0;  // 0: struck without a correction
};

// The notes by struck trip id, from the journal's strikes and corrections; a trip removed
// afterwards (the logbook started afresh) has none.
using StrikeNotes = std::unordered_map<std::uint32_t, StrikeNote>;
StrikeNotes LoadStrikeNotes(CVarBase& file);

}  // namespace odolux

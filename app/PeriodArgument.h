#pragma once
// The period of a command-line option: "all", a year "2025", a month "2025-03", or two days
// "2025-01-01..2025-06-30" (both included). Every date must exist in the logbook's calendar
// (1 January 1990 to 31 December 2100) and a range must not end before it starts.
#include <optional>
#include <string_view>

#include "common/Zeitraum.h"

namespace odolux {

std::optional<CZeitraum> ParsePeriodArgument(std::string_view text);

}  // namespace odolux

#pragma once
// A seal as the tool shows it and as the auditor's package holds it: text or JSON.
#include <cstdint>
#include <string>

#include "app/CommandLineOutput.h"
#include "data/CJahresabschluss.h"

namespace odolux {

std::string YearSealOutput(std::uint32_t sealId, const YearSealFields& seal, OutputFormat format);

}  // namespace odolux

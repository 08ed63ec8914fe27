#pragma once
// What the import keeps in the program settings: column mappings under names of the user's
// choosing, the names in one list, and the stop after which a GPS track is cut.
#include <optional>
#include <string>
#include <vector>

namespace odolux {

class ProgramSettings;

namespace settings {
inline constexpr const char* kImportMappingFormat = "ImportMapping %s";  // GLOBAL, a mapping text
inline constexpr const char* kImportMappingNames = "ImportMappings";     // GLOBAL, names by "|"
inline constexpr const char* kGpxStopMinutes = "GpxStopMinutes";         // GLOBAL, default 5
}  // namespace settings

inline constexpr int kDefaultGpxStopMinutes = 5;

std::optional<std::string> LoadImportMapping(const ProgramSettings& settings,
                                             const std::string& name);
bool SaveImportMapping(ProgramSettings& settings, const std::string& name,
                       const std::string& mappingText);
std::vector<std::string> ImportMappingNames(const ProgramSettings& settings);
int GpxStopMinutes(const ProgramSettings& settings);

}  // namespace odolux

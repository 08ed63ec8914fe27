/*
 * Keeps named import column mappings in the global settings section, each mapping's text under a
 * key formed from its name and all names in one list joined by "|". It also reads the GPX stop
 * minutes with a fallback to the default.
 */
#include "app/ImportSettings.h"

#include "app/Settings.h"
#include "common/TextCase.h"
#include "common/TextFormat.h"

namespace odolux {
namespace {

std::string KeyOf(const std::string& name) {
  return FormatText(settings::kImportMappingFormat, {name});
}

}  // namespace

std::optional<std::string> LoadImportMapping(const ProgramSettings& s, const std::string& name) {
  const std::string text = s.ReadString(SettingsSection::Global, KeyOf(name));
  // An empty stored text reads as no mapping, so a mapping saved as "" cannot be loaded back.
  if (text.empty()) return std::nullopt;
  return text;
}

bool SaveImportMapping(ProgramSettings& s, const std::string& name, const std::string& text) {
  std::vector<std::string> names = ImportMappingNames(s);
  bool known = false;
  // Names are compared without letter case, so saving "bank" when "Bank" is listed adds no second
  // entry and the list keeps its old spelling.
  for (const std::string& n : names) known |= EqualsIgnoreCase(n, name);
  if (!known) names.push_back(name);
  std::string joined;
  // The names are joined with "|" and no bar at either end, for example "a" and "b" give "a|b".
  for (const std::string& n : names) joined += (joined.empty() ? "" : "|") + n;
  return s.WriteString(SettingsSection::Global, KeyOf(name), text) &&
         s.WriteString(SettingsSection::Global, settings::kImportMappingNames, joined);
}

std::vector<std::string> ImportMappingNames(const ProgramSettings& s) {
  std::vector<std::string> names;
  const std::string joined = s.ReadString(SettingsSection::Global, settings::kImportMappingNames);
  std::size_t from = 0;
  while (from < joined.size()) {
    std::size_t bar = joined.find('|', from);
    if (bar == std::string::npos) bar = joined.size();
    // Empty pieces are skipped, so "a||b|" yields only "a" and "b".
    if (bar > from) names.push_back(joined.substr(from, bar - from));
    from = bar + 1;
  }
  return names;
}

int GpxStopMinutes(const ProgramSettings& s) {
  const int minutes =
      s.ReadInt(SettingsSection::Global, settings::kGpxStopMinutes, kDefaultGpxStopMinutes);
  // Zero or a negative stored value falls back to the default of 5 minutes.
  return minutes > 0 ? minutes : kDefaultGpxStopMinutes;
}

}  // namespace odolux

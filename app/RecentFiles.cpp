#include "app/RecentFiles.h"

#include <algorithm>

#include "app/Settings.h"
#include "common/TextCase.h"

namespace odolux {

namespace {
std::string KeyOf(std::size_t index) {
  return "LastFile" + std::to_string(index + 1);
}
}  // namespace

void RecentFiles::Load(const ProgramSettings& settings) {
  m_entries.clear();
  for (std::size_t i = 0; i < kMaxEntries; ++i) {
    std::string path = settings.ReadString(SettingsSection::Computer, KeyOf(i));
    if (!path.empty()) m_entries.push_back(std::move(path));
  }
}

void RecentFiles::Save(ProgramSettings& settings) const {
  for (std::size_t i = 0; i < kMaxEntries; ++i) {
    settings.WriteString(SettingsSection::Computer, KeyOf(i),
                         i < m_entries.size() ? m_entries[i] : std::string{});
  }
}

void RecentFiles::Add(std::string_view path, ProgramSettings& settings) {
  if (path.empty()) return;
  if (!m_entries.empty() && EqualsIgnoreCase(m_entries.front(), path)) return;
  std::erase_if(m_entries, [&](const std::string& e) { return EqualsIgnoreCase(e, path); });
  m_entries.insert(m_entries.begin(), std::string(path));
  if (m_entries.size() > kMaxEntries) m_entries.resize(kMaxEntries);
  Save(settings);
}

bool RecentFiles::Remove(std::string_view path, ProgramSettings& settings) {
  const auto removed =
      std::erase_if(m_entries, [&](const std::string& e) { return EqualsIgnoreCase(e, path); });
  if (removed == 0) return false;
  Save(settings);
  return true;
}

}  // namespace odolux

/*
 * Holds the list in m_entries and writes all five keys after every change. Load drops empty keys,
 * so a gap such as an empty "LastFile3" moves the later entries up at the next Save.
 */
#include "app/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Settings.h"

namespace odolux {

namespace {
// Index 0 gives "LastFile1".
std::string KeyOf(std::size_t index) {
  return "LastFile" + std::to_string(index + 1);
}

// Makes the path absolute, then resolves the part that exists. On an error it keeps the absolute
// or raw text; lexically_normal removes "." and "..".
std::string CanonicalSpelling(std::string_view path) {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  const stdfs::path absolute = stdfs::absolute(stdfs::path(path), ec);
  if (ec) return std::string(path);
  const stdfs::path canonical = stdfs::weakly_canonical(absolute, ec);
  return (ec ? absolute : canonical).lexically_normal().string();
}
}  // namespace

bool SamePath(std::string_view a, std::string_view b) {
  // Identical texts need no file system access, and an empty path equals only an empty one.
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  return CanonicalSpelling(a) == CanonicalSpelling(b);
}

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
  // Already first: nothing changes and nothing is saved.
  if (!m_entries.empty() && SamePath(m_entries.front(), path)) return;
  // Removes every equal entry, not only the first.
  std::erase_if(m_entries, [&](const std::string& e) { return SamePath(e, path); });
  m_entries.insert(m_entries.begin(), std::string(path));
  // The oldest entry beyond five drops off.
  if (m_entries.size() > kMaxEntries) m_entries.resize(kMaxEntries);
  Save(settings);
}

bool RecentFiles::Remove(std::string_view path, ProgramSettings& settings) {
  const auto removed =
      std::erase_if(m_entries, [&](const std::string& e) { return SamePath(e, path); });
  // Nothing is saved when no entry matched.
  if (removed == 0) return false;
  Save(settings);
  return true;
}

}  // namespace odolux

/*
 * Finds the program folder and builds each other folder and path by appending to it: data,
 * temporary and backup. ResolveProgramFolder picks the folder and records it, Paths is built from
 * the result, and EnsureFolders creates the folders on disk.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Registry.h"
#include "common/PathText.h"

namespace odolux {

namespace {

// The error_code overload makes a missing or unreadable path give false instead of throwing.
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string DefaultDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; a relative or empty one falls through to HOME.
  if (xdg && *xdg == '/') return WithTrailingSlash(xdg) + "odolux3/";
  const char* home = std::getenv("HOME");
  // Without HOME the folder lies under /tmp.
  return WithTrailingSlash(home && *home ? home : "/tmp") + ".local/share/odolux3/";
}

std::string ResolveProgramFolder(Registry& registry, const std::string& dataHome) {
  const std::string registered = WithTrailingSlash(registry.Read(kProfileKey, "Path"));
  // Only an absolute folder counts; a relative one would depend on the working directory.
  if (!registered.empty() && registered.front() == '/' && IsDirectory(registered)) {
    return registered;
  }
  const std::string folder = WithTrailingSlash(dataHome);
  // A registered path that is relative or does not exist is left in the registry; only an empty
  // entry gets recorded.
  if (registered.empty()) registry.Write(kProfileKey, "Path", folder);
  return folder;
}

Paths::Paths(std::string programFolder)
    : m_programFolder(WithTrailingSlash(std::move(programFolder))) {}

std::string Paths::ProgramPath(std::string_view name) const {
  return m_programFolder + std::string(name);
}
std::string Paths::DataFolder() const {
  return m_programFolder + "daten/";
}
std::string Paths::DataPath(std::string_view name) const {
  return DataFolder() + std::string(name);
}
std::string Paths::TempFolder() const {
  // Has no trailing slash, unlike the other folders; TempPath adds it.
  return m_programFolder + "tmp";
}
std::string Paths::TempPath(std::string_view name) const {
  return TempFolder() + "/" + std::string(name);
}
std::string Paths::BackupFolder() const {
  return m_programFolder + "backup/";
}
std::string Paths::BackupPath(std::string_view name) const {
  return BackupFolder() + std::string(name);
}

bool Paths::EnsureFolders() const {
  bool ok = true;
  // Errors from create_directories are ignored. Each folder counts as made when it exists
  // afterwards, and the loop goes on after a failure.
  for (const std::string& folder : {m_programFolder, DataFolder(), TempFolder(), BackupFolder()}) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ok = ok && IsDirectory(folder);
  }
  return ok;
}

}  // namespace odolux

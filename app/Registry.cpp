/*
 * Maps "/"-separated key paths onto sections of a single INI file in the configuration folder.
 * Each read or write first turns its key path into a section name with SectionFor, then hands it
 * to the IniFile. Writes create the folder first, so a new profile needs no setup step.
 */
#include "app/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/TextCase.h"

namespace odolux {

namespace {
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

std::string DefaultConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME is used. A relative or empty one falls through to HOME, and
  // without HOME the folder goes under /tmp.
  if (xdg && *xdg == '/') return WithSlash(xdg) + kCompanyKey + "/";
  const char* home = std::getenv("HOME");
  return WithSlash(home && *home ? home : "/tmp") + ".config/" + kCompanyKey + "/";
}

Registry::Registry(std::string folder)
    : m_folder(WithSlash(std::move(folder))), m_file(m_folder + "registry.ini") {}

// Leading slashes are dropped and only the first part is compared. "/hkey_current_user/Software/x"
// gives "HKEY_CURRENT_USER/Software/x", but "Software/x" gives "HKEY_LOCAL_MACHINE/x": that first
// part is replaced, not kept.
std::string Registry::SectionFor(std::string_view keyPath) {
  while (!keyPath.empty() && keyPath.front() == '/') keyPath.remove_prefix(1);
  const std::size_t slash = keyPath.find('/');
  const std::string_view root = keyPath.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : keyPath.substr(slash);
  if (EqualsIgnoreCase(root, "HKEY_CURRENT_USER")) return "HKEY_CURRENT_USER" + std::string(rest);
  return "HKEY_LOCAL_MACHINE" + std::string(rest);
}

std::string Registry::Read(std::string_view keyPath, std::string_view valueName) const {
  return m_file.ReadString(SectionFor(keyPath), valueName);
}

bool Registry::Write(std::string_view keyPath, std::string_view valueName, std::string_view value) {
  std::error_code ec;
  // The error code is ignored; only WriteString's result is returned.
  std::filesystem::create_directories(m_folder, ec);
  return m_file.WriteString(SectionFor(keyPath), valueName, value);
}

int Registry::ReadInt(std::string_view keyPath, std::string_view valueName, int fallback) const {
  return m_file.ReadInt(SectionFor(keyPath), valueName, fallback);
}

bool Registry::WriteInt(std::string_view keyPath, std::string_view valueName, int value) {
  return Write(keyPath, valueName, std::to_string(value));
}

}  // namespace odolux

#pragma once
// The user's registry profile. On this platform it is one INI file, "registry.ini", in the
// configuration folder (normally $XDG_CONFIG_HOME/karvello/, see DefaultConfigFolder()); each
// "/"-separated key path is one section. A path starts with its root key: "HKEY_CURRENT_USER",
// any other first part means "HKEY_LOCAL_MACHINE". Reading a missing value gives "".
#include <string>
#include <string_view>

#include "app/IniFile.h"

namespace odolux {

inline constexpr const char* kCompanyKey = "karvello";
// The key paths of the application profiles of this and the two earlier product generations.
inline constexpr const char* kProfileKey = "HKEY_CURRENT_USER/Software/karvello/Odolux 3/Odolux 3";
inline constexpr const char* kSecondGenerationProfileKey =
    "HKEY_CURRENT_USER/Software/karvello/Odolux 2/Odolux 2";
inline constexpr const char* kFirstGenerationProfileKey =
    "HKEY_CURRENT_USER/Software/karvello/Odolux/Odolux";

// $XDG_CONFIG_HOME/karvello/ or, without it, $HOME/.config/karvello/ (with trailing "/").
std::string DefaultConfigFolder();

class Registry {
 public:
  // `folder` is the configuration folder; it is created on the first write.
  explicit Registry(std::string folder);

  const std::string& Folder() const { return m_folder; }

  std::string Read(std::string_view keyPath, std::string_view valueName) const;
  bool Write(std::string_view keyPath, std::string_view valueName, std::string_view value);
  // An integer value; `fallback` when missing or empty.
  int ReadInt(std::string_view keyPath, std::string_view valueName, int fallback) const;
  bool WriteInt(std::string_view keyPath, std::string_view valueName, int value);

  // The section name a key path is stored under ("HKEY_LOCAL_MACHINE/…" for other roots).
  static std::string SectionFor(std::string_view keyPath);

 private:
  std::string m_folder;
  IniFile m_file;
};

}  // namespace odolux

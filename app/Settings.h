#pragma once
// The program settings in "data.ini" in the data folder: the section "GLOBAL" and the section of
// this computer (the safe name of the computer name, "GLOBAL" when that is empty). Every value is
// written at once; a missing key reads as its default.
#include <string>
#include <string_view>
#include <vector>

#include "app/IniFile.h"

namespace odolux {

enum class SettingsSection { Global, Computer };

namespace settings {
inline constexpr const char* kGlobalSection = "GLOBAL";
inline constexpr const char* kTakeOver = "Uebernehmen";             // GLOBAL, default 0
inline constexpr const char* kLastFileFormat = "LastFile%d";        // computer, 1..5
inline constexpr const char* kLastChild = "LastChild";              // computer, default 1
inline constexpr const char* kShowHelp = "ShowHelp";                // computer, default 1
inline constexpr const char* kTripPeriod = "Zeitraum";              // computer, default 0
inline constexpr const char* kEvaluationPeriod = "ZeitraumKosten";  // computer, default 0
inline constexpr const char* kMsgSaveAs = "MsgSaveAs";              // computer, default 1
inline constexpr const char* kListWidthFormat = "ListWidth%d";      // computer, 0..3

// The default of a key when it is missing or empty (0 for keys without one).
int DefaultOf(std::string_view key);
}  // namespace settings

// The computer section's name for a computer name.
std::string ComputerSectionName(std::string_view computerName);
// gethostname(), "" when it fails.
std::string SystemComputerName();

class ProgramSettings {
 public:
  // `dataFolder` holds "data.ini".
  ProgramSettings(const std::string& dataFolder, std::string_view computerName);

  const std::string& ComputerSection() const { return m_computerSection; }
  const IniFile& File() const { return m_file; }

  std::string ReadString(SettingsSection section, std::string_view key) const;
  // Integer read; a missing or empty value gives the key's default (settings::DefaultOf).
  int ReadInt(SettingsSection section, std::string_view key) const;
  int ReadInt(SettingsSection section, std::string_view key, int fallback) const;
  bool WriteString(SettingsSection section, std::string_view key, std::string_view value);
  bool WriteInt(SettingsSection section, std::string_view key, int value);
  bool Remove(SettingsSection section, std::string_view key);

  // Column widths of list `list` (0 trip list, 1 and 2 the receipt list's modes, 3 the cost
  // report) as stored in "ListWidth%d"; empty when none are stored. Non-numbers read as 0.
  std::vector<int> ReadListWidths(int list) const;
  bool WriteListWidths(int list, const std::vector<int>& widths);

 private:
  const std::string& SectionName(SettingsSection section) const;

  IniFile m_file;
  std::string m_globalSection = settings::kGlobalSection;
  std::string m_computerSection;
};

}  // namespace odolux

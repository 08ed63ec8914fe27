/*
 * Every read and write goes to one of two sections of the IniFile "data.ini" in the data folder:
 * the fixed global section or the computer section derived from the computer name. Integer reads
 * without a fallback take the key's default from DefaultOf. Column widths of a list are kept as
 * one comma-separated text under "ListWidth" plus the list number in the computer section.
 */
#include "app/Settings.h"

#include <unistd.h>

#include "app/Paths.h"
#include "common/TextCase.h"

namespace odolux {

int settings::DefaultOf(std::string_view key) {
  // Keys are compared ignoring letter case, so "showhelp" also gives 1; only these three keys
  // default to 1, every other key to 0.
  for (const char* oneByDefault : {kLastChild, kShowHelp, kMsgSaveAs}) {
    if (EqualsIgnoreCase(key, oneByDefault)) return 1;
  }
  return 0;
}

std::string ComputerSectionName(std::string_view computerName) {
  std::string name = SafeName(computerName);
  // A computer name whose safe name is empty shares the global section rather than getting a
  // section with an empty name.
  return name.empty() ? std::string(settings::kGlobalSection) : name;
}

std::string SystemComputerName() {
  char buffer[256] = {};
  // One byte less than the buffer is passed, so the zeroed last byte still ends the text when a
  // long name is cut off.
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  return buffer;
}

ProgramSettings::ProgramSettings(const std::string& dataFolder, std::string_view computerName)
    : m_file(WithTrailingSlash(dataFolder) + "data.ini"),
      m_computerSection(ComputerSectionName(computerName)) {}

const std::string& ProgramSettings::SectionName(SettingsSection section) const {
  return section == SettingsSection::Global ? m_globalSection : m_computerSection;
}

std::string ProgramSettings::ReadString(SettingsSection section, std::string_view key) const {
  return m_file.ReadString(SectionName(section), key);
}

int ProgramSettings::ReadInt(SettingsSection section, std::string_view key) const {
  return ReadInt(section, key, settings::DefaultOf(key));
}

int ProgramSettings::ReadInt(SettingsSection section, std::string_view key, int fallback) const {
  return m_file.ReadInt(SectionName(section), key, fallback);
}

bool ProgramSettings::WriteString(SettingsSection section, std::string_view key,
                                  std::string_view value) {
  return m_file.WriteString(SectionName(section), key, value);
}

bool ProgramSettings::WriteInt(SettingsSection section, std::string_view key, int value) {
  return m_file.WriteInt(SectionName(section), key, value);
}

bool ProgramSettings::Remove(SettingsSection section, std::string_view key) {
  return m_file.RemoveKey(SectionName(section), key);
}

std::vector<int> ProgramSettings::ReadListWidths(int list) const {
  const std::string text =
      ReadString(SettingsSection::Computer, "ListWidth" + std::to_string(list));
  std::vector<int> widths;
  if (text.empty()) return widths;
  std::size_t start = 0;
  // The test is "<=" so that a trailing comma yields one more entry: "80,120," traced gives 80,
  // 120 and then 0 for the empty end; at most 64 widths are read.
  while (start <= text.size() && widths.size() < 64) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    int value = 0;
    // Digits are read until the first non-digit, so "12px" gives 12 and "x" gives 0.
    for (std::size_t i = start; i < comma && text[i] >= '0' && text[i] <= '9'; ++i) {
      value = value * 10 + (text[i] - '0');
      // Capping after each digit keeps value * 10 within int however long the digit run is.
      if (value > 100000) value = 100000;
    }
    widths.push_back(value);
    start = comma + 1;
  }
  return widths;
}

bool ProgramSettings::WriteListWidths(int list, const std::vector<int>& widths) {
  // No blanks between entries; an empty vector writes "", which ReadListWidths reads back as no
  // widths.
  std::string text;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(widths[i]);
  }
  return WriteString(SettingsSection::Computer, "ListWidth" + std::to_string(list), text);
}

}  // namespace odolux

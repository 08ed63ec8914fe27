/*
 * Holds the current language and date format, stores both in the application profile, and turns
 * string ids and German texts into the current language. Initialise at start-up and ApplyChoice
 * later set both values through SetLanguage and SetDateFormat. The text and date calls then read
 * m_language or m_dateFormat. Language 0 uses the German texts and needs no file.
 */
#include "app/Localization.h"

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "app/RegionalDefaults.h"
#include "app/Registry.h"
#include "common/DateFormat.h"
#include "common/StringTable.h"

namespace odolux {

namespace {
constexpr const char* kLanguageValue = "Language";
constexpr const char* kDateFormatValue = "DateFormat";
}  // namespace

Localization::Localization(const StringTable& german) : m_german(german) {}

// The table is emptied first, so a failed load leaves no texts of the previous language. Folders
// are tried in order; a folder whose file is missing or fails to load is passed over.
bool Localization::SetLanguage(int language) {
  m_table.Clear();
  m_language = NormalisedLanguage(language);
  if (m_language == 0) return true;
  const std::string name = LanguageFileName(m_language);
  for (const auto& folder : m_folders) {
    const std::string path = WithTrailingSlash(folder) + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (m_table.LoadLanguageFile(path, m_language)) return true;
  }
  // No folder held a loadable file, so the language falls back to 0.
  m_language = 0;
  return false;
}

void Localization::SetDateFormat(int dateFormat) {
  // A format outside the known range becomes 0.
  m_dateFormat = dateFormat >= 0 && dateFormat < kDateFormatCount ? dateFormat : 0;
}

void Localization::Initialise(Registry& registry, const RegionalDefaults& regional) {
  // -1 marks a value that is missing from the profile.
  int language = registry.ReadInt(kProfileKey, kLanguageValue, -1);
  if (language < 0) {
    language = regional.language;
    registry.WriteInt(kProfileKey, kLanguageValue, language);
  }
  SetLanguage(language);
  int dateFormat = registry.ReadInt(kProfileKey, kDateFormatValue, -1);
  if (dateFormat < 0) {
    // Regional settings that could not be determined give date format 0.
    dateFormat = regional.determined ? regional.dateFormat : 0;
    registry.WriteInt(kProfileKey, kDateFormatValue, dateFormat);
  }
  SetDateFormat(dateFormat);
}

void Localization::ApplyChoice(int language, int dateFormat, Registry& registry) {
  // A language outside the known range keeps the current one.
  const int chosenLanguage = language >= 0 && language < kLanguageCount ? language : m_language;
  SetDateFormat(dateFormat);
  registry.WriteInt(kProfileKey, kLanguageValue, chosenLanguage);
  // The validated date format is written, because SetDateFormat ran first. The language is written
  // before it is loaded, so it stays stored even if its file then fails to load.
  registry.WriteInt(kProfileKey, kDateFormatValue, m_dateFormat);
  SetLanguage(chosenLanguage);
}

std::string Localization::Translate(std::string_view german) const {
  return m_table.Translate(german, m_language);
}

std::string Localization::Text(int id) const {
  return Translate(m_german.Text(id));
}

std::string Localization::Date(const odolux::Date& date) const {
  return FormatDate(date, m_dateFormat);
}

std::string Localization::DayMonth(const odolux::Date& date) const {
  return FormatDayMonth(date, m_dateFormat);
}

std::string Localization::LongDate(const odolux::Date& date) const {
  return FormatLongDate(date, m_dateFormat, *this);
}

std::string Localization::TimeOfDay(const odolux::Time& time) const {
  // Times follow the language, not the date format.
  return FormatTime(time, m_language);
}

}  // namespace odolux

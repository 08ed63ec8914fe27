#pragma once
// The user-interface language and date format of the running program, and the texts by string
// id through the translation. This is the program's TextSource.
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/TextSource.h"
#include "common/Translation.h"

namespace odolux {

class Registry;
class StringTable;
struct RegionalDefaults;

class Localization : public TextSource {
 public:
  // `german` is the string table (normally StringTable::German()); it must outlive this object.
  explicit Localization(const StringTable& german);

  // Folders searched for language files, in order (the program folder, then the data folder).
  void SetLanguageFolders(std::vector<std::string> folders) { m_folders = std::move(folders); }

  // Start-up: reads "Language" and "DateFormat" from the application profile; a missing value is
  // taken from the regional defaults and written back. A language whose file cannot be found or
  // read falls back to German without a message.
  void Initialise(Registry& registry, const RegionalDefaults& regional);

  // The language dialog's OK: stores a valid language and the date format, writes both and
  // reloads the language as at start-up.
  void ApplyChoice(int language, int dateFormat, Registry& registry);

  // Makes `language` current and loads its file; false (and German) when the file is missing.
  bool SetLanguage(int language);
  void SetDateFormat(int dateFormat);

  int Language() const { return m_language; }
  int DateFormat() const { return m_dateFormat; }
  const TranslationTable& Table() const { return m_table; }

  // The translation of a German text into the current language.
  std::string Translate(std::string_view german) const override;
  // TextSource: the German text of the id, translated.
  std::string Text(int id) const override;

  // Formats in the current date format and language.
  std::string Date(const odolux::Date& date) const;
  std::string DayMonth(const odolux::Date& date) const;
  std::string LongDate(const odolux::Date& date) const;
  std::string TimeOfDay(const odolux::Time& time) const;

 private:
  const StringTable& m_german;
  std::vector<std::string> m_folders;
  TranslationTable m_table;
  int m_language = 0;
  int m_dateFormat = 0;
};

}  // namespace odolux

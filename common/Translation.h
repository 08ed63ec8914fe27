#pragma once
// Languages and the translation of German texts.
//
// The program's texts are German. Another language comes from a language file that maps German
// texts to translations; a text is translated by looking up its exact German wording (ignoring
// letter case; the first occurrence counts; an empty translation keeps the German text).
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace odolux {

inline constexpr int kLanguageCount = 7;

struct LanguageInfo {
  int index;
  int nameId;        // string id of the language's own name
  const char* code;  // file code
  bool offered;      // listed in the language dialog
};

// 0 Deutsch "de", 1 Nederlands "nl", 2 English "com", 3 Français "fr", 4 Español "es",
// 5 Italiano "it", 6 Polski "pl". Italiano and Polski are not offered in the dialog.
const std::array<LanguageInfo, kLanguageCount>& Languages();
// An index outside 0..6 counts as 0.
int NormalisedLanguage(int index);
const char* LanguageCode(int index);

// The base language file name and the name for a language: "lang_odolux3_" + code + ".ini".
inline constexpr const char* kBaseLanguageFile = "lang_odolux3_de.ini";
std::string LanguageFileName(int index);

// The character conversions of language files: "\n" and "\t" become a line feed and a tab,
// carriage returns are removed and "&#" + decimal number + ";" becomes that character (UTF-8).
std::string ConvertLanguageText(std::string_view text);

class TranslationTable {
 public:
  // Loads a language file of the one-language form ("item=German<TAB>translation") into the
  // column of `language`. Clears the table first. False when the file cannot be opened.
  bool LoadLanguageFile(const std::string& path, int language);
  // Loads a file of the multi-language form ("item=de#nl#com#fr#es#it#pl"; conversions only
  // after a line "utf8=" with a value above 0). Clears the table first.
  bool LoadMultiLanguageFile(const std::string& path);
  // The same from text already in memory (for tests and resources).
  void ParseLanguageFile(std::string_view content, int language);
  void ParseMultiLanguageFile(std::string_view content);

  void Clear();
  bool Loaded() const { return m_loaded; }
  std::size_t Size() const { return m_columns[0].size(); }

  // True when the table holds a translation of the German text into `language` (even one that
  // reads the same).
  bool HasTranslation(std::string_view german, int language) const;
  // The translation of a German text into `language`, or the text itself.
  std::string Translate(std::string_view german, int language) const;

 private:
  void Add(std::string german, int language, std::string translation);
  void AddRow(std::array<std::string, kLanguageCount> row);

  std::array<std::vector<std::string>, kLanguageCount> m_columns;
  std::unordered_map<std::string, std::size_t> m_firstRow;  // folded German text → row
  bool m_loaded = false;
};

}  // namespace odolux

/*
 * Loads language files into a table with one column per language (column 0 holds the German text)
 * and a map from the case-folded German text to its row. Both parse functions clear the table, add
 * rows through AddRow and set the loaded flag; both load functions read the whole file first and
 * clear the table if the read fails. Translate and HasTranslation look up the row through the map
 * and read the column of the requested language. ConvertLanguageText turns the escapes and numeric
 * character references of the files into plain UTF-8.
 */
#include "common/Translation.h"

#include <fstream>
#include <sstream>

#include "common/StringIds.h"
#include "common/TextCase.h"
#include "common/TextEdit.h"
#include "common/TextLines.h"

namespace odolux {

namespace {

// Byte limit passed to ReadWholeFile for every language file (32 × 1024 × 1024).
constexpr std::size_t kMaxLanguageFile = 32 * 1024 * 1024;

// Writes one code point as 1 to 4 UTF-8 bytes. For example, 0xE9 is below 0x800, so it becomes
// 0xC3 0xA9. The only caller passes code points from 1 to 0x10FFFF, excluding surrogates.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The loop also runs at i == size, so the last part is always pushed. Empty text therefore gives
// one empty part, and parts[0] always exists. Adjacent separators give empty parts: "a\t\tb" gives
// "a", "", "b".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Calls `onLine(key, value)` for every "key=value" line.
template <typename F>
void ForEachEntry(std::string_view content, F onLine) {
  // Lines without '=' are skipped. The split is at the first '=', so the value may itself contain
  // '='. Only the key is trimmed.
  ForEachLine(content, [&](std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    onLine(Trim(line.substr(0, eq)), line.substr(eq + 1));
  });
}

bool ReadFile(const std::string& path, std::string& content) {
  return ReadWholeFile(path, kMaxLanguageFile, content);
}

}  // namespace

const std::array<LanguageInfo, kLanguageCount>& Languages() {
  static const std::array<LanguageInfo, kLanguageCount> table = {{
      {0, msg::kTextFirstLanguageName + 0, "de", true},
      {1, msg::kTextFirstLanguageName + 1, "nl", true},
      {2, msg::kTextFirstLanguageName + 2, "com", true},
      {3, msg::kTextFirstLanguageName + 3, "fr", true},
      {4, msg::kTextFirstLanguageName + 4, "es", true},
      {5, msg::kTextFirstLanguageName + 5, "it", false},
      {6, msg::kTextFirstLanguageName + 6, "pl", false},
  }};
  return table;
}

int NormalisedLanguage(int index) {
  return index >= 0 && index < kLanguageCount ? index : 0;
}

const char* LanguageCode(int index) {
  return Languages()[static_cast<std::size_t>(NormalisedLanguage(index))].code;
}

// Replaces the trailing 7 characters "_de.ini" of the base name. For example, index 2 gives
// "lang_odolux3_com.ini", and an out-of-range index gives the "de" name.
std::string LanguageFileName(int index) {
  std::string name = kBaseLanguageFile;
  name.replace(name.size() - std::string_view("_de.ini").size(), std::string::npos,
               std::string("_") + LanguageCode(index) + ".ini");
  return name;
}

std::string ConvertLanguageText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    // Only "\n" and "\t" are escapes; any other backslash is copied unchanged.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
      out += text[i + 1] == 'n' ? '\n' : '\t';
      ++i;
      continue;
    }
    // Reads at most 8 digits (j − i stays below 10), so cp cannot overflow. A reference counts
    // only with at least one digit, a closing ';', and a value that is non-zero, at most 0x10FFFF
    // and not a surrogate. For example, "&#233;" gives cp 233, which is é. Otherwise the '&' is
    // copied and the following characters are copied as ordinary text.
    if (c == '&' && i + 2 < text.size() && text[i + 1] == '#') {
      std::size_t j = i + 2;
      char32_t cp = 0;
      while (j < text.size() && j - i < 10 && text[j] >= '0' && text[j] <= '9') {
        cp = cp * 10 + static_cast<char32_t>(text[j] - '0');
        ++j;
      }
      const bool valid = j > i + 2 && j < text.size() && text[j] == ';' && cp > 0 &&
                         cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
      if (valid) {
        AppendUtf8(out, cp);
        // i now points at the ';', and the loop's ++i steps past it.
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void TranslationTable::Clear() {
  for (auto& column : m_columns) column.clear();
  m_firstRow.clear();
  m_loaded = false;
}

void TranslationTable::AddRow(std::array<std::string, kLanguageCount> row) {
  const std::size_t index = m_columns[0].size();
  // emplace leaves an existing key untouched, so lookups reach the first row with that German
  // text. Later duplicates are still appended to every column, which keeps all columns the same
  // length.
  m_firstRow.emplace(FoldCase(row[0]), index);  // keeps the first occurrence
  for (std::size_t c = 0; c < kLanguageCount; ++c) m_columns[c].push_back(std::move(row[c]));
}

void TranslationTable::Add(std::string german, int language, std::string translation) {
  std::array<std::string, kLanguageCount> row;
  row[0] = std::move(german);
  // The translation goes into the normalised column; every other column of the row stays empty.
  row[static_cast<std::size_t>(NormalisedLanguage(language))] = std::move(translation);
  AddRow(std::move(row));
}

void TranslationTable::ParseLanguageFile(std::string_view content, int language) {
  Clear();
  ForEachEntry(content, [&](std::string_view key, std::string_view value) {
    if (!EqualsIgnoreCase(key, "item")) return;  // "utf8" and others: nothing to do
    const auto parts = SplitAt(value, '\t');
    // A line without a tab gets an empty translation, which Translate treats as untranslated. Any
    // parts after the second are ignored.
    std::string german = ConvertLanguageText(parts[0]);
    if (german.empty()) return;
    Add(std::move(german), language, parts.size() > 1 ? ConvertLanguageText(parts[1]) : "");
  });
  m_loaded = true;
}

void TranslationTable::ParseMultiLanguageFile(std::string_view content) {
  Clear();
  bool convert = false;
  ForEachEntry(content, [&](std::string_view key, std::string_view value) {
    // The leading digits are parsed, stopping at the first non-digit or once above 1000. For
    // example, "utf8=1" switches conversion on, and "utf8=0" or "utf8=yes" switches it off. The
    // setting applies only to item lines after it.
    if (EqualsIgnoreCase(key, "utf8")) {
      int n = 0;
      for (char c : Trim(value)) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 1000) break;
      }
      convert = n > 0;
      return;
    }
    if (!EqualsIgnoreCase(key, "item")) return;
    // Missing parts leave those language columns empty, and parts beyond the seventh are ignored.
    const auto parts = SplitAt(value, '#');
    std::array<std::string, kLanguageCount> row;
    for (std::size_t c = 0; c < kLanguageCount && c < parts.size(); ++c) {
      row[c] = convert ? ConvertLanguageText(parts[c]) : std::string(parts[c]);
    }
    if (row[0].empty()) return;
    AddRow(std::move(row));
  });
  m_loaded = true;
}

bool TranslationTable::LoadLanguageFile(const std::string& path, int language) {
  std::string content;
  if (!ReadFile(path, content)) {
    // Clearing on failure leaves no stale rows and sets Loaded() to false.
    Clear();
    return false;
  }
  ParseLanguageFile(content, language);
  return true;
}

bool TranslationTable::LoadMultiLanguageFile(const std::string& path) {
  std::string content;
  if (!ReadFile(path, content)) {
    Clear();
    return false;
  }
  ParseMultiLanguageFile(content);
  return true;
}

bool TranslationTable::HasTranslation(std::string_view german, int language) const {
  // Column 0 is the German source itself, so language 0 never counts as a translation.
  if (language <= 0 || language >= kLanguageCount) return false;
  const auto it = m_firstRow.find(FoldCase(german));
  return it != m_firstRow.end() &&
         !m_columns[static_cast<std::size_t>(language)][it->second].empty();
}

std::string TranslationTable::Translate(std::string_view german, int language) const {
  // Returns the German text unchanged for language 0, an out-of-range language, or a table that is
  // not loaded.
  if (language <= 0 || language >= kLanguageCount || !m_loaded) return std::string(german);
  const auto it = m_firstRow.find(FoldCase(german));
  if (it == m_firstRow.end()) return std::string(german);
  const std::string& translation = m_columns[static_cast<std::size_t>(language)][it->second];
  return translation.empty() ? std::string(german) : translation;
}

}  // namespace odolux

#pragma once
// The German string table: every text of the program by its string id. It is compiled in as
// one text resource (":/strings/de.txt"), one entry per line: the id, a tab and the text, where
// "\n", "\t" and "\\" stand for a line feed, a tab and a backslash. Lines starting with "#" and
// blank lines are comments. The table is itself a text source: the German texts untranslated.
#include <map>
#include <string>
#include <string_view>

#include "common/TextSource.h"

namespace odolux {

class StringTable : public TextSource {
 public:
  // The built-in German table, loaded once.
  static const StringTable& German();

  // Parses the table format; malformed lines are skipped, a repeated id keeps its first text.
  static StringTable Parse(std::string_view content);

  // The German text of an id, or "" when there is none.
  std::string Text(int id) const override;
  bool Contains(int id) const { return m_texts.count(id) != 0; }
  std::size_t Size() const { return m_texts.size(); }
  const std::map<int, std::string>& Entries() const { return m_texts; }

 private:
  std::map<int, std::string> m_texts;
};

}  // namespace odolux

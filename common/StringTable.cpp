/*
 * Loads the built-in string table from the Qt resource and answers lookups by id. Parse turns the
 * text into the id map, German parses the resource on first use, and Text reads the map.
 */
#include "common/StringTable.h"

#include <QFile>

#include "common/TextLines.h"

// Q_INIT_RESOURCE must be called outside of any namespace.
static void InitStringResource() {
  Q_INIT_RESOURCE(strings);
}

namespace odolux {

namespace {

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      // Only these three escapes are read; any other backslash, including one at the very end, is
      // kept as written.
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

StringTable StringTable::Parse(std::string_view content) {
  StringTable table;
  ForEachLine(content, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    const std::size_t tab = line.find('\t');
    // An id of at most nine digits cannot overflow int.
    if (tab == std::string_view::npos || tab == 0 || tab > 9) return;
    int id = 0;
    bool numeric = true;
    for (char c : line.substr(0, tab)) {
      if (c < '0' || c > '9')
        numeric = false;
      else
        id = id * 10 + (c - '0');
    }
    if (!numeric) return;
    table.m_texts.emplace(id, Unescape(line.substr(tab + 1)));
  });
  return table;
}

const StringTable& StringTable::German() {
  static const StringTable table = [] {
    InitStringResource();
    QFile file(QStringLiteral(":/strings/de.txt"));
    // A resource that cannot be opened leaves the table empty, so every Text call then returns "".
    if (!file.open(QIODevice::ReadOnly)) return StringTable{};
    const QByteArray bytes = file.readAll();
    return Parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }();
  return table;
}

std::string StringTable::Text(int id) const {
  const auto it = m_texts.find(id);
  return it == m_texts.end() ? std::string{} : it->second;
}

}  // namespace odolux

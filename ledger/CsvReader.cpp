#include "ledger/CsvReader.h"

#include <array>

#include "common/OutputText.h"
#include "data/LegacyLogbook.h"

namespace odolux {
namespace {

constexpr std::string_view kCandidates = ";,\t|";

// How often each candidate occurs outside quotes in one line.
std::array<int, 4> CountSeparators(std::string_view line) {
  std::array<int, 4> counts{};
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    const std::size_t at = kCandidates.find(ch);
    if (at != std::string_view::npos) ++counts[at];
  }
  return counts;
}

}  // namespace

std::string DecodeCsvText(std::string_view bytes, TextEncoding* encoding) {
  TextEncoding found = TextEncoding::kUtf8;
  std::string text;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    found = TextEncoding::kUtf8Bom;
    text = ValidUtf8(bytes.substr(3));
  } else if (IsValidUtf8(bytes)) {
    text = std::string(bytes);
  } else {
    found = TextEncoding::kWindows1252;
    text = Windows1252ToUtf8(bytes);
  }
  if (encoding) *encoding = found;
  return text;
}

char DetectCsvSeparator(std::string_view text) {
  std::vector<std::array<int, 4>> lines;
  std::size_t from = 0;
  while (from < text.size() && lines.size() < 20) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (line.find_first_not_of(" \r\t") != std::string_view::npos)
      lines.push_back(CountSeparators(line));
    from = end + 1;
  }
  if (lines.empty()) return ';';
  // The candidate whose count on the first line is repeated by the most lines wins; among
  // equals, the earlier candidate.
  int best = 0, bestScore = -1;
  for (int c = 0; c < 4; ++c) {
    const int first = lines[0][static_cast<std::size_t>(c)];
    if (first == 0) continue;
    int score = 0;
    for (const auto& counts : lines) score += counts[static_cast<std::size_t>(c)] == first;
    if (score > bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return kCandidates[static_cast<std::size_t>(best)];
}

CsvTable ReadCsvTable(std::string_view bytes) {
  CsvTable table;
  const std::string text = DecodeCsvText(bytes, &table.encoding);
  table.separator = DetectCsvSeparator(text);
  const char sep = table.separator;
  const std::size_t n = text.size();
  std::size_t i = 0;
  int line = 1;
  while (i < n) {
    CsvRecord record;
    record.line = line;
    std::string cell;
    bool any = false;  // the record holds more than blanks
    for (;;) {
      if (i < n && text[i] == '"') {
        // A quoted cell: doubled quotes stand for one; line breaks belong to the cell.
        ++i;
        bool closed = false;
        while (i < n) {
          const char ch = text[i];
          if (ch == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (ch == '\n') ++line;
          cell += ch;
          ++i;
        }
        any = true;
        if (!closed) record.openQuote = true;
        // Text after the closing quote up to the separator belongs to the cell as written.
        while (i < n && text[i] != sep && text[i] != '\n' && text[i] != '\r') cell += text[i++];
      } else {
        const std::size_t end = text.find_first_of(std::string{sep, '\n', '\r'}, i);
        const std::size_t stop = end == std::string::npos ? n : end;
        cell.assign(text, i, stop - i);
        if (cell.find_first_not_of(" \t") != std::string::npos) any = true;
        i = stop;
      }
      record.cells.push_back(std::move(cell));
      cell.clear();
      if (i < n && text[i] == sep) {
        ++i;
        continue;
      }
      break;
    }
    // The line end: CR LF, LF or CR.
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++line;
    if (any) table.records.push_back(std::move(record));
  }
  return table;
}

}  // namespace odolux

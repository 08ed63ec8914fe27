#pragma once
// Reading a CSV file someone else wrote: the encoding (UTF-8 with or without a byte order mark,
// else Windows-1252), the separator (semicolon, comma, tab or bar, judged on the first lines)
// and the records with quoted cells, each with the line it starts on.
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

enum class TextEncoding { kUtf8, kUtf8Bom, kWindows1252 };

struct CsvRecord {
  int line = 0;  // 1-based line of the file the record starts on
  std::vector<std::string> cells;
  bool openQuote = false;  // a quoted cell ran to the end of the file
};

struct CsvTable {
  TextEncoding encoding = TextEncoding::kUtf8;
  char separator = ';';
  std::vector<CsvRecord> records;  // the header first; empty lines left out
};

// The bytes as UTF-8 text, without a byte order mark.
std::string DecodeCsvText(std::string_view bytes, TextEncoding* encoding = nullptr);
// The separator the first lines of the text use most consistently.
char DetectCsvSeparator(std::string_view text);
CsvTable ReadCsvTable(std::string_view bytes);

}  // namespace odolux

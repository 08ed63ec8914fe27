/*
 * Reads the old text logbook: ReadContent splits a file into lines, turns each into UTF-8, undoes
 * the LineShift coding and hands it to AddLine, which splits "NAME=cells" at semicolons into the
 * table of that name. Tables are keyed by case-folded name; the constructor registers the five
 * known tables with fixed column counts, and an unknown table takes the cell count of its first
 * line. The typed row readers read cells by column number through Rows, where cells out of range
 * read as an empty string. The writer does the reverse: it encodes the cells, then
 * LineShift-encodes the whole line.
 */
#include "data/LegacyLogbook.h"

#include "common/DateRules.h"
#include "common/TextCase.h"
#include "data/LineShift.h"
#include "data/OptionTable.h"

namespace odolux {
namespace {

// Returned by reference for any cell outside a table, so it has to outlive every caller; a
// namespace-scope constant does.
const std::string kEmpty;

constexpr const char* kDrivers = "FAHRER";
constexpr const char* kGroups = "GRUPPEN";
constexpr const char* kOptions = "OPTION";
constexpr const char* kTrips = "FAHRT";
constexpr const char* kReceipts = "EREIGNIS";

// Cell 1 of every row: an integer, -1 when empty.
int IntOrMinusOne(const std::string& cell) {
  // Checked before parsing, so an empty cell gives -1 whatever LegacyInt returns for empty text.
  return cell.empty() ? -1 : LegacyInt(cell);
}

bool Flag(const std::string& cell) {
  // Only a cell parsing to exactly 1 is true; "2" or text gives false.
  return LegacyInt(cell) == 1;
}

template <typename Row, typename Fill>
std::vector<Row> Rows(const LegacyTextTables& tables, const char* name, Fill fill) {
  std::vector<Row> rows;
  // An unknown table name gives no rows; the registered tables always exist, though possibly
  // without rows.
  const LegacyTextTable* table = tables.Find(name);
  if (!table) return rows;
  rows.reserve(static_cast<std::size_t>(table->RowCount()));
  for (int r = 0; r < table->RowCount(); ++r) {
    // Cell returns the shared empty string for columns beyond the table's count, so the fill
    // lambdas need no bounds checks.
    auto cell = [&](int column) -> const std::string& { return table->Cell(r, column); };
    Row row;
    row.id = LegacyInt(cell(0));
    // Only row types with a line member get the file line; the requires expression keeps the other
    // row types compiling.
    if constexpr (requires { row.line; }) row.line = table->RowLine(r);
    fill(row, cell);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The length of the valid UTF-8 character at the start of `text`; 0 when there is none.
std::size_t Utf8CharLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Callers pass non-empty text; the first byte is read without a check.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  std::uint32_t min = 0, code = 0;
  // 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, min = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, min = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off at the end of the text is invalid.
  if (text.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Rejects overlong forms below the minimum for their length, values above U+10FFFF and UTF-16
  // surrogates. For example, E0 80 80 decodes to 0, which is below 0x800, so the result is 0.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8CharLength(text.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Only forms of up to three bytes are produced; callers pass the table's 16-bit entries or single
// bytes.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Windows-1252 at 0x80-0x9F; the five bytes it leaves undefined become U+FFFD.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::string LegacyLineToUtf8(std::string_view line) {
  // Pure ASCII passes this check and is returned unchanged.
  if (IsUtf8(line)) return std::string(line);
  return Windows1252ToUtf8(line);
}

std::string Windows1252ToUtf8(std::string_view line) {
  std::string out;
  // A high byte becomes two or three UTF-8 bytes; the reserve covers one and a half times the
  // input.
  out.reserve(line.size() + line.size() / 2);
  for (char c : line) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      // Index b - 0x80 maps the bytes 0x80-0x9F onto the 32 table entries.
      AppendUtf8(out, kWindows1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);  // 0xA0-0xFF are U+00A0-U+00FF
    }
  }
  return out;
}

int LegacyTextTable::RowLine(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < lines.size()
             ? lines[static_cast<std::size_t>(row)]
             : 0;
}

const std::string& LegacyTextTable::Cell(int row, int column) const {
  if (row < 0 || column < 0 || column >= columns) return kEmpty;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                         static_cast<std::size_t>(column);
  // A row past the stored cells reads as empty, just like a bad column.
  return at < cells.size() ? cells[at] : kEmpty;
}

LegacyTextTables::LegacyTextTables() {
  Register(kDrivers, 3);
  Register(kGroups, 5);
  Register(kOptions, 4);
  Register(kTrips, 16);
  Register(kReceipts, 14);
}

void LegacyTextTables::Register(std::string_view name, int columns) {
  Table(name, columns);
}

LegacyTextTable& LegacyTextTables::Table(std::string_view name, int columns) {
  // try_emplace leaves an existing table untouched, so the column count fixed first is never
  // changed. For example, a FAHRER line with 5 cells is still read as 3 columns.
  auto [it, added] = m_tables.try_emplace(FoldCase(name));
  if (added) {
    it->second.name = std::string(name);
    it->second.columns = columns;
  }
  return it->second;
}

void LegacyTextTables::ClearRows() {
  for (auto& [key, table] : m_tables) {
    // Tables and their column counts stay, so registrations and tables met in earlier files
    // remain.
    table.cells.clear();
    table.lines.clear();
  }
}

void LegacyTextTables::ReadContent(std::string_view content) {
  LineShift shift;
  std::string line;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < content.size()) {
    // CR and LF both end the text of a line; the step below decides how many terminator bytes to
    // skip.
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    line = LegacyLineToUtf8(content.substr(start, end - start));
    // Counted before the empty-line check, so row lines match file lines even after blank lines.
    ++lineNumber;
    // CR LF ends one line; a CR or an LF alone ends one as well.
    start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (line.empty()) continue;
    // One LineShift serves the whole file; non-empty lines reach it in file order.
    shift.Decode(line);
    AddLine(line, lineNumber);
  }
}

void LegacyTextTables::AddLine(std::string_view line, int lineNumber) {
  const std::size_t equals = line.find('=');
  // A line with no "=" or with several is not a table row; cells cannot hold "=", because the
  // encoder turns it into a blank.
  if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos) {
    return;
  }
  const std::string_view name = line.substr(0, equals);
  const std::string_view rest = line.substr(equals + 1);
  std::vector<std::string_view> cells;
  std::size_t from = 0;
  for (;;) {
    const std::size_t semicolon = rest.find(';', from);
    // An empty rest gives one empty cell; "a;;b" gives three cells with an empty middle one.
    cells.push_back(rest.substr(
        from, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - from));
    if (semicolon == std::string_view::npos) break;
    from = semicolon + 1;
  }
  // The cell count only matters for a table not seen before.
  LegacyTextTable& table = Table(name, static_cast<int>(cells.size()));
  if (table.columns > 0) table.lines.push_back(lineNumber);
  for (int column = 0; column < table.columns; ++column) {
    const std::size_t c = static_cast<std::size_t>(column);
    // Short lines are padded with empty cells and extra cells are dropped, so each row adds
    // exactly columns cells and RowCount stays cells / columns.
    table.cells.push_back(c < cells.size() ? DecodeLegacyCell(cells[c]) : std::string());
  }
}

const LegacyTextTable* LegacyTextTables::Find(std::string_view name) const {
  auto it = m_tables.find(FoldCase(name));
  return it == m_tables.end() ? nullptr : &it->second;
}

std::string LegacyTextTables::Option(std::string_view name) const {
  const LegacyTextTable* options = Find(kOptions);
  if (!options) return {};
  for (int r = 0; r < options->RowCount(); ++r) {
    // Column 2 holds the option's name and column 3 its value; the first match wins.
    if (EqualsIgnoreCase(options->Cell(r, 2), name)) return options->Cell(r, 3);
  }
  return {};
}

std::string EncodeLegacyCell(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // ";" and "=" do not come back on decoding, and a CR is dropped; only the LF of a line break
    // survives, as "<br>".
    switch (c) {
      case ';':
        out += ',';
        break;
      case '=':
        out += ' ';
        break;
      case '\r':
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DecodeLegacyCell(std::string_view cell) {
  std::string out;
  std::size_t from = 0;
  // Each "<br>" becomes CR LF, and the text between them is copied, with the tail copied after the
  // loop. For example, "a<br>b" gives "a", CR LF, "b".
  for (std::size_t at; (at = cell.find("<br>", from)) != std::string_view::npos; from = at + 4) {
    out.append(cell.substr(from, at - from));
    out += "\r\n";
  }
  out.append(cell.substr(from));
  return out;
}

void LegacyFileWriter::Row(std::string_view table, const std::vector<std::string>& cells) {
  std::string line(table);
  line += '=';
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ';';
    line += EncodeLegacyCell(cells[i]);
  }
  // The whole line is coded after it is built, which matches the reader: it decodes a line before
  // splitting at "=" and ";".
  m_shift.Encode(line);
  m_content += line;
  m_content += "\r\n";
}

int MapLegacySymbol(int oldSymbol) {
  // Symbols 0-20, 24 and 25 keep their number, and the others listed move to a new index (22 gives
  // 46; 21, 31 and 32 all give 7). Anything else gives -1.
  if ((oldSymbol >= 0 && oldSymbol <= 20) || oldSymbol == 24 || oldSymbol == 25) return oldSymbol;
  switch (oldSymbol) {
    case 21:
    case 31:
    case 32:
      return 7;
    case 22:
      return 46;
    case 23:
      return 47;
    case 26:
      return 30;
    case 27:
      return 41;
    case 28:
    case 34:
      return 34;
    case 29:
      return 29;
    case 30:
      return 37;
    case 33:
      return 33;
    case 35:
      return 35;
    default:
      return -1;
  }
}

int LegacyInt(const std::string& cell) {
  return ParseOptionNumber(cell);
}

LegacyPlace ParseLegacyPlace(std::string_view cell) {
  const std::size_t bar = cell.find('|');
  // Without "|" the whole cell is the town; only the first "|" splits, so the street may hold
  // further bars.
  if (bar == std::string_view::npos) return LegacyPlace{std::string(cell), {}};
  return LegacyPlace{std::string(cell.substr(0, bar)), std::string(cell.substr(bar + 1))};
}

Date ParseLegacyDate(std::string_view cell, const LegacyDateReading& dates) {
  // An empty cell gives a default Date without parsing.
  if (cell.empty()) return Date{};
  return ParseUserDate(cell, dates.dateFormat, dates.today);
}

Time ParseLegacyTime(std::string_view cell) {
  // The unit after the digits ("Uhr") is not part of the time.
  while (!cell.empty() && !(cell.back() >= '0' && cell.back() <= '9')) cell.remove_suffix(1);
  Time time;
  // A failed parse gives a default Time rather than a partly filled one.
  if (!ParseTime(cell, time)) return Time{};
  return time;
}

std::vector<LegacyDriverRow> LegacyDrivers(const LegacyTextTables& tables) {
  return Rows<LegacyDriverRow>(tables, kDrivers, [](LegacyDriverRow& row, auto cell) {
    row.symbol = IntOrMinusOne(cell(1));
    row.name = cell(2);
  });
}

std::vector<LegacyGroupRow> LegacyGroups(const LegacyTextTables& tables) {
  return Rows<LegacyGroupRow>(tables, kGroups, [](LegacyGroupRow& row, auto cell) {
    row.symbol = IntOrMinusOne(cell(1));
    row.name = cell(2);
    row.taxDeductible = Flag(cell(3));
    row.fuelGroup = LegacyInt(cell(4)) == 1;
  });
}

std::vector<LegacyTripRow> LegacyTrips(const LegacyTextTables& tables,
                                       const LegacyDateReading& dates) {
  return Rows<LegacyTripRow>(tables, kTrips, [&](LegacyTripRow& row, auto cell) {
    // Column 1 is not read for trips.
    row.note = cell(2);
    row.type = LegacyInt(cell(3));
    row.start = ParseLegacyPlace(cell(4));
    row.destination = ParseLegacyPlace(cell(5));
    row.route = cell(6);
    row.purpose = cell(7);
    row.driverId = LegacyInt(cell(8));
    row.distance = LegacyInt(cell(9));
    row.startOdometer = LegacyInt(cell(10));
    row.startDate = ParseLegacyDate(cell(11), dates);
    row.endDate = ParseLegacyDate(cell(12), dates);
    row.startTime = ParseLegacyTime(cell(13));
    row.endTime = ParseLegacyTime(cell(14));
    row.struck = Flag(cell(15));
  });
}

std::vector<LegacyReceiptRow> LegacyReceipts(const LegacyTextTables& tables,
                                             const LegacyDateReading& dates) {
  return Rows<LegacyReceiptRow>(tables, kReceipts, [&](LegacyReceiptRow& row, auto cell) {
    row.note = cell(2);
    row.date = ParseLegacyDate(cell(3), dates);
    // Column 4 is not read for receipts.
    row.odometer = LegacyInt(cell(5));
    row.quantity = LegacyInt(cell(6));
    row.amount = LegacyInt(cell(7));
    row.vatRate = LegacyInt(cell(8));
    row.groupId = LegacyInt(cell(9));
    row.place = ParseLegacyPlace(cell(10));
    row.receiptNumber = cell(11);
    row.repeatMonths = LegacyInt(cell(12));
    // An empty occurrence count means one occurrence, not zero.
    row.occurrences = cell(13).empty() ? 1 : LegacyInt(cell(13));
  });
}

}  // namespace odolux

#pragma once
// Reading a logbook of the older text format (".km"): coded lines "TABLE=cell;cell;…" read into
// text tables, and the rows of the known tables as typed values. Nothing here writes a record;
// the conversion into a record file builds on these rows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "data/LineShift.h"

namespace odolux {

// One table: its name, its column count and the cells of all rows in reading order.
struct LegacyTextTable {
  std::string name;
  int columns = 0;
  std::vector<std::string> cells;
  std::vector<int> lines;  // the file line (from 1) of each row; 0 when not known

  int RowCount() const { return columns > 0 ? static_cast<int>(cells.size()) / columns : 0; }
  const std::string& Cell(int row, int column) const;
  int RowLine(int row) const;
};

class LegacyTextTables {
 public:
  // The tables of the format with the column counts of their rows.
  LegacyTextTables();

  // Registers a table; a table met in the file without registration takes the cell count of
  // its first line.
  void Register(std::string_view name, int columns);
  // Empties the rows of every table (before the next file).
  void ClearRows();
  // Reads a whole file: lines decoded in order, empty lines skipped. A line ends with LF, CR LF
  // or a CR alone. The old format's texts are Windows-1252; a line that is not valid UTF-8 is
  // read as Windows-1252 and turned into UTF-8, a valid UTF-8 line stays as it is.
  void ReadContent(std::string_view content);
  // Adds one decoded line (from line `lineNumber` of the file); a line without exactly one "="
  // is ignored.
  void AddLine(std::string_view line, int lineNumber = 0);

  // The table of that name (letter case ignored), or nullptr.
  const LegacyTextTable* Find(std::string_view name) const;
  // The value of the first "OPTION" row named `name` (ignoring letter case); "" when none.
  std::string Option(std::string_view name) const;

 private:
  LegacyTextTable& Table(std::string_view name, int columns);
  std::map<std::string, LegacyTextTable> m_tables;  // by case-folded name
};

// A line of the old format as UTF-8: a valid UTF-8 text as it is, anything else read as
// Windows-1252.
std::string LegacyLineToUtf8(std::string_view line);
// Bytes of Windows-1252 as UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

// Line breaks inside a cell are written as "<br>"; ";" and "=" cannot be stored and become ","
// and a blank. `EncodeLegacyCell` is the writer's side, `DecodeLegacyCell` the reader's
// ("<br>" becomes CR LF).
std::string EncodeLegacyCell(std::string_view text);
std::string DecodeLegacyCell(std::string_view cell);

// Builds a file of the older format, line by line (for tools and tests; the program itself
// only reads the format).
class LegacyFileWriter {
 public:
  // Adds the line "NAME=cell;cell;…" with every cell encoded, coded with LineShift.
  void Row(std::string_view table, const std::vector<std::string>& cells);
  const std::string& Content() const { return m_content; }

 private:
  LineShift m_shift;
  std::string m_content;
};

// Symbol numbers of the old format as current symbol indices; -1 = none.
int MapLegacySymbol(int oldSymbol);

// A place cell: the town and the street joined by "|", the town first.
struct LegacyPlace {
  std::string town;
  std::string street;
};

// How dates are read: in the user's date format, or as year-month-day.
struct LegacyDateReading {
  int dateFormat = 0;
  Date today;
};

struct LegacyDriverRow {
  int id = 0;
  int symbol = -1;  // old numbering
  std::string name;
};

struct LegacyGroupRow {
  int id = 0;
  int symbol = -1;  // old numbering
  std::string name;
  bool taxDeductible = false;
  bool fuelGroup = false;
};

struct LegacyTripRow {
  int id = 0;
  int line = 0;  // the line of the file that holds the row
  std::string note;
  int type = 0;
  LegacyPlace start;
  LegacyPlace destination;
  std::string route;
  std::string purpose;
  int driverId = 0;
  int distance = 0;       // hundredths of a km
  int startOdometer = 0;  // hundredths of a km
  Date startDate;
  Date endDate;
  Time startTime;  // a stored time outside 0:00-23:59 is no time
  Time endTime;
  bool struck = false;
};

struct LegacyReceiptRow {
  int id = 0;
  int line = 0;  // the line of the file that holds the row
  std::string note;
  Date date;
  int odometer = 0;  // hundredths of a km
  int quantity = 0;
  int amount = 0;
  int vatRate = 0;
  int groupId = 0;
  LegacyPlace place;
  std::string receiptNumber;
  int repeatMonths = 0;
  int occurrences = 1;
};

std::vector<LegacyDriverRow> LegacyDrivers(const LegacyTextTables& tables);
std::vector<LegacyGroupRow> LegacyGroups(const LegacyTextTables& tables);
std::vector<LegacyTripRow> LegacyTrips(const LegacyTextTables& tables,
                                       const LegacyDateReading& dates);
std::vector<LegacyReceiptRow> LegacyReceipts(const LegacyTextTables& tables,
                                             const LegacyDateReading& dates);

// Cell readers: a decimal integer (0 when not a number), a flag ("1"), a place, a date, a time
// written as "%02d:%02d Uhr".
int LegacyInt(const std::string& cell);
LegacyPlace ParseLegacyPlace(std::string_view cell);
Date ParseLegacyDate(std::string_view cell, const LegacyDateReading& dates);
Time ParseLegacyTime(std::string_view cell);

}  // namespace odolux

#pragma once
// Trips in from a CSV file: which column holds which value (a mapping, guessed from the header,
// recognised for our own export, or given by name), the values read in the logbook's way, and
// one row per record with what it would become: a trip (everything a trip needs is there), a
// draft (something is missing), or a row that cannot be read, with the reason and its line.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CEntwurf.h"
#include "ledger/CsvReader.h"

namespace odolux {

class CDriverList;
class TextSource;

enum class ImportField {
  kDate,
  kEndDate,
  kStartTime,
  kEndTime,
  kStartOdometer,
  kEndOdometer,
  kDistance,
  kStartPlace,
  kStartStreet,
  kDestinationPlace,
  kDestinationStreet,
  kPurpose,
  kPartner,  // the business partner, kept in the trip's note
  kRoute,
  kTripType,
  kDriver,
  kStruck,  // our own export's mark of a struck trip
  kCount
};
inline constexpr int kImportFieldCount = static_cast<int>(ImportField::kCount);

// The field's name in a mapping text ("date", "start-km", …).
const char* ImportFieldName(ImportField field);

struct ColumnMapping {
  std::array<int, kImportFieldCount> column;  // 0-based column, -1 = not in the file
  bool ownExport = false;  // our own export: struck marks and the private trip's text known

  ColumnMapping() { column.fill(-1); }
  int& operator[](ImportField f) { return column[static_cast<std::size_t>(f)]; }
  int operator[](ImportField f) const { return column[static_cast<std::size_t>(f)]; }
  bool operator==(const ColumnMapping&) const = default;
};

// "date=1;distance=6": fields with their 1-based column numbers, as kept under a name.
std::string MappingText(const ColumnMapping& mapping);
// Reads a mapping text; a column is a number or a header cell's text. Nothing, with the
// message id and its argument, when a field or a column is unknown.
std::optional<ColumnMapping> ParseMapping(std::string_view text,
                                          const std::vector<std::string>& header, int* error,
                                          std::string* errorArgument);
// Our own export's header (in the translation in force).
bool IsOwnExportHeader(const std::vector<std::string>& header, const TextSource& texts);
// The mapping for our own export, else one guessed from the header cells' words.
ColumnMapping GuessMapping(const std::vector<std::string>& header, const TextSource& texts);

enum class RowState { kTrip, kDraft, kConflict, kUnreadable, kSkipped };

struct ImportRow {
  int line = 0;
  RowState state = RowState::kDraft;
  DraftFields fields;
  int reason = 0;  // why it cannot be read or is skipped; the conflict found; the refusal
  std::string reasonArgument;
  std::vector<int> missing;  // what a draft lacks (MissingInDraft)
};

struct CsvPreview {
  TextEncoding encoding = TextEncoding::kUtf8;
  char separator = ';';
  char decimal = ',';
  ColumnMapping mapping;
  std::vector<std::string> header;
  std::vector<ImportRow> rows;
  int error = 0;  // the file as a whole cannot be imported (msg::kFileNoRows, kMappingWithoutDate)
};

struct CsvImportSource {
  const CDriverList& drivers;
  const TextSource& texts;
  char logbookDecimal = ',';  // the decimal symbol of our own export
};

// Reads the file's bytes and makes a row of every record after the header. With no mapping
// given, the guessed one is used.
CsvPreview PreviewCsv(std::string_view bytes, const CsvImportSource& source,
                      const std::optional<ColumnMapping>& mapping = std::nullopt);

// The decimal symbol of the number cells in these columns: ',' or '.'.
char DetectDecimal(const std::vector<CsvRecord>& records, const std::vector<int>& columns);
// Tenths of a km from a cell: "12.345,6", "12345.6", "1 234,5 km" (read as the entry reads a
// distance); nothing when the cell holds anything but a number.
std::optional<int> ReadKmCell(std::string_view text, char decimal);
// "2025-03-05", "05.03.2025", "5.3.25", "05/03/2025", also with a time after it.
std::optional<Date> ParseImportDate(std::string_view text, Time* timeAfter = nullptr);
// "08:15", "8:15:30", "8h15", "0815".
std::optional<Time> ParseImportTime(std::string_view text);

}  // namespace odolux

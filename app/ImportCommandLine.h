#pragma once
// The import of the command-line tool: `import FILE SOURCE` brings trips in from a CSV file or
// the tracks of a GPX file, `new FILE --like OTHER.km2` makes an empty logbook of the same
// vehicle to import into. What each row became is written as text, CSV or JSON.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLineOutput.h"
#include "ledger/CsvImport.h"

namespace odolux {

class ApplicationContext;
class TextSource;

struct ImportCommandOptions {
  std::string source;
  std::optional<std::string> mappingName;  // a mapping kept under this name
  std::optional<std::string> mappingText;  // "date=1;distance=6" given on the command line
  std::optional<std::string> saveMapping;  // keep the mapping used under this name
  bool dryRun = false;
  bool acceptConflicts = false;  // rows in conflict are kept as drafts
  std::optional<int> stopMinutes;
  std::string timeZone;  // for tests; empty: the system's
  OutputFormat format = OutputFormat::kText;
};

struct ImportCommandOutcome {
  int status = 0;     // 0 every row in, 1 rows left out, 2 error
  std::string error;  // the error line for status 2
};

struct DraftsCommandOptions {
  std::optional<std::uint32_t> enter;   // enter this draft as a trip
  std::optional<std::uint32_t> remove;  // delete this draft
  // Values laid over the draft before it is entered.
  std::optional<int> tripType;
  std::optional<std::string> purpose, partner, startPlace, startStreet, destinationPlace,
      destinationStreet;
  std::optional<int> distance;  // tenths of a km
  OutputFormat format = OutputFormat::kText;
};

// Lists the drafts with what each lacks; or enters one through the new-trip command (every check
// of the entry, the entry date today) or deletes one. Status 2 with the refusing check's
// heading when the entry does not take the draft.
ImportCommandOutcome RunDraftsCommand(ApplicationContext& ctx, const DraftsCommandOptions& options,
                                      std::ostream& out);

// Gives the standard destination with this place (and street) its coordinates.
ImportCommandOutcome SetDestinationPointCommand(ApplicationContext& ctx, const std::string& place,
                                                const std::string& street, double latitude,
                                                double longitude, std::ostream& out);

// Whether the source is read as GPX (by its name or its first character).
bool IsGpxSource(const std::string& path, std::string_view bytes);

// Runs on the open logbook (opened for writing, or read-only for a dry run).
ImportCommandOutcome RunImportCommand(ApplicationContext& ctx, const ImportCommandOptions& options,
                                      std::ostream& out);

// Writes a new logbook at `path` with the options, drivers and cost groups of the open one and
// nothing else (the current odometer 0); an existing file is never replaced.
ImportCommandOutcome CreateLogbookLike(ApplicationContext& ctx, const std::string& path);

// The state of a row and why, as the report and the preview show them.
std::string ImportStateText(const ImportRow& row, const TextSource& texts);
std::string ImportReasonText(const ImportRow& row, const TextSource& texts);

// The rows as a table: line, state, date, departure, arrival, start, destination, km, type,
// purpose, note on the row.
TableSection ImportRowsTable(const std::vector<ImportRow>& rows, const TextSource& texts,
                             int dateFormat, char decimal, std::size_t limit = SIZE_MAX);

}  // namespace odolux

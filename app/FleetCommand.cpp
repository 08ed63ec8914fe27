/*
 * Runs the command-line fleet overview. It checks the format, builds the overview for the folder
 * with today's date and the folder's cache file, and writes it as JSON or as one table section in
 * text or CSV. The rows then decide the exit status.
 */
#include "app/FleetCommand.h"

#include "app/CommandLine.h"
#include "app/CommandLineOutput.h"
#include "app/FleetMessages.h"
#include "app/FleetOverview.h"
#include "app/FleetTable.h"
#include "app/ShellContext.h"

namespace odolux {

int FleetCommand(ShellContext& shell, const std::string& folder, bool recursive,
                 const std::string& format, std::ostream& out, std::string* error) {
  // The format is checked first, so an unknown one reads no files and writes nothing to `out`;
  // `error` must point to a string, as it is written without a test.
  if (format != "text" && format != "csv" && format != "json") {
    *error = "unbekanntes Format '" + format + "'";
    return kExitError;
  }
  FleetRequest request;
  request.folder = folder;
  request.recursive = recursive;
  request.today = shell.clock.Today();
  // The cache file depends on the folder and the recursive flag, so both kinds of overview of one
  // folder keep separate caches.
  request.cacheFile = FleetCacheFile(shell, folder, recursive);
  const FleetOverview overview = BuildFleetOverview(request, shell);
  if (!overview.folderReadable) {
    *error = "Der Ordner kann nicht gelesen werden: " + folder + " (" + overview.folderError + ")";
    return kExitError;
  }
  bool attention = false;
  // Every row is checked; one row needing attention gives kExitFindings, while the overview is
  // still written in full.
  for (const FleetRow& row : overview.rows) attention = attention || FleetRowNeedsAttention(row);
  if (format == "json") {
    out << FleetJson(overview, folder);
  } else {
    // Today's year is passed for the title of the year's kilometre column.
    const FleetTable table = MakeFleetTable(overview, request.today.year, shell.localization,
                                            shell.localization.DateFormat());
    TableSection section;
    section.title = shell.localization.Text(msg::kTextFleetHeading) + ": " + folder;
    for (const FleetTable::Column& c : table.columns) section.columns.push_back(c.title);
    for (const FleetTable::Row& r : table.rows) section.rows.push_back(r.cells);
    out << SectionsOutput({section}, format == "csv" ? OutputFormat::kCsv : OutputFormat::kText);
  }
  return attention ? kExitFindings : kExitSuccess;
}

}  // namespace odolux

/*
 * Builds the trip list's CSV export. TripExportFileRequest supplies the save dialog's settings,
 * and TripCsvText returns the whole export as one string. ExportTripsCsv asks for a path, fills a
 * TextFileReplacement buffer, commits it and shows a message either way. Both the string and the
 * file hold the header line followed by the record lines. The record lines come from a copy of the
 * source with formulaSafe switched on.
 */
#include "ledger/CsvExport.h"
#include "common/StringIds.h"

#include "common/FileReplace.h"
#include "toolkit/ExportMessages.h"

namespace odolux {

SaveFileRequest TripExportFileRequest(const TextSource& texts) {
  SaveFileRequest request;
  // The filter is built as label|pattern pairs ending in a double bar, and each label is taken
  // from the text source.
  request.filter = FormatText("%s (*.csv)|*.csv|%s (*.*)|*.*||",
                              {texts.Text(msg::kCsvFilesLabel), texts.Text(msg::kTextAllFiles)});
  request.defaultExtension = "csv";
  request.proposedName = "fahrten.csv";
  return request;
}

namespace {

// Works on a copy so the caller's source keeps its own setting; formulaSafe is the only value
// changed.
TripExportSource SpreadsheetSource(const TripExportSource& source) {
  TripExportSource csv = source;
  csv.formulaSafe = true;
  return csv;
}

}  // namespace

std::string TripCsvText(const TripExportSource& source, const CZeitraum& period) {
  std::string text = TripExportHeaderLine(source.texts);
  text += TripExportLines(SpreadsheetSource(source), period);
  return text;
}

bool ExportTripsCsv(const TripExportSource& source, const CZeitraum& period,
                    SaveFileChooser& chooser, const MessageContext& messages) {
  const std::optional<std::string> path =
      chooser.ChooseSaveFile(TripExportFileRequest(messages.texts));
  // A cancelled dialog (no value) and an empty path both return false without showing a message.
  if (!path || path->empty()) return false;
  std::string error;
  TextFileReplacement file(*path);
  file.Buffer() += TripExportHeaderLine(source.texts);
  WriteTripExportLines(file, SpreadsheetSource(source), period);
  // Nothing is reported until Commit; on failure, its error text and the chosen path fill the
  // warning.
  if (!file.Commit(&error)) {
    messages.Show(msg::kFileError, MessageStyle::kWarning, {error, *path});
    return false;
  }
  messages.Show(msg::kCsvFileCreated, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux

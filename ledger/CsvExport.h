#pragma once
// The CSV export of the trip list (command 32905): the trips of the list's period in ledger
// order, with a header line, into one semicolon-separated UTF-8 file.
#include <string>

#include "common/Messages.h"
#include "ledger/TripExport.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

// The save dialog of both trip exports: "CSV-Dateien (*.csv)" and "Alle Dateien (*.*)",
// proposed name "fahrten.csv".
SaveFileRequest TripExportFileRequest(const TextSource& texts);

// The whole file: the header line and the record lines, texts that begin like a spreadsheet
// formula shown as text.
std::string TripCsvText(const TripExportSource& source, const CZeitraum& period);

// Asks for the file, writes it and reports the result (143, or 29022 with the system's error
// text and the path). False when cancelled or failed.
bool ExportTripsCsv(const TripExportSource& source, const CZeitraum& period,
                    SaveFileChooser& chooser, const MessageContext& messages);

}  // namespace odolux

#pragma once
// The trip list's export commands on the open logbook: 32905 "CSV-Export" and 32903
// "GDPdU-Export". The trip list view calls them with the period it shows.
namespace odolux {

namespace command {
inline constexpr int kTripGdpduExport = 32903;
inline constexpr int kTripCsvExport = 32905;
}  // namespace command

class ApplicationContext;
class CZeitraum;
struct TripExportSource;

// The open logbook's trips, drivers and formats as the exports read them.
TripExportSource TripExportSourceOf(ApplicationContext& context);

bool CsvExportCommand(ApplicationContext& context, const CZeitraum& period);
bool GdpduExportCommand(ApplicationContext& context, const CZeitraum& period);

}  // namespace odolux

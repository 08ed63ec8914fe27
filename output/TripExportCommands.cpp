/*
 * Runs the trip list exports for the open logbook. It gathers the logbook's trips, drivers and
 * number and language formats into one export source and hands them, with the shown period, to the
 * CSV or GDPdU writer, returning that writer's result.
 */
#include "output/TripExportCommands.h"

#include "app/ApplicationContext.h"
#include "ledger/CsvExport.h"
#include "ledger/GdpduExport.h"

namespace odolux {

TripExportSource TripExportSourceOf(ApplicationContext& context) {
  const Localization& localization = context.shell.localization;
  return TripExportSource{context.document.ledger, context.document.drivers, localization,
                          context.document.Formats().decimalSeparator, localization.Language()};
}

bool CsvExportCommand(ApplicationContext& context, const CZeitraum& period) {
  return ExportTripsCsv(TripExportSourceOf(context), period, context.interaction,
                        context.Messages());
}

bool GdpduExportCommand(ApplicationContext& context, const CZeitraum& period) {
  // The GDPdU export also takes make, plate and owner from the logbook options, and the date
  // format from the localization.
  const GdpduVehicle vehicle{context.options.GetText(OptionKey::kMake),
                             context.options.GetText(OptionKey::kPlate),
                             context.options.GetText(OptionKey::kOwner)};
  return ExportTripsGdpdu(TripExportSourceOf(context), period, vehicle,
                          context.shell.localization.DateFormat(), context.interaction,
                          context.Messages());
}

}  // namespace odolux

/*
 * Opens the receipt dialog for a new receipt tied to a trip and returns the stored receipt's id, 0
 * otherwise. Each entry point builds a ReceiptCommands over the context's logbook file, receipts,
 * groups, messages and seals. It hands that object a callback that shows CEreignisDlg::Edit under
 * the given parent. The trip-id overloads read the trip first and then use the overload that takes
 * a trip.
 */
#include "costs/ui/ReceiptEntry.h"

#include "app/ApplicationContext.h"
#include "costs/ReceiptCommands.h"
#include "costs/ui/CEreignisDlg.h"
#include "data/CFahrt.h"

namespace odolux::ui {

std::uint32_t AddReceiptForTrip(QWidget* parent, ApplicationContext& ctx, const CFahrt& trip,
                                std::uint32_t groupId) {
  ReceiptCommands commands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  // The callback's result is whatever the dialog returns. How fuelEntry, tripsOfDay and
  // homeCharging are set is left to ReceiptCommands; they are passed through unchanged.
  return commands.NewForTrip(trip, groupId,
                             [parent, &ctx](CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                                            HomeChargingChoice& homeCharging) {
                               return CEreignisDlg::Edit(parent, ctx, receipt, fuelEntry,
                                                         tripsOfDay, homeCharging);
                             });
}

std::uint32_t AddReceiptForTrip(QWidget* parent, ApplicationContext& ctx, std::uint32_t tripId,
                                std::uint32_t groupId) {
  CFahrt trip(ctx.files.LogbookFile);
  // A trip id that cannot be read gives 0, the same value as a cancelled dialog.
  if (!trip.ReadById(tripId)) return 0;
  return AddReceiptForTrip(parent, ctx, trip, groupId);
}

std::uint32_t AddFuelReceiptForTrip(QWidget* parent, ApplicationContext& ctx,
                                    std::uint32_t tripId) {
  // The fuel group's id is looked up with the shell's localization and passed on as groupId.
  return AddReceiptForTrip(parent, ctx, tripId,
                           ctx.document.groups.FuelGroupId(ctx.shell.localization));
}

std::uint32_t AddPreparedReceipt(QWidget* parent, ApplicationContext& ctx, CEreignis& receipt) {
  ReceiptCommands commands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  // Here the receipt comes in already filled, and the dialog edits it in place.
  return commands.NewPrepared(receipt, [parent, &ctx](CEreignis& r, bool fuelEntry, bool tripsOfDay,
                                                      HomeChargingChoice& homeCharging) {
    return CEreignisDlg::Edit(parent, ctx, r, fuelEntry, tripsOfDay, homeCharging);
  });
}

}  // namespace odolux::ui

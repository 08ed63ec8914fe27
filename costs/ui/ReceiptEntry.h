#pragma once
// A receipt for a trip, from the trip list ("Ereignis hinzufügen") or from the cost group
// linked in the trip entry: the receipt dialog opens dated on the trip's end (or start) date, at
// its end odometer and destination, without the trips-of-the-day panel; OK stores the receipt.
#include <cstdint>

class QWidget;

namespace odolux {
class ApplicationContext;
class CEreignis;
class CFahrt;
}  // namespace odolux

namespace odolux::ui {

// `groupId` 0: the user chooses the group in the dialog. Returns the new receipt's id, 0 when
// cancelled or not stored.
std::uint32_t AddReceiptForTrip(QWidget* parent, ApplicationContext& ctx, const CFahrt& trip,
                                std::uint32_t groupId = 0);
// The same for a stored trip; 0 when the trip cannot be read.
std::uint32_t AddReceiptForTrip(QWidget* parent, ApplicationContext& ctx, std::uint32_t tripId,
                                std::uint32_t groupId = 0);
// "Ereignis hinzufügen" of the trip list: a receipt for a stored trip in the fuel group (the
// user may choose another one in the dialog).
std::uint32_t AddFuelReceiptForTrip(QWidget* parent, ApplicationContext& ctx, std::uint32_t tripId);
// A receipt filled in already (date, place, odometer, group), for the cost group linked in the
// trip entry; the trip itself is stored after it. Returns the new receipt's id, 0 when cancelled.
std::uint32_t AddPreparedReceipt(QWidget* parent, ApplicationContext& ctx, CEreignis& receipt);

}  // namespace odolux::ui

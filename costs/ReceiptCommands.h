#pragma once
// The commands of the fuel and cost lists: a new receipt, editing one, deleting the selected
// ones, and a receipt for a trip. Each change is written to the logbook at once (a fuel receipt's
// home-charging mark with it) and the receipt list follows it.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/DateTime.h"
#include "common/Messages.h"

namespace odolux {

class CEreignis;
class CEreignisArray;
class CFahrt;
class CGruppenCache;
class CVarBase;
class YearSealList;

struct HomeChargingChoice;

// The receipt dialog: true on OK with the receipt's fields and its home-charging mark changed in
// place. `fuelEntry`: the dialog of the fuel view (the group stays the fuel group);
// `tripsOfDay`: the panel with the trips of the receipt's day is shown.
using ReceiptEditor = std::function<bool(CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                                         HomeChargingChoice& homeCharging)>;

class ReceiptCommands {
 public:
  // No receipt dated in a year `seals` closes is added, changed or deleted.
  ReceiptCommands(CVarBase& file, CEreignisArray& receipts, const CGruppenCache& groups,
                  const MessageContext& messages, const YearSealList& seals)
      : m_file(file),
        m_receipts(receipts),
        m_groups(groups),
        m_messages(messages),
        m_seals(seals) {}

  // A new receipt dated `today` in `groupId` (with its VAT rate and note); the new id, or 0
  // when cancelled or not written.
  std::uint32_t New(std::uint32_t groupId, const Date& today, bool fuelEntry,
                    const ReceiptEditor& editor);
  // A receipt for a trip: its end date, end odometer and destination, in `groupId` (0: none
  // yet), without the trips-of-the-day panel.
  std::uint32_t NewForTrip(const CFahrt& trip, std::uint32_t groupId, const ReceiptEditor& editor);
  // A receipt whose date, place, odometer and group were filled in already (the linked cost
  // group of a trip being entered): the group's VAT rate and note are taken over, then edited.
  std::uint32_t NewPrepared(CEreignis& receipt, const ReceiptEditor& editor);
  // Edits the stored receipt; true when it was changed.
  bool Edit(std::uint32_t id, bool fuelEntry, const ReceiptEditor& editor);
  // Asks first (Cancel is the default), then deletes every selected receipt and rebuilds the
  // list from the file. True when anything was deleted.
  bool Delete(const std::vector<std::uint32_t>& selection);

 private:
  // Appends a new receipt with its home-charging mark; the new id, 0 when not written.
  std::uint32_t Store(CEreignis& receipt, const HomeChargingChoice& homeCharging);
  // True (after telling the user which year) when the date lies in a closed year.
  bool RefuseClosed(const Date& date) const;

  CVarBase& m_file;
  CEreignisArray& m_receipts;
  const CGruppenCache& m_groups;
  MessageContext m_messages;
  const YearSealList& m_seals;
};

}  // namespace odolux

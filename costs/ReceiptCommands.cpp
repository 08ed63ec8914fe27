/*
 * Every command that changes a receipt takes the same path: RefuseClosed checks the receipt's date
 * against the sealed years, the ReceiptEditor callback runs the dialog, StoreJournalled writes the
 * receipt through a ChangeJournal, the in-memory CEreignisArray is brought in line, the
 * home-charging mark is written, and the file is synced. New, NewForTrip and NewPrepared differ
 * only in how they prefill the receipt and which dialog flags they pass, and all three end in
 * Store. Edit reads the stored receipt and its mark first, so that only real changes are written.
 * Delete checks every selected receipt and asks for confirmation before anything is removed.
 */
#include "costs/ReceiptCommands.h"

#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "costs/HomeCharging.h"
#include "costs/ReceiptList.h"
#include "costs/ReceiptRules.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/JournalledWrite.h"
#include "data/SealMessages.h"
#include "data/YearSeal.h"

namespace odolux {

// The message gets the year twice because it carries two placeholders.
bool ReceiptCommands::RefuseClosed(const Date& date) const {
  const std::optional<int> year = m_seals.ClosedYearOf(date);
  if (!year) return false;
  m_messages.Show(msg::kYearClosed, MessageStyle::kInformation, {*year, *year});
  return true;
}

// The closed-year check runs again here because the dialog may have moved the receipt's date into
// a sealed year. The list gets the receipt only after the journal write succeeded, so it never
// holds an unwritten receipt.
std::uint32_t ReceiptCommands::Store(CEreignis& receipt, const HomeChargingChoice& homeCharging) {
  if (RefuseClosed(receipt.date)) return 0;
  ChangeJournal journal(m_file);
  // A failed write has been reported by the record file.
  if (!StoreJournalled(journal, "receipt-new", receipt, nullptr)) return 0;
  m_receipts.Add(receipt);
  // The before-choice is the default, which is unmarked with reading 0, so a mark is written only
  // when the user set one. The mark's write result does not change the returned id.
  StoreHomeCharging(m_file, receipt.Id(), {}, homeCharging);
  m_file.Sync();
  return receipt.Id();
}

// When Get yields a group with id 0, the receipt stays without a group. The dialog opens with the
// trips-of-the-day panel.
std::uint32_t ReceiptCommands::New(std::uint32_t groupId, const Date& today, bool fuelEntry,
                                   const ReceiptEditor& editor) {
  CEreignis receipt(m_file);
  receipt.date = today;
  const CGruppenItem& group = m_groups.Get(groupId);
  if (group.id != 0) SetGroup(receipt, group);
  HomeChargingChoice homeCharging;
  if (!editor(receipt, fuelEntry, true, homeCharging)) return 0;
  return Store(receipt, homeCharging);
}

// The receipt is first filed under the group, then filled from the trip. The dialog opens without
// the trips-of-the-day panel and not as a fuel entry.
std::uint32_t ReceiptCommands::NewForTrip(const CFahrt& trip, std::uint32_t groupId,
                                          const ReceiptEditor& editor) {
  CEreignis receipt(m_file);
  const CGruppenItem& group = m_groups.Get(groupId);
  if (group.id != 0) SetGroup(receipt, group);
  PrefillFromTrip(receipt, trip);
  HomeChargingChoice homeCharging;
  if (!editor(receipt, false, false, homeCharging)) return 0;
  return Store(receipt, homeCharging);
}

// The group's VAT rate and note are set over the prepared values before the dialog opens.
std::uint32_t ReceiptCommands::NewPrepared(CEreignis& receipt, const ReceiptEditor& editor) {
  const CGruppenItem& group = m_groups.Get(static_cast<std::uint32_t>(receipt.groupId));
  if (group.id != 0) SetGroup(receipt, group);
  HomeChargingChoice homeCharging;
  if (!editor(receipt, false, false, homeCharging)) return 0;
  return Store(receipt, homeCharging);
}

// The closed-year check runs both before and after the dialog: the first covers the stored date,
// the second the edited date. A receipt can therefore neither be changed inside a sealed year nor
// moved into one. The mark is read from the file as chargingBefore, so StoreHomeCharging writes
// nothing when the user left it unchanged.
bool ReceiptCommands::Edit(std::uint32_t id, bool fuelEntry, const ReceiptEditor& editor) {
  CEreignis receipt(m_file);
  if (!receipt.ReadById(id)) return false;
  if (RefuseClosed(receipt.date)) return false;
  const CEreignis before = receipt;
  const HomeChargingChoice chargingBefore = HomeChargingOf(m_file, id);
  HomeChargingChoice homeCharging = chargingBefore;
  if (!editor(receipt, fuelEntry, true, homeCharging)) return false;
  if (RefuseClosed(receipt.date)) return false;
  ChangeJournal journal(m_file);
  if (!StoreJournalled(journal, "receipt-edit", receipt, &before)) return false;
  m_receipts.Update(receipt);
  StoreHomeCharging(m_file, id, chargingBefore, homeCharging);
  m_file.Sync();
  return true;
}

// A single selected receipt in a closed year stops the whole deletion before the question is
// asked. Ids missing from the list skip that check. Rebuild runs even when nothing was deleted,
// but Sync runs only after a deletion.
bool ReceiptCommands::Delete(const std::vector<std::uint32_t>& selection) {
  if (selection.empty()) return false;
  for (std::uint32_t id : selection) {
    const CEreignisItem* item = m_receipts.Find(id);
    if (item && RefuseClosed(item->date)) return false;
  }
  if (m_messages.Show(msg::kAskDeleteReceipts, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return false;
  }
  ChangeJournal journal(m_file);
  const bool deleted = !DeleteJournalled<CEreignis>(journal, "receipt-delete", selection).empty();
  if (deleted) m_file.Sync();
  m_receipts.Rebuild();
  return deleted;
}

}  // namespace odolux

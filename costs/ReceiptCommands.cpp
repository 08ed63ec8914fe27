#include "costs/ReceiptCommands.h"

#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "costs/HomeCharging.h"
#include "costs/ReceiptList.h"
#include "costs/ReceiptRules.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"

namespace odolux {

std::uint32_t ReceiptCommands::Store(CEreignis& receipt, const HomeChargingChoice& homeCharging) {
  if (!receipt.Append(true)) return 0;  // the record file reported its error
  m_receipts.Add(receipt);
  StoreHomeCharging(m_file, receipt.Id(), {}, homeCharging);
  m_file.Sync();
  return receipt.Id();
}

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

std::uint32_t ReceiptCommands::NewPrepared(CEreignis& receipt, const ReceiptEditor& editor) {
  const CGruppenItem& group = m_groups.Get(static_cast<std::uint32_t>(receipt.groupId));
  if (group.id != 0) SetGroup(receipt, group);
  HomeChargingChoice homeCharging;
  if (!editor(receipt, false, false, homeCharging)) return 0;
  return Store(receipt, homeCharging);
}

bool ReceiptCommands::Edit(std::uint32_t id, bool fuelEntry, const ReceiptEditor& editor) {
  CEreignis receipt(m_file);
  if (!receipt.ReadById(id)) return false;
  const HomeChargingChoice before = HomeChargingOf(m_file, id);
  HomeChargingChoice homeCharging = before;
  if (!editor(receipt, fuelEntry, true, homeCharging)) return false;
  if (!receipt.Update()) return false;
  m_receipts.Update(receipt);
  StoreHomeCharging(m_file, id, before, homeCharging);
  m_file.Sync();
  return true;
}

bool ReceiptCommands::Delete(const std::vector<std::uint32_t>& selection) {
  if (selection.empty()) return false;
  if (m_messages.Show(msg::kAskDeleteReceipts, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return false;
  }
  bool deleted = false;
  for (std::uint32_t id : selection) {
    CEreignis receipt(m_file);
    if (!receipt.ReadById(id)) continue;
    receipt.SetUsed(false);
    if (receipt.Update()) deleted = true;
  }
  if (deleted) m_file.Sync();
  m_receipts.Rebuild();
  return deleted;
}

}  // namespace odolux

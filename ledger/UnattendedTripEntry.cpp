/*
 * Runs the entry model's Confirm without a window, answering its messages through Show, and keeps
 * in m_refusal the message that refused the trip.
 */
#include "ledger/UnattendedTripEntry.h"

#include "ledger/TripEntryMessages.h"

namespace odolux {

bool UnattendedTripEntry::EnterTrip(TripEntryRequest& request) {
  // Cleared first, so that Refusal describes this trip only.
  m_refusal = 0;
  const UnattendedEntrySource& s = m_source;
  TripEntryModel model(
      request, TripEntryContext{s.ledger, s.standardTrips, s.receipts, s.groups, s.options,
                                MessageContext{*this, s.texts}, m_memory, s.dateFormat, s.language,
                                s.decimalSymbol, s.today, false});
  const TripEntryModel::Outcome outcome = model.Confirm();
  if (!outcome.accepted) {
    // A refusal that showed no message of its own is reported as kAskTripDate.
    if (m_refusal == 0) m_refusal = msg::kAskTripDate;
    return false;
  }
  model.CommitTo(request);
  return true;
}

int UnattendedTripEntry::Show(const Message& message) {
  // The low four bits of the style select the button set.
  const unsigned buttons = message.style & 0x0Fu;
  if (message.id == msg::kAskFutureDate || message.id == msg::kAskFutureDateTaxMode) {
    m_refusal = message.id;
    return IDNO;
  }
  if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDYES;
  if (buttons == MB_OKCANCEL) return IDOK;
  // A check that only informs refuses the trip.
  m_refusal = message.id;
  return IDOK;
}

}  // namespace odolux

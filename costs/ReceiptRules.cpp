/*
 * Holds the receipt dialog's rules that need no window: taking over a group's defaults, prefilling
 * from a trip, and the ordered checks behind OK. CheckReceiptOk shows each message through the
 * MessageContext and stops at the first refusal. It then returns that message and the field to
 * focus. When the user accepts a duplicate receipt number, it changes the receipt's number before
 * accepting.
 */
#include "costs/ReceiptRules.h"

#include <string>

#include "common/DateRules.h"
#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "costs/Repetition.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"

namespace odolux {
namespace {

// Builds a refusal that names the message and the field the dialog focuses.
ReceiptOkResult Refused(int messageId, ReceiptField focus) {
  return ReceiptOkResult{false, messageId, focus};
}
}  // namespace

void SetGroup(CEreignis& receipt, const CGruppenItem& group) {
  receipt.groupId = static_cast<int>(group.id);
  receipt.vatRate = group.vatRate;
  // Any note already in the receipt is replaced by the group's standard note.
  receipt.note = group.standardNote;
}

void PrefillFromTrip(CEreignis& receipt, const CFahrt& trip) {
  // A trip without an end date is dated on its start date.
  receipt.date = trip.endDate.IsEmpty() ? trip.startDate : trip.endDate;
  receipt.odometer = trip.EndOdometer();
  receipt.street = trip.destinationStreet;
  receipt.place = trip.destinationPlace;
  receipt.occurrences = 1;
}

ReceiptOkResult CheckReceiptOk(CEreignis& receipt, const CGruppenCache& groups,
                               const CEreignisArray& receipts, const MessageContext& messages) {
  using namespace MessageStyle;
  // A day below 1 marks a receipt without a date.
  if (receipt.date.day < 1) {
    messages.Show(msg::kNoDate, kInformation);
    return Refused(msg::kNoDate, ReceiptField::Date);
  }
  if (receipt.groupId == 0) {
    messages.Show(msg::kNoGroup, kInformation);
    return Refused(msg::kNoGroup, ReceiptField::Group);
  }
  const CGruppenItem& group = groups.Get(static_cast<std::uint32_t>(receipt.groupId));
  // Groups marked as fixed costs need no place. For other groups a missing place and street only
  // asks, and OK on that question lets the receipt through.
  if (!group.fixedCosts && receipt.place.empty() && receipt.street.empty()) {
    if (messages.Show(msg::kNoPlace, kConfirm) != IDOK) {
      return Refused(msg::kNoPlace, ReceiptField::Town);
    }
  }
  if (receipt.repeatMonths > 0 && receipt.occurrences < 2) {
    messages.Show(msg::kNoRepeatCount, kInformation);
    return Refused(msg::kNoRepeatCount, ReceiptField::RepeatCount);
  }
  // Occurrences after the calendar's last year could be neither listed nor counted.
  CEreignisItem item;
  // The calendar check works on a list item built from the dialog's fields, because the occurrence
  // counts are taken from a CEreignisItem.
  item.FieldsOf() = receipt.Fields();
  const int fit = OccurrencesWithinCalendar(item);
  // fit counts the occurrences inside the calendar, and the message names the last year and that
  // count.
  if (fit < OccurrenceCount(item)) {
    messages.Show(msg::kRepeatPastCalendar, kInformation, {kLastYear, fit});
    return Refused(msg::kRepeatPastCalendar, ReceiptField::RepeatCount);
  }
  const long long number = ReceiptNumberValue(receipt.receiptNumber);
  // An empty number, a number read below 1, or an empty list skips the duplicate check. Passing
  // receipt.Id() excludes the receipt itself, so saving an edited receipt with its own number
  // passes.
  if (!receipt.receiptNumber.empty() && number >= 1 && receipts.Count() > 0 &&
      receipts.ReceiptNumberInUse(number, receipt.Id())) {
    if (messages.Show(msg::kReceiptNumberInUse, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
      return Refused(msg::kReceiptNumberInUse, ReceiptField::ReceiptNumber);
    }
    receipt.receiptNumber = std::to_string(receipts.NextFreeReceiptNumber(receipt.Id()));
  }
  return ReceiptOkResult{true, 0, ReceiptField::None};
}

}  // namespace odolux

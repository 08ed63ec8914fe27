#pragma once
// Rules of the receipt entry dialog that need no window: taking over a group, filling a
// receipt from a trip, and the checks of OK.
#include "common/Messages.h"

namespace odolux {

class CEreignis;
class CEreignisArray;
class CFahrt;
class CGruppenCache;
struct CGruppenItem;

// Files the receipt under the group and takes over the group's VAT rate and standard note.
void SetGroup(CEreignis& receipt, const CGruppenItem& group);

// A receipt entered from the trip view: dated on the trip's end (or start) date, at the trip's
// end odometer and destination, one-off. The trips-of-the-day panel is off for such a receipt.
void PrefillFromTrip(CEreignis& receipt, const CFahrt& trip);

// The field that gets the focus when OK is refused.
enum class ReceiptField { None, Date, Group, Town, RepeatCount, ReceiptNumber };

struct ReceiptOkResult {
  bool accepted = false;
  int messageId = 0;  // the message of the check that stopped OK (0 when accepted)
  ReceiptField focus = ReceiptField::None;  // Group: the group popup opens
};

// The checks of OK, in their order; the first failing one stops. Two are questions: OK on
// kNoPlace goes on, OK on kReceiptNumberInUse replaces the receipt number by the next free one
// and accepts. `receipt` holds the dialog's values (its id is 0 for a new receipt).
ReceiptOkResult CheckReceiptOk(CEreignis& receipt, const CGruppenCache& groups,
                               const CEreignisArray& receipts, const MessageContext& messages);

}  // namespace odolux

#pragma once
// The checks of OK in the standard trip dialog.
#include "common/Messages.h"

namespace odolux {

class CStandardFahrt;

// The field that gets the focus when OK is refused (control ids of the dialog in brackets).
enum class StandardTripField { None, Start /*1071*/, Destination /*1072*/, Distance /*1046*/ };

struct StandardTripCheck {
  int messageId = 0;  // 0 when every check passes
  StandardTripField focus = StandardTripField::None;
};

// In this order: start place (217), destination (218), distance above 0 (216).
StandardTripCheck CheckStandardTrip(const CStandardFahrt& trip);

// Runs the checks and shows the message of the first failing one; true when OK may close.
bool ConfirmStandardTripOk(const CStandardFahrt& trip, const MessageContext& messages,
                           StandardTripField* focus = nullptr);

}  // namespace odolux

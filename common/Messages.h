#pragma once
// Showing a string-table message from logic: the text by id through the translation, filled
// with printf-style arguments, shown through the message service.
#include <initializer_list>

#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/MessageService.h"

namespace odolux {

struct MessageContext {
  MessageService& messages;
  const TextSource& texts;

  // Returns the message box result (IDOK, IDCANCEL, IDYES, IDNO).
  int Show(int stringId, unsigned style, std::initializer_list<FormatArg> args = {}) const {
    return messages.Show(FormatText(texts.Text(stringId), args), style);
  }
};

// The styles the logic uses.
namespace MessageStyle {
inline constexpr unsigned kWarning = MB_OK | MB_ICONWARNING;
inline constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;
inline constexpr unsigned kConfirm = MB_OKCANCEL | MB_ICONQUESTION;
inline constexpr unsigned kConfirmCancelDefault = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
inline constexpr unsigned kWarnCancelDefault = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;
}  // namespace MessageStyle

}  // namespace odolux

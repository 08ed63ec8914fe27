#pragma once
// Showing a string-table message from logic: the id and printf-style arguments go to the
// message service, which shows the text through the translation.
#include <initializer_list>
#include <string>

#include "common/LiteralMarkup.h"
#include "common/MessageService.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"

namespace odolux {

struct MessageContext {
  MessageService& messages;
  const TextSource& texts;

  // Returns the message box result (IDOK, IDCANCEL, IDYES, IDNO).
  int Show(int stringId, unsigned style, std::initializer_list<FormatArg> args = {}) const {
    return messages.Show(Message{stringId, std::vector<FormatArg>(args), style, 0});
  }
};

// The text a message shows: its string from `texts`, filled with its arguments. Text arguments
// (file names, names, places) are shown as written, never read as markup.
inline std::string MessageBody(const Message& message, const TextSource& texts) {
  std::vector<FormatArg> args;
  args.reserve(message.args.size());
  for (const FormatArg& arg : message.args)
    args.push_back(arg.IsNumber() ? arg : FormatArg(LiteralMarkup(arg.Text())));
  std::string text = FormatText(texts.Text(message.id), args);
  for (const auto& [marker, replacement] : message.replacements) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), replacement);
  }
  return text;
}

// The styles the logic uses.
namespace MessageStyle {
inline constexpr unsigned kWarning = MB_OK | MB_ICONWARNING;
inline constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;
inline constexpr unsigned kConfirm = MB_OKCANCEL | MB_ICONQUESTION;
inline constexpr unsigned kConfirmCancelDefault = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
inline constexpr unsigned kWarnCancelDefault = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;
}  // namespace MessageStyle

}  // namespace odolux

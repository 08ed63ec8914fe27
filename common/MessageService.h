#pragma once
// How logic shows a message or asks a question without knowing about widgets. The UI implements
// it with the toolkit's message box; tests implement it with scripted answers.
//
// The style word uses the classic message-box bit layout:
//   low 4 bits  buttons: MB_OK, MB_OKCANCEL, MB_YESNOCANCEL, MB_YESNO
//   0x10..0x80  icon:    MB_ICONERROR, MB_ICONQUESTION, MB_ICONINFORMATION, MB_ICONALTERNATIVE;
//                        any other icon bits (none, 0x30) show the warning icon
//   0x100/0x200 the second / third button is the default (else the first)
// Results: IDOK 1, IDCANCEL 2 (also Escape and the close box), IDYES 6, IDNO 7.
// Styles in use: 64 information/OK, 48 warning/OK, 33 question/OK-Cancel, 289 the same with
// Cancel as default, 36 question/Yes-No, 68 information/Yes-No, 49 warning/OK-Cancel,
// 65 information/OK-Cancel, 305 warning/OK-Cancel with Cancel as default.
#include <utility>
#include <vector>

#include "common/TextFormat.h"

namespace odolux {

enum MessageBoxStyle : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICONALTERNATIVE = 0x80,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

enum MessageResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A string-table message as logic shows it: the string id, its printf-style arguments, the
// message-box style and the seconds after which the box presses its default button (0: never).
// The service fills the translated text with the arguments, so what was shown stays known by id.
struct Message {
  int id = 0;
  std::vector<FormatArg> args;
  unsigned style = 0;
  int seconds = 0;
  // Markers that the text names literally (such as "[ORT]") and the text that replaces each.
  std::vector<std::pair<std::string, std::string>> replacements;
};

class MessageService {
 public:
  virtual ~MessageService() = default;

  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int Show(const Message& message) = 0;
};

}  // namespace odolux

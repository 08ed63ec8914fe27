#pragma once
// The logic of the message box that needs no window: button roles, icons and default button from
// the style word, the preparation and composition of the text, and the countdown caption.
#include <string>
#include <string_view>
#include <vector>

#include "common/MessageService.h"

namespace odolux {
class TextSource;
}

namespace odolux::toolkit {

struct MessageButton {
  int result = IDOK;  // what pressing it returns
  std::string caption;
};

struct MessageBoxPlan {
  std::vector<MessageButton> buttons;  // left to right, 1 to 3
  int defaultButton = 0;               // index into buttons
  int iconImage = 30;                  // index into the message icon strip
};

// Buttons, captions, icon and default button for a style word. Yes/No captions come from
// the yes and no texts when `texts` has them.
MessageBoxPlan PlanMessageBox(unsigned style, const TextSource* texts);

// Older texts show their bold first line as a heading: when the text has more than one
// "<br>"-separated piece, "<strong>"/"</strong>" of the first piece become "<h1>"/"</h1><br>".
std::string PrepareMessageText(std::string_view text);

// The panel text: the icon, then every line indented by 45 pixels, and a final "<br>".
std::string ComposeMessagePanelText(std::string_view prepared, int iconImage);

// "Automatisch in 3 Sekunden" / "... 1 Sekunde" as a link, from the countdown strings.
std::string CountdownText(int secondsLeft, const TextSource* texts);

}  // namespace odolux::toolkit

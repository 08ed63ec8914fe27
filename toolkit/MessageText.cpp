/*
 * Works out a message box without any window. PlanMessageBox maps the style word to buttons, an
 * icon index and a default button. PrepareMessageText and ComposeMessagePanelText turn the message
 * into label markup with an icon and indented lines. CountdownText builds the countdown caption as
 * a link. Captions come from the TextSource when one is given, and German fallbacks are used
 * otherwise.
 */
#include "toolkit/MessageText.h"

#include "common/StringIds.h"
#include "common/TextEdit.h"
#include "common/TextSource.h"

namespace odolux::toolkit {

namespace {
// The fallback applies both for a null source and for an id that yields an empty string.
std::string TextOr(const TextSource* texts, int id, const char* fallback) {
  if (texts) {
    std::string t = texts->Text(id);
    if (!t.empty()) return t;
  }
  return fallback;
}
// The fixed captions of the template ("OK", "Abbrechen") in the program's language.
std::string Caption(const TextSource* texts, const char* german) {
  return texts ? texts->Translate(german) : german;
}
}  // namespace

MessageBoxPlan PlanMessageBox(unsigned style, const TextSource* texts) {
  MessageBoxPlan plan;
  std::string yes = TextOr(texts, msg::kTextYes, "Ja");
  std::string no = TextOr(texts, msg::kTextNo, "Nein");
  const std::string ok = Caption(texts, "OK");
  const std::string cancel = Caption(texts, "Abbrechen");
  // The low four bits choose the button set; any value other than the three listed gives a single
  // OK.
  switch (style & 0xF) {
    case MB_OKCANCEL:
      plan.buttons = {{IDOK, ok}, {IDCANCEL, cancel}};
      break;
    case MB_YESNO:
      plan.buttons = {{IDYES, yes}, {IDNO, no}};
      break;
    case MB_YESNOCANCEL:
      plan.buttons = {{IDYES, yes}, {IDNO, no}, {IDCANCEL, cancel}};
      break;
    default:
      plan.buttons = {{IDOK, ok}};
      break;
  }
  // Bits 4 to 7 choose the icon; any other value keeps the default image.
  switch (style & 0xF0) {
    case MB_ICONERROR:
      plan.iconImage = 29;
      break;
    case MB_ICONQUESTION:
      plan.iconImage = 28;
      break;
    case MB_ICONINFORMATION:
      plan.iconImage = 2;
      break;
    case MB_ICONALTERNATIVE:
      plan.iconImage = 27;
      break;
    default:
      plan.iconImage = 30;
      break;
  }
  // DEFBUTTON3 is tested first. With MB_OKCANCEL and MB_DEFBUTTON3, wanted is 2 but there are only
  // two buttons, so the default becomes 0.
  int wanted = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
  // A default beyond the buttons the style shows falls back to the first.
  plan.defaultButton = wanted < static_cast<int>(plan.buttons.size()) ? wanted : 0;
  return plan;
}

std::string PrepareMessageText(std::string_view text) {
  std::string s(text);
  size_t first = s.find("<br>");
  // A text without "<br>", or without "<strong>" before its first "<br>", is returned unchanged.
  if (first == std::string::npos) return s;
  std::string head = s.substr(0, first);
  if (head.find("<strong>") == std::string::npos) return s;
  head = ReplaceAll(head, "<strong>", "<h1>");
  head = ReplaceAll(head, "</strong>", "</h1><br>");
  // "<strong>Fehler</strong><br>Text" becomes "<h1>Fehler</h1><br><br>Text".
  return head + s.substr(first);
}

std::string ComposeMessagePanelText(std::string_view prepared, int iconImage) {
  // Each "<br>", including those added by PrepareMessageText, gets a following "<tab45>".
  return "<img" + std::to_string(iconImage) + "><tab45>" +
         ReplaceAll(std::string(prepared), "<br>", "<br><tab45>") + "<br>";
}

std::string CountdownText(int secondsLeft, const TextSource* texts) {
  std::string pattern = TextOr(texts, msg::kTextCountdown, "Automatisch in [SEKUNDEN]");
  std::string amount;
  // Only exactly 1 takes the singular; 0 and negative counts use the plural pattern.
  if (secondsLeft == 1) {
    amount = TextOr(texts, msg::kTextOneSecond, "1 Sekunde");
  } else {
    // Substituted by hand: a translated pattern is never used as a printf format.
    amount = ReplaceAll(TextOr(texts, msg::kTextSeconds, "%d Sekunden"), "%d",
                        std::to_string(secondsLeft));
  }
  return "<link>" + ReplaceAll(pattern, "[SEKUNDEN]", amount) + "</link>";
}

}  // namespace odolux::toolkit

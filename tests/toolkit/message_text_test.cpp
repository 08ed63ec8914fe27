/*
 * Checks the helpers that turn a message into label markup and plan a message box.
 * PrepareMessageText and ComposeMessagePanelText rewrite the text. PlanMessageBox turns a style
 * word into buttons, an icon image and a default button, and CountdownText builds the link text
 * for closing automatically. Captions come from a TextSource: numbered texts for yes, no and the
 * countdown, and Translate for the fixed German captions. A null source falls back to the German
 * texts.
 */
#include <gtest/gtest.h>

#include "common/StringIds.h"
#include "support/MapTextSource.h"
#include "toolkit/MessageText.h"

namespace odolux::toolkit {
namespace {

TEST(MessageText, StrongFirstLineBecomesAHeadingOnlyWhenMoreLinesFollow) {
  // A bold first line followed by "<br>" becomes an "<h1>" heading plus an empty line; standing
  // alone, or placed later in the text, it stays as typed.
  EXPECT_EQ(PrepareMessageText("<strong>Achtung</strong><br>Die Datei fehlt."),
            "<h1>Achtung</h1><br><br>Die Datei fehlt.");
  EXPECT_EQ(PrepareMessageText("<strong>Nur eine Zeile</strong>"),
            "<strong>Nur eine Zeile</strong>");
  EXPECT_EQ(PrepareMessageText("Erst<br><strong>dann</strong>"), "Erst<br><strong>dann</strong>");
}

TEST(MessageText, PanelTextIndentsEveryLineAfterTheIcon) {
  // The icon number goes into "<img…>", each "<br>" is followed by "<tab45>" so that every line
  // starts after the icon, and a final "<br>" is added.
  EXPECT_EQ(ComposeMessagePanelText("Ohne Umbruch", 2), "<img2><tab45>Ohne Umbruch<br>");
  EXPECT_EQ(ComposeMessagePanelText("A<br><br>B", 30),
            "<img30><tab45>A<br><tab45><br><tab45>B<br>");
}

TEST(MessageText, StylesChooseButtonsIconAndDefault) {
  test::MapTextSource texts;
  texts.texts = {{msg::kTextYes, "Ja"}, {msg::kTextNo, "Nein"}};
  // The low bits of the style choose the buttons, and 0x100 or 0x200 moves the default to the
  // second or third button; for example 289 = 33 + 0x100 makes Cancel the default.
  struct {
    unsigned style;
    std::vector<int> results;
    int icon;
    int defaultResult;
  } cases[] = {
      {64, {IDOK}, 2, IDOK},
      {48, {IDOK}, 30, IDOK},
      {33, {IDOK, IDCANCEL}, 28, IDOK},
      {289, {IDOK, IDCANCEL}, 28, IDCANCEL},
      {305, {IDOK, IDCANCEL}, 30, IDCANCEL},
      {36, {IDYES, IDNO}, 28, IDYES},
      {68, {IDYES, IDNO}, 2, IDYES},
      {0x13 | 0x200, {IDYES, IDNO, IDCANCEL}, 29, IDCANCEL},
      {0x80, {IDOK}, 27, IDOK},
      {0x100, {IDOK}, 30, IDOK},  // no second button: the first stays default
  };
  for (const auto& c : cases) {
    MessageBoxPlan plan = PlanMessageBox(c.style, &texts);
    std::vector<int> results;
    for (const auto& b : plan.buttons) results.push_back(b.result);
    EXPECT_EQ(results, c.results) << c.style;
    EXPECT_EQ(plan.iconImage, c.icon) << c.style;
    // defaultButton is an index into buttons and is checked through that button's result.
    EXPECT_EQ(plan.buttons[plan.defaultButton].result, c.defaultResult) << c.style;
  }
  // The cancel caption is not in the text map, so it shows the fixed German caption.
  EXPECT_EQ(PlanMessageBox(289, &texts).buttons[1].caption, "Abbrechen");
  texts.texts[msg::kTextYes] = "Yes";
  EXPECT_EQ(PlanMessageBox(36, &texts).buttons[0].caption, "Yes");
}

// The fixed captions pass through the program's translation; without one they stay German.
TEST(MessageText, FixedCaptionsSpeakTheProgramsLanguage) {
  // Only Translate is overridden, so yes and no come from the numbered texts while OK and
  // Abbrechen pass through this mapping.
  class English : public test::MapTextSource {
   public:
    std::string Translate(std::string_view german) const override {
      if (german == "Abbrechen") return "Cancel";
      if (german == "OK") return "Okay";
      return std::string(german);
    }
  } english;
  english.texts = {{msg::kTextYes, "Yes"}, {msg::kTextNo, "No"}};
  const test::MapTextSource german;
  struct {
    const TextSource* texts;
    unsigned style;
    std::vector<std::string> captions;
  } cases[] = {
      {&english, MB_OKCANCEL, {"Okay", "Cancel"}},
      {&english, MB_YESNOCANCEL, {"Yes", "No", "Cancel"}},
      {&english, MB_OK, {"Okay"}},
      {&german, MB_OKCANCEL, {"OK", "Abbrechen"}},
      {nullptr, MB_YESNOCANCEL, {"Ja", "Nein", "Abbrechen"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> captions;
    for (const auto& b : PlanMessageBox(c.style, c.texts).buttons) captions.push_back(b.caption);
    EXPECT_EQ(captions, c.captions) << c.style;
  }
}

TEST(MessageText, CountdownUsesSingularForTheLastSecond) {
  test::MapTextSource texts;
  texts.texts = {{msg::kTextCountdown, "Automatisch in [SEKUNDEN]"},
                 {msg::kTextOneSecond, "1 Sekunde"},
                 {msg::kTextSeconds, "%d Sekunden"}};
  // The placeholder [SEKUNDEN] is replaced by the seconds text with its number put into "%d", and
  // the result is wrapped in a link.
  EXPECT_EQ(CountdownText(3, &texts), "<link>Automatisch in 3 Sekunden</link>");
  // For the last second the singular text is used, with no number put in.
  EXPECT_EQ(CountdownText(1, &texts), "<link>Automatisch in 1 Sekunde</link>");
  texts.texts[msg::kTextSeconds] = "%s %n %d s";  // a broken translation is never a printf format
  // Without a source the German default texts are used.
  EXPECT_EQ(CountdownText(2, nullptr), "<link>Automatisch in 2 Sekunden</link>");
  // Only "%d" is replaced; "%s" and "%n" stay as written.
  EXPECT_EQ(CountdownText(2, &texts), "<link>Automatisch in %s %n 2 s</link>");
}

}  // namespace
}  // namespace odolux::toolkit

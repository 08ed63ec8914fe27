// What the command-line tool writes: markup made plain, report tables aligned by characters.
#include <gtest/gtest.h>

#include "app/CommandLineOutput.h"

namespace odolux {
namespace {

// Known tags are removed. Unknown or unclosed angle text and a lone "<" stay as they are. Line
// breaks and runs of blanks become one space, and the ends are trimmed.
TEST(CommandLineOutput, MarkupBecomesOneLineOfPlainText) {
  const std::pair<const char*, const char*> cases[] = {
      {"<h1><red>Fehler</red></h1><br><br>Datei: 'a.km2'", "Fehler Datei: 'a.km2'"},
      {"<b>Summe</b>", "Summe"},
      {"<bg3><prozent blue>12", "12"},
      {"Besuch <\xE2\x81\xA0Kunde> am Ring", "Besuch <Kunde> am Ring"},  // typed by the user
      {"a < b > c", "a < b > c"},
      {"<unbekannt>", "<unbekannt>"},
      {"  zwei\r\n  Zeilen  ", "zwei Zeilen"},
      {"<b", "<b"},
  };
  for (const auto& [markup, plain] : cases) EXPECT_EQ(PlainMarkup(markup), plain) << markup;
  // Only the text inside the first h1 is taken. Without an h1, the whole message is made plain.
  EXPECT_EQ(MessageHeadline("<h1>Das Kennwort ist nicht korrekt</h1><br><br>Bitte ..."),
            "Das Kennwort ist nicht korrekt");
  EXPECT_EQ(MessageHeadline("Ohne <b>Überschrift</b>"), "Ohne Überschrift");
}

TEST(CommandLineOutput, TextColumnsAlignByCharactersNotBytes) {
  // The last row has a single cell that is wider than the first column.
  const std::vector<TableSection> sections = {
      {"Kosten", {{"Gruppe", "Betrag"}, {"TÜV", "1,00"}, {"Öl", "12,50"}, {"Eine lange Notiz"}}}};
  // Columns are padded by characters: "TÜV" counts as 3 and gets 5 spaces to reach the width 8 of
  // "Gruppe" plus two. The one-cell row neither is padded nor widens the column.
  EXPECT_EQ(SectionsOutput(sections, OutputFormat::kText),
            "Kosten\n"
            "  Gruppe  Betrag\n"
            "  TÜV     1,00\n"
            "  Öl      12,50\n"
            "  Eine lange Notiz\n");
  // 28 characters is exactly the first row. Every cell is quoted and cells are split by
  // semicolons, with the section name first and CRLF at the end.
  EXPECT_EQ(SectionsOutput(sections, OutputFormat::kCsv).substr(0, 28),
            "\"Kosten\";\"Gruppe\";\"Betrag\"\r\n");
}

}  // namespace
}  // namespace odolux

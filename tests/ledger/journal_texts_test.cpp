// The journal's actions and record kinds read in the program's language in the window.
#include <gtest/gtest.h>

#include "common/StringTable.h"
#include "ledger/JournalTexts.h"

namespace odolux {
namespace {

// Checks that JournalActionText and JournalKindText turn stored journal actions and record kinds
// into German window texts, with the German string table as the text source. Each pair maps a
// stored value to the text expected. An action or kind without a text, such as "import-later" or
// "35", must come back exactly as stored.
TEST(JournalTexts, ActionsAndKindsAreNamedInGermanAndUnknownOnesStayAsStored) {
  const TextSource& german = StringTable::German();
  const std::pair<const char*, const char*> actions[] = {
      {"trip-new", "Neue Fahrt"},
      {"trip-correct", "Fahrt korrigiert (gestrichen und neu eingetragen)"},
      {"options-set", "Einstellungen geändert"},
      {"year-close", "Jahr abgeschlossen"},
      {"year-reopen", "Jahr wieder geöffnet"},
      {"import-later", "import-later"}};
  for (const auto& [action, text] : actions) EXPECT_EQ(JournalActionText(action, german), text);
  // Kinds may be stored as words or as numbers. The numeric kind "34" has a German text, while
  // "35" has none and is returned unchanged.
  const std::pair<const char*, const char*> kinds[] = {{"trip", "Fahrt"},
                                                       {"home-charging", "Ladestrom zu Hause"},
                                                       {"34", "Jahresabschluss"},
                                                       {"35", "35"}};
  for (const auto& [kind, text] : kinds) EXPECT_EQ(JournalKindText(kind, german), text);
}

}  // namespace
}  // namespace odolux

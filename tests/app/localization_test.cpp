// Languages, language files, the translation of texts by string id and the regional defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Localization.h"
#include "app/RegionalDefaults.h"
#include "app/Registry.h"
#include "app/ShellMessages.h"
#include "common/StringIds.h"
#include "common/StringTable.h"
#include "common/Translation.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Binary mode keeps "\r\n" and other bytes exactly as given, which the parser tests rely on.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(Languages, FileNamesUseTheLanguageCode) {
  // Indexes 7 and -1 are outside the language list and fall back to the German file name.
  EXPECT_EQ(LanguageFileName(0), "lang_odolux3_de.ini");
  EXPECT_EQ(LanguageFileName(2), "lang_odolux3_com.ini");
  EXPECT_EQ(LanguageFileName(3), "lang_odolux3_fr.ini");
  EXPECT_EQ(LanguageFileName(6), "lang_odolux3_pl.ini");
  EXPECT_EQ(LanguageFileName(7), "lang_odolux3_de.ini");
  EXPECT_EQ(LanguageFileName(-1), "lang_odolux3_de.ini");
  EXPECT_EQ(StringTable::German().Text(Languages()[3].nameId), "Français");
  // A language can be listed without being offered.
  EXPECT_FALSE(Languages()[5].offered);
  EXPECT_TRUE(Languages()[4].offered);
}

TEST(Languages, LanguageFileTextConversions) {
  // The escapes "\n" and "\t" become control characters, and a trailing carriage return is
  // dropped.
  EXPECT_EQ(ConvertLanguageText("a\\nb\\tc\r"), "a\nb\tc");
  EXPECT_EQ(ConvertLanguageText("Fran&#231;ais &#8364;"), "Français €");
  // Each malformed or unusable numeric reference stays as written: empty, unterminated, zero, a
  // UTF-16 surrogate value and a number too large for a character.
  EXPECT_EQ(ConvertLanguageText("&#;&#12&#0;&#55296;&#99999999999;"),
            "&#;&#12&#0;&#55296;&#99999999999;");
  // A backslash followed by any other letter is no escape and is kept.
  EXPECT_EQ(ConvertLanguageText("C:\\daten"), "C:\\daten");
}

TEST(TranslationTable, LooksUpTheWholeGermanTextIgnoringCase) {
  TranslationTable table;
  // A row splits at the first "=" and at the tab. Rows of another key or without "=" are ignored,
  // as is an item with no German text, so five rows remain.
  table.ParseLanguageFile(
      "[lang]\n"
      "utf8=1\n"
      "item=Alles\tTout\r\n"
      "item=alles\tEnsemble\n"       // a later equal text does not win
      "item=Zeitraum wählen...\t\n"  // empty translation
      "item=\tOrphan\n"              // no German text: skipped
      "item=Summe = Total\tSomme = Total\n"
      "item=Seite %d\\nvon %d\tPage %d\\nsur %d\n"
      "no equals sign here\n"
      "other=Alles\tRien\n",
      3);
  EXPECT_EQ(table.Translate("ALLES", 3), "Tout");
  // Language 0 is German, so the lookup returns the input unchanged whatever the table holds.
  EXPECT_EQ(table.Translate("Alles", 0), "Alles");  // German never translates
  EXPECT_EQ(table.Translate("Alles", 2), "Alles");  // no text in that column
  // An empty translation counts as none, and the German text is returned.
  EXPECT_EQ(table.Translate("Zeitraum wählen...", 3), "Zeitraum wählen...");
  EXPECT_EQ(table.Translate("Summe = Total", 3), "Somme = Total");
  EXPECT_EQ(table.Translate("Seite %d\nvon %d", 3), "Page %d\nsur %d");
  EXPECT_EQ(table.Translate("Alle", 3), "Alle");  // whole text only
  EXPECT_EQ(table.Size(), 5u);                    // the repeated text is kept as a row, never found
}

TEST(TranslationTable, MultiLanguageFormConvertsOnlyAfterUtf8) {
  TranslationTable table;
  // Columns are separated by "#" in language order. Escapes are converted only in rows after
  // "utf8=1", so the first row keeps "\\tX" literally.
  table.ParseMultiLanguageFile(
      "item=Monat#Maand#Month#Mois#Mes#Mese#Miesiac\\tX\n"
      "utf8=1\n"
      "item=Jährlich#Jaarlijks#Yearly#Annuel#Anual#Annuale#Rocznie\n"
      "item=Zeile\\n2#Regel\\n2\n");
  EXPECT_EQ(table.Translate("Monat", 6), "Miesiac\\tX");  // before "utf8": as it stands
  EXPECT_EQ(table.Translate("Monat", 2), "Month");
  EXPECT_EQ(table.Translate("jährlich", 5), "Annuale");
  EXPECT_EQ(table.Translate("Zeile\n2", 1), "Regel\n2");
  // The row has only two columns, so language 3 finds no text and gets the German one.
  EXPECT_EQ(table.Translate("Zeile\n2", 3), "Zeile\n2");
}

class LocalizationTest : public ::testing::Test {
 protected:
  // The program folder is listed before the data folder, which is why its file wins in the test
  // below.
  LocalizationTest() : registry(dir.File("cfg")), loc(StringTable::German()) {
    std::filesystem::create_directories(dir.File("prog/daten"));
    loc.SetLanguageFolders({dir.File("prog/"), dir.File("prog/daten/")});
  }
  test::TempDir dir;
  Registry registry;
  Localization loc;
};

TEST_F(LocalizationTest, MissingLanguageFileFallsBackToGerman) {
  // Without a language file the switch fails and the language stays German.
  EXPECT_FALSE(loc.SetLanguage(3));
  EXPECT_EQ(loc.Language(), 0);
  EXPECT_EQ(loc.Text(msg::kTextAll), "Alles");
}

TEST_F(LocalizationTest, TextsByIdPassThroughTheTranslation) {
  // Found in the data folder when the program folder has none.
  WriteFile(dir.File("prog/daten/lang_odolux3_fr.ini"),
            "item=Alles\tTout\nitem=März\tMars\nitem=Dienstag\tMardi\n");
  ASSERT_TRUE(loc.SetLanguage(3));
  EXPECT_EQ(loc.Text(msg::kTextAll), "Tout");
  EXPECT_EQ(loc.Text(msg::kTextChoosePeriod),
            "Zeitraum wählen...");  // not in the file: stays German
  // An unknown id gives an empty text, not the id.
  EXPECT_EQ(loc.Text(999999), "");
  // Weekday and month come through the translation: 5 March 2024 is a Tuesday, so "Dienstag" and
  // "März" become "Mardi" and "Mars".
  EXPECT_EQ(loc.LongDate({5, 3, 2024}), "Mardi, 5. Mars 2024");
  EXPECT_EQ(loc.TimeOfDay({9, 5}), "9h05");
  // The program folder's file wins over the data folder's.
  WriteFile(dir.File("prog/lang_odolux3_fr.ini"), "item=Alles\tTout et rien\n");
  ASSERT_TRUE(loc.SetLanguage(3));
  EXPECT_EQ(loc.Text(msg::kTextAll), "Tout et rien");
}

TEST_F(LocalizationTest, StartUpTakesMissingValuesFromTheRegionAndWritesThem) {
  RegionalDefaults regional;
  regional.determined = true;
  regional.language = 2;
  regional.dateFormat = 3;
  // The registry is empty, so the regional values are taken and written to it. Language 2 is
  // stored even though it cannot be loaded without its file, which leaves the active language at
  // 0.
  loc.Initialise(registry, regional);
  EXPECT_EQ(loc.Language(), 0);  // English has no file here
  EXPECT_EQ(loc.DateFormat(), 3);
  EXPECT_EQ(registry.ReadInt(kProfileKey, "Language", -1), 2);
  EXPECT_EQ(registry.ReadInt(kProfileKey, "DateFormat", -1), 3);
  // Date format 3 puts the month first: 5 March 2024 gives "03/05/2024".
  EXPECT_EQ(loc.Date({5, 3, 2024}), "03/05/2024");

  // The dialog's choice is stored and survives into the next run.
  WriteFile(dir.File("prog/lang_odolux3_nl.ini"), "item=Alles\tAlle\n");
  loc.ApplyChoice(1, 5, registry);
  EXPECT_EQ(loc.Text(msg::kTextAll), "Alle");
  Localization next(StringTable::German());
  next.SetLanguageFolders({dir.File("prog/")});
  // Empty regional defaults show that the values now come from the registry the earlier choice
  // wrote.
  next.Initialise(registry, RegionalDefaults{});
  EXPECT_EQ(next.Language(), 1);
  EXPECT_EQ(next.DateFormat(), 5);
  next.ApplyChoice(42, 99, registry);  // invalid language kept, invalid format becomes 0
  EXPECT_EQ(next.Language(), 1);
  EXPECT_EQ(next.DateFormat(), 0);
}

TEST(StringTable, HoldsTheQuotedTextsAndParsesItsFormat) {
  const StringTable& german = StringTable::German();
  EXPECT_EQ(german.Text(msg::kTextQuarter), "%d. Quartal %04d");
  EXPECT_EQ(german.Text(msg::kTextBackupName), "Kopie %s");
  EXPECT_EQ(german.Text(msg::kTextFirstMonth + 2), "März");
  EXPECT_EQ(german.Text(msg::kTextFirstWeekday + 6), "Sonntag");
  for (int id = msg::kTextFirstMonth; id <= msg::kTextFirstWeekday + 6; ++id)
    EXPECT_FALSE(german.Text(id).empty()) << id;
  // The comment line is skipped and the repeated id 7 keeps its first text. A non-numeric id and a
  // missing id are skipped, while id 8 with empty text is kept, so two entries remain.
  const StringTable parsed =
      StringTable::Parse("# c\n7\ta\\nb\\\\n\r\n7\tdup\nx\tbad\n\tnone\n8\t\n");
  // An escaped backslash becomes one backslash, and the "n" after it stays a letter.
  EXPECT_EQ(parsed.Text(7), "a\nb\\n");
  EXPECT_TRUE(parsed.Contains(8));
  EXPECT_EQ(parsed.Size(), 2u);
}

struct RegionCase {
  const char* locale;
  bool determined;
  int region;
  const char* currency;
  int standard, reduced;
  char decimal;
  int language, dateFormat, firstWeek;
};

TEST(RegionalDefaults, FollowTheLocale) {
  // The "C", "POSIX", empty and unknown locales all give determined false with the same values as
  // "de_DE".
  const RegionCase cases[] = {
      {"de_DE.UTF-8", true, 0, "EUR", 1900, 700, ',', 0, 0, 2},
      {"en_US.UTF-8", true, 18, "USD", 900, 700, '.', 2, 3, 0},
      {"de_CH.UTF-8", true, 21, "CHF", 760, 360, '.', 0, 0, 2},
      {"nl_NL", true, 3, "EUR", 1900, 600, ',', 1, 1, 2},
      {"en_GB.UTF-8", true, 17, "GBP", 1500, 500, '.', 2, 2, 2},
      {"sv_SE.UTF-8", true, 30, "SEK", 2500, 1200, ',', 0, 5, 2},
      {"fr_CA.UTF-8", true, 6, "CAD", 500, 500, ',', 3, 5, 0},
      {"en_NZ.UTF-8", true, 12, "NZD", 1900, 700, '.', 2, 2, 2},  // dashes keep the rates
      {"de_AT@euro", true, 22, "EUR", 2000, 1000, ',', 0, 0, 2},
      {"C", false, 0, "EUR", 1900, 700, ',', 0, 0, 2},
      {"POSIX", false, 0, "EUR", 1900, 700, ',', 0, 0, 2},
      {"", false, 0, "EUR", 1900, 700, ',', 0, 0, 2},
      {"xx_YY.UTF-8", false, 0, "EUR", 1900, 700, ',', 0, 0, 2},
  };
  for (const auto& c : cases) {
    const RegionalDefaults d = RegionalDefaultsFor(c.locale);
    EXPECT_EQ(d.determined, c.determined) << c.locale;
    EXPECT_EQ(d.region, c.region) << c.locale;
    EXPECT_EQ(d.currency, c.currency) << c.locale;
    EXPECT_EQ(d.standardRate, c.standard) << c.locale;
    EXPECT_EQ(d.reducedRate, c.reduced) << c.locale;
    EXPECT_EQ(d.decimalSeparator, c.decimal) << c.locale;
    EXPECT_EQ(d.language, c.language) << c.locale;
    EXPECT_EQ(d.dateFormat, c.dateFormat) << c.locale;
    EXPECT_EQ(d.firstWeekRule, c.firstWeek) << c.locale;
  }
}

TEST(RegionalDefaults, DatePatternsAndTheLcidTable) {
  // Each pattern maps to a date format index; "Y.M.d" counts as year first (5), while "MM.dd.yyyy"
  // with dots maps to 0.
  const std::pair<const char*, int> patterns[] = {
      {"dd.MM.yyyy", 0}, {"dd-MM-yyyy", 1}, {"d/M/yy", 2}, {"M/d/yyyy", 3},
      {"MM-dd-yyyy", 4}, {"yyyy-MM-dd", 5}, {"Y.M.d", 5},  {"MM.dd.yyyy", 0},
  };
  for (const auto& [pattern, format] : patterns) {
    EXPECT_EQ(DateFormatFromPattern(pattern), format) << pattern;
  }
  // Every LCID of the region table applies; an unknown one gives region 0 and the initial values.
  const std::pair<int, int> regions[] = {
      {1030, 1},   {1032, 24}, {1034, 29},  {1035, 28},  {1036, 19}, {1040, 25}, {1122, 3},
      {2068, 26},  {1045, 27}, {1055, 31},  {5132, 20},  {2064, 21}, {2060, 2},  {3081, 4},
      {5127, 23},  {6153, 9},  {7177, 15},  {8201, 10},  {9225, 7},  {10249, 5}, {11273, 16},
      {13321, 13}, {16393, 8}, {17417, 11}, {18441, 14}, {1031, 0}};
  for (const auto& [lcid, region] : regions) {
    RegionalDefaults d;
    ApplyLcid(lcid, d);
    EXPECT_EQ(d.region, region) << lcid;
  }
  RegionalDefaults d;
  // Besides the region, an LCID can set a reduced rate of its own.
  ApplyLcid(5127, d);
  EXPECT_EQ(d.reducedRate, 240);
  // The LCID for "de_LI" is 5127, and a name that parses as no locale gives 0.
  EXPECT_EQ(LcidFromLocaleName("de_LI.UTF-8"), 5127);
  EXPECT_EQ(LcidFromLocaleName("nonsense"), 0);
}

}  // namespace
}  // namespace odolux

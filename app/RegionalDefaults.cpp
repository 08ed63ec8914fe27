/*
 * Derives regional defaults from a POSIX locale name: date format, language, currency, VAT rates,
 * decimal separator and first-week rule. The name is cut to language_TERRITORY, and Qt's QLocale
 * supplies the short date pattern and the decimal point. Two tables then map the name to an LCID
 * and the LCID to region, currency and rates. EnvironmentLocaleName finds the name, and
 * RegionalDefaultsFor leaves the defaults untouched, with determined false, for a name it cannot
 * use.
 */
#include "app/RegionalDefaults.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace odolux {

namespace {

// Names are compared exactly, case included, against the cut name.
struct LocaleLcid {
  const char* name;  // language_TERRITORY
  int lcid;
};

// POSIX locale names of the LCIDs that have regional values, plus the common neighbours.
constexpr LocaleLcid kLocaleLcids[] = {
    {"da_DK", 1030},  {"de_DE", 1031},  {"el_GR", 1032},  {"en_US", 1033},  {"es_ES", 3082},
    {"fi_FI", 1035},  {"fr_FR", 1036},  {"it_IT", 1040},  {"nl_NL", 1043},  {"fy_NL", 1122},
    {"nb_NO", 1044},  {"no_NO", 1044},  {"nn_NO", 2068},  {"pl_PL", 1045},  {"sv_SE", 1053},
    {"tr_TR", 1055},  {"lb_LU", 1134},  {"de_LU", 4103},  {"fr_LU", 5132},  {"de_CH", 2055},
    {"it_CH", 2064},  {"fr_CH", 4108},  {"en_GB", 2057},  {"fr_BE", 2060},  {"nl_BE", 2067},
    {"de_AT", 3079},  {"en_AU", 3081},  {"fr_CA", 3084},  {"en_CA", 4105},  {"de_LI", 5127},
    {"en_NZ", 5129},  {"en_IE", 6153},  {"en_ZA", 7177},  {"en_JM", 8201},  {"en_BZ", 10249},
    {"en_TT", 11273}, {"en_PH", 13321}, {"en_IN", 16393}, {"en_MY", 17417}, {"en_SG", 18441},
    {"pt_PT", 2070},  {"pt_BR", 1046},  {"cs_CZ", 1029},  {"hu_HU", 1038},  {"ru_RU", 1049},
    {"ja_JP", 1041},  {"en_ZW", 12297},
};

// The first row with the lcid applies; -1 in a rate column keeps that rate.
struct RegionRow {
  int lcid;
  int region;
  const char* currency;  // nullptr keeps the initial value
  int standard;          // -1 keeps the initial value
  int reduced;
};

constexpr RegionRow kRegions[] = {
    {1030, 1, "DKK", 2500, 2500},    {1032, 24, nullptr, 1900, 900},
    {1033, 18, "USD", 900, 700},     {1034, 29, nullptr, 1800, 800},
    {3082, 29, nullptr, 1800, 800},  {1035, 28, nullptr, 2200, 1700},
    {1036, 19, nullptr, 1960, 550},  {1040, 25, nullptr, 2000, 600},
    {1043, 3, nullptr, 1900, 600},   {1122, 3, nullptr, 1900, 600},
    {1044, 26, "NKR", 2500, 1100},   {2068, 26, "NKR", 2500, 1100},
    {1045, 27, "PLN", 2300, 800},    {1053, 30, "SEK", 2500, 1200},
    {1055, 31, "TRY", 1800, 800},    {1134, 20, nullptr, 1500, 600},
    {4103, 20, nullptr, 1500, 600},  {5132, 20, nullptr, 1500, 600},
    {2055, 21, "CHF", 760, 360},     {2064, 21, "CHF", 760, 360},
    {4108, 21, "CHF", 760, 360},     {2057, 17, "GBP", 1500, 500},
    {2060, 2, nullptr, 2100, 600},   {2067, 2, nullptr, 2100, 600},
    {3079, 22, nullptr, 2000, 1000}, {3081, 4, "AUD", 1000, 1000},
    {3084, 6, "CAD", 500, 500},      {4105, 6, "CAD", 500, 500},
    {5127, 23, "CHF", 760, 240},     {5129, 12, "NZD", -1, -1},
    {6153, 9, nullptr, 2100, 1350},  {7177, 15, "ZAR", -1, -1},
    {8201, 10, "JMD", -1, -1},       {9225, 7, nullptr, -1, -1},
    {10249, 5, "USD", -1, -1},       {11273, 16, "TTD", -1, -1},
    {13321, 13, "PHP", -1, -1},      {16393, 8, "INR", -1, -1},
    {17417, 11, "MYR", -1, -1},      {18441, 14, "SGD", -1, -1},
};

// Locales whose first week of the year is the one containing 1 January.
constexpr int kFirstWeekContainsJanuaryFirst[] = {1033, 4105, 3084};

// Example: "de_DE.UTF-8@euro" gives "de_DE"; a name without '.' or '@' is kept whole.
std::string_view LanguageTerritory(std::string_view name) {
  const std::size_t cut = name.find_first_of(".@");
  return name.substr(0, cut);
}

}  // namespace

// There is no fallback by language alone: "de" gives 0.
int LcidFromLocaleName(std::string_view localeName) {
  const std::string_view key = LanguageTerritory(localeName);
  for (const auto& entry : kLocaleLcids) {
    if (key == entry.name) return entry.lcid;
  }
  return 0;
}

void ApplyLcid(int lcid, RegionalDefaults& defaults) {
  // The region is reset first, so an LCID without a row leaves region 0 while currency and rates
  // keep their values.
  defaults.region = 0;
  for (const auto& row : kRegions) {
    if (row.lcid != lcid) continue;
    defaults.region = row.region;
    if (row.currency) defaults.currency = row.currency;
    if (row.standard >= 0) defaults.standardRate = row.standard;
    if (row.reduced >= 0) defaults.reducedRate = row.reduced;
    return;
  }
}

// The separator is '/' if present, else '-', else '.'. Examples: "dd.MM.yy" gives 0, "dd-MM-yy" 1,
// "d/M/yy" 2, "M/d/yy" 3, "MM-dd-yy" 4 and "yyyy-MM-dd" 5. A month-first pattern with dots gives
// 0, and so does an empty one.
int DateFormatFromPattern(std::string_view pattern) {
  const char separator = pattern.find('/') != std::string_view::npos   ? '/'
                         : pattern.find('-') != std::string_view::npos ? '-'
                                                                       : '.';
  const char first = pattern.empty() ? ' ' : pattern.front();
  if (first == 'y' || first == 'Y') return 5;
  if (first == 'm' || first == 'M') return separator == '-' ? 4 : separator == '/' ? 3 : 0;
  return separator == '.' ? 0 : separator == '-' ? 1 : 2;
}

RegionalDefaults RegionalDefaultsFor(std::string_view localeName) {
  RegionalDefaults defaults;
  const std::string_view key = LanguageTerritory(localeName);
  // "C", "POSIX" and an empty name keep every default.
  if (key.empty() || key == "C" || key == "POSIX") return defaults;
  const QLocale locale(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  // QLocale falls back to "C" for names it does not know; such a locale tells nothing.
  if (locale.language() == QLocale::C) return defaults;

  const std::string pattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
  // A pattern under three characters leaves the defaults undetermined.
  if (pattern.size() < 3) return defaults;
  defaults.determined = true;
  defaults.dateFormat = DateFormatFromPattern(pattern);

  const std::string_view language = key.substr(0, key.find('_'));
  // A language not in this list keeps the default language.
  const std::pair<const char*, int> languages[] = {{"nl", 1}, {"en", 2}, {"fr", 3},
                                                   {"es", 4}, {"it", 5}, {"pl", 6}};
  for (const auto& [code, index] : languages) {
    if (language == code) defaults.language = index;
  }

  const int lcid = LcidFromLocaleName(key);
  defaults.lcid = lcid;
  ApplyLcid(lcid, defaults);
  // Any decimal point other than "." gives a comma.
  defaults.decimalSeparator = locale.decimalPoint() == QStringLiteral(".") ? '.' : ',';
  // Only the listed LCIDs set rule 0; all others keep the initial rule.
  for (int usLike : kFirstWeekContainsJanuaryFirst) {
    if (lcid == usLike) defaults.firstWeekRule = 0;
  }
  return defaults;
}

std::string EnvironmentLocaleName() {
  // LC_ALL comes before LC_NUMERIC and LANG; the first non-empty value wins, and "" is returned
  // when none is set.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace odolux

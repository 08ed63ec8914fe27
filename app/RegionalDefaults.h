#pragma once
// Defaults derived from the user's locale: used for new logbooks (currency, decimal separator,
// VAT rates) and, at the first start, for the language and the date format.
#include <string>
#include <string_view>

namespace odolux {

struct RegionalDefaults {
  int lcid = 0;  // the user's locale, 0 when unknown
  int region = 0;
  std::string currency = "EUR";
  int standardRate = 1900;  // hundredths of a percent
  int reducedRate = 700;
  char decimalSeparator = ',';
  int firstWeekRule = 2;
  int language = 0;
  int dateFormat = 0;
  bool determined = false;  // false: the locale could not be read; all values are the initial ones
};

// The locale identifier (LCID) of a POSIX locale name such as "de_AT.UTF-8" or "fr_CH@euro";
// 0 when the name is not known.
int LcidFromLocaleName(std::string_view localeName);

// Applies the region table of an LCID (region, currency, rates); other LCIDs give region 0 and
// leave the initial values.
void ApplyLcid(int lcid, RegionalDefaults& defaults);

// The short date pattern → date format index (0..5), by its separator and first letter.
int DateFormatFromPattern(std::string_view pattern);

// The regional defaults of a POSIX locale name. "C", "POSIX" and "" give the initial values.
RegionalDefaults RegionalDefaultsFor(std::string_view localeName);

// The locale name of this process's environment: LC_ALL, else LC_NUMERIC, else LANG.
std::string EnvironmentLocaleName();

}  // namespace odolux

#pragma once
// Which method of taxing a company car's private use costs less in a year: the flat-rate rule
// (1 % of the list price a month plus the home-to-work addition) or the logbook method (the
// year's real costs times the private and the home-to-work share of the kilometres). An
// estimate for planning, not tax advice. Money in cents, rounded half away from zero.
#include <cstdint>
#include <string>
#include <vector>

#include "costs/EvaluationSource.h"
#include "costs/TaxRuleTable.h"
#include "costs/VehicleTaxData.h"

namespace odolux {

class TextSource;

enum class TaxMethod { kFlatRate, kLogbook };

// Notes that go with a result; the text says what each means.
enum class TaxNote {
  kNoListPrice,             // without a list price the flat-rate rule gives 0
  kNoAcquisitionDate,       // the reductions for electric and hybrid cars need the date
  kAcquiredBefore2019,      // the older battery deduction is not modelled
  kAcquiredAfterYear,       // the car was acquired after the tax year: no months
  kRulesOfOtherYear,        // the table has no row for the year; the nearest row was used
  kNoTrips,                 // no kilometres in the year: no logbook method
  kNoCosts,                 // no costs in the year: the cost cap is not applied
  kSelfEmployedAtMostHalf,  // business use of 50 % or less: no flat-rate rule for the self-employed
  kDepreciationTwice,       // a yearly depreciation datum and depreciation or leasing receipts
};

struct TaxGroupCost {
  std::uint32_t groupId = 0;
  std::string name;
  std::int64_t amount = 0;    // net or gross as the logbook shows receipts
  std::int64_t counted = 0;   // after the reduction of depreciation and leasing
  bool depreciation = false;  // a group of depreciation or leasing (standard index 9 or 10)
};

struct TaxComparison {
  int year = 0;
  VehicleTaxData data;
  TaxYearRule rates;

  // The flat-rate rule.
  int divisor = 1;                   // 1 whole list price, 2 half, 4 quarter
  const char* reductionSource = "";  // empty for the whole list price
  std::int64_t base = 0;             // the (reduced) list price rounded down to full hundreds
  int months = 0;                    // months of private use counted
  std::int64_t flatMonthly = 0;
  std::int64_t flatYear = 0;
  std::int64_t commuteMonthly = 0;      // 0.03 % a month
  std::int64_t commuteMonthlyYear = 0;  // … times the months
  int commuteDays = 0;                  // days with home-to-work trips in the logbook
  int commuteDaysCounted = 0;           // at most the table's limit
  std::int64_t commuteSingle = 0;       // 0.002 % per day driven
  bool singleAllowed = false;           // employees only
  bool singleCheaper = false;           // the single valuation is the one counted
  std::int64_t commuteCounted = 0;
  std::int64_t flatBeforeCap = 0;
  bool capped = false;
  std::int64_t flatTotal = 0;

  // The logbook method.
  std::vector<TaxGroupCost> groups;    // groups with costs in the year, tax deductible ones only
  std::int64_t receiptCosts = 0;       // sum of `counted` over the groups
  std::int64_t depreciationDatum = 0;  // the yearly datum for the months of the year …
  std::int64_t depreciationDatumCounted = 0;  // … after the reduction
  std::int64_t totalCosts = 0;
  std::int64_t kmAll = 0;  // tenths of a km, trips not struck that start in the year
  std::int64_t kmBusiness = 0;
  std::int64_t kmPrivate = 0;
  std::int64_t kmCommute = 0;
  std::int64_t logbookPrivate = 0;
  std::int64_t logbookCommute = 0;
  std::int64_t logbookTotal = 0;

  // The result.
  TaxMethod lower = TaxMethod::kFlatRate;
  std::int64_t difference = 0;  // flat-rate total − logbook total
  int businessShare = 0;        // hundredths of a percent; home to work counts as business
  std::vector<TaxNote> notes;

  bool Has(TaxNote note) const;
};

// The list price reduction that applies (divisor 1 and an empty source for none).
struct ListPriceBase {
  int divisor = 1;
  const char* source = "";
  std::int64_t base = 0;  // list price / divisor, rounded down to full hundreds
};
ListPriceBase BaseOfListPrice(const VehicleTaxData& data, int taxYear);

// The comparison for a calendar year. `net` counts receipts net of VAT (logbook option 19).
TaxComparison CompareTaxMethods(const EvaluationSource& source, const VehicleTaxData& data,
                                int year, bool net);

// a × b / c rounded half away from zero (c > 0).
std::int64_t MulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c);

// One figure of the comparison as the outputs show it: a key for machines, a German label, the
// amount (or a number without unit), and the rule it comes from.
struct TaxLine {
  std::string key;
  std::string label;
  std::string value;  // formatted: amount text, km, percent, or a word
  std::int64_t cents = 0;
  bool isAmount = false;
  std::string rule;
  bool marked = false;  // the cheaper home-to-work valuation; the lower method
};
// Labels, words and notes pass through the translation of `texts` (German as written when it
// has none); the rules are citations of German law and stay as they are.
std::vector<TaxLine> TaxComparisonLines(const TaxComparison& c, char decimal,
                                        const TextSource& texts);
// The sentence of a note.
std::string TaxNoteText(TaxNote note, const TaxComparison& c, const TextSource& texts);
// How wide the report may run, in characters: labels wrap at `labelChars` (0: never), the
// prose lines at `lineChars`. Narrow fits a window of 800 × 600, wide a large one and paper.
struct TaxReportWidth {
  int labelChars = 0;
  int lineChars = 0;
};
inline constexpr TaxReportWidth kTaxReportNarrow{24, 52};
inline constexpr TaxReportWidth kTaxReportWide{0, 100};
// The comparison as report lines for the window and its printout: the flat-rate rule, the
// logbook method and the result, each figure with the number of its rule; the notes, and the
// rules by number, after.
EvaluationReport TaxComparisonReport(const TaxComparison& c, const EvaluationFormat& format,
                                     TaxReportWidth width = kTaxReportNarrow);
// "Schätzung, keine Steuerberatung …": the sentence every output carries.
extern const char* const kTaxEstimateNotice;

}  // namespace odolux

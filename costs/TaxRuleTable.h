#pragma once
// The tax rules of a company car's private use that change with the years: the rates of the
// flat-rate rule per tax year, the reductions of the list price for electric and plug-in hybrid
// cars by acquisition date, and the average household price of electricity. The values and
// their sources live in TaxRuleTable.cpp and nowhere else; next year's change is one row there.
#include <cstdint>
#include <span>

#include "common/DateTime.h"

namespace odolux {

// The drive as the tax rules tell them apart; stored as this number (logbook option 1102).
enum class TaxDrive { kCombustion = 0, kPlugInHybrid = 1, kBatteryElectric = 2, kFuelCell = 3 };

// The rates of one tax year. Rates are millionths of the base (1 % = 10000).
struct TaxYearRule {
  int year = 0;
  int flatRatePpm = 0;        // private use, per month
  int commutePpm = 0;         // home to work, per km of the one-way distance and month
  int singleTripPpm = 0;      // home to work valued per day driven, per km and day
  int singleTripMaxDays = 0;  // at most this many days in the single valuation
  // The average household price of electricity for home charging, in hundredths of a cent per
  // kWh (0,34 € = 3400); 0 when none is published for the year.
  int householdPricePerKwh = 0;
  const char* source = "";
};

// A reduced base for cars acquired in a span of dates: the list price is divided by `divisor`.
struct ListPriceReduction {
  bool batteryOrFuelCell = false;  // else: plug-in hybrids
  Date acquiredFrom;
  Date acquiredTo;
  int fromTaxYear = 0;               // 0: every tax year
  std::int64_t priceLimitCents = 0;  // 0: no limit; else the list price must not exceed it
  int maxCo2 = 0;                    // hybrids: at most this many g/km, or ...
  int minElectricRangeKm = 0;        // ... at least this electric range
  int divisor = 1;                   // 2: half, 4: quarter
  const char* source = "";
};

// The rules the comparison names beside each figure.
enum class TaxRule {
  kListPrice,              // the gross list price, rounded down to full hundreds
  kFlatRate,               // 1 % of the base a month
  kCommuteMonthly,         // 0.03 % per km and month
  kCommuteSingle,          // 0.002 % per km and day driven, at most 180 days
  kCostCap,                // the flat values never exceed the year's costs
  kTotalCosts,             // the costs of the logbook method
  kReducedDepreciation,    // depreciation or leasing reduced like the base
  kLogbookShare,           // the real costs times the share of the kilometres
  kSelfEmployedShare,      // the flat-rate rule needs more than 50 % business use
  kHomeCharging,           // tax-free reimbursement of electricity charged at home
  kOlderBatteryDeduction,  // cars acquired before 2019: the battery deduction is not modelled
};

std::span<const TaxYearRule> TaxYearRules();
std::span<const ListPriceReduction> ListPriceReductions();

// The row of a tax year; a year outside the table takes the nearest row and `exact` is false.
const TaxYearRule& TaxYearRuleFor(int year, bool* exact = nullptr);

// Where a rule comes from, in German ("§ 6 Abs. 1 Nr. 4 Satz 2 EStG").
const char* TaxRuleSource(TaxRule rule);

}  // namespace odolux

// The data of the tax comparison and the home-charging statement, with their sources. A new
// tax year is one more row in kYears; a new acquisition span one more row in kReductions.
#include "costs/TaxRuleTable.h"

#include <array>

namespace odolux {
namespace {

constexpr const char* kFlatRateSources =
    "§ 6 Abs. 1 Nr. 4 Satz 2, § 8 Abs. 2 Satz 2, 3 und 5 EStG; § 4 Abs. 5 Satz 1 Nr. 6 EStG";

// Rates of the flat-rate rule: unchanged since 1996 (1 %, 0.03 %), the single valuation of
// 0.002 % per day since 2018 (§ 8 Abs. 2 Satz 5 EStG as applied by the BMF letters of 4 April
// 2018 and 3 March 2022). The household price of electricity: BMF letter of 11 November 2025
// on charging at home from 2026 (price of the Federal Statistical Office, table 61243-0001, of
// the first half of the previous year, 5,000 to 15,000 kWh a year, rounded down to full cents:
// 0,3436 € → 0,34 €). Before 2026 the monthly flat amounts applied instead (BMF letter of
// 29 September 2020); they are not modelled, so those years have no price.
constexpr std::array<TaxYearRule, 8> kYears = {{
    //  year  flat   commute single days  price  source
    {2019, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2020, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2021, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2022, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2023, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2024, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2025, 10000, 300, 20, 180, 0, kFlatRateSources},
    {2026, 10000, 300, 20, 180, 3400,
     "§ 6 Abs. 1 Nr. 4 Satz 2, § 8 Abs. 2 Satz 2, 3 und 5 EStG; Strompreis: BMF-Schreiben vom "
     "11.11.2025, Statistisches Bundesamt 61243-0001, 1. Halbjahr 2025 (0,3436 €/kWh)"},
}};

// The reductions of § 6 Abs. 1 Nr. 4 Satz 2 Nr. 1 to 5 EStG. The first row that fits wins, so
// the quarters (with their price limits) stand before the halves.
constexpr std::array<ListPriceReduction, 9> kReductions = {{
    // Battery electric and fuel cell cars, a quarter up to the price limit.
    {true,
     {1, 1, 2019},
     {31, 12, 2023},
     2020,
     6000000,
     0,
     0,
     4,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 3 EStG (Jahressteuergesetz 2019, Grenze 60.000 € ab 2020 durch "
     "das Zweite Corona-Steuerhilfegesetz)"},
    {true,
     {1, 1, 2024},
     {30, 6, 2025},
     0,
     7000000,
     0,
     0,
     4,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 3 EStG (Wachstumschancengesetz, Grenze 70.000 €)"},
    {true,
     {1, 7, 2025},
     {31, 12, 2030},
     0,
     10000000,
     0,
     0,
     4,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 3 EStG (Gesetz für ein steuerliches Investitionssofortprogramm "
     "2025, Grenze 100.000 €)"},
    // Above the limit, and for the tax year 2019: half.
    {true, {1, 1, 2019}, {31, 12, 2021}, 0, 0, 0, 0, 2, "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 1 EStG"},
    {true, {1, 1, 2022}, {31, 12, 2024}, 0, 0, 0, 0, 2, "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 2 EStG"},
    {true, {1, 1, 2025}, {31, 12, 2030}, 0, 0, 0, 0, 2, "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 4 EStG"},
    // Plug-in hybrids: half when clean enough or electric far enough.
    {false,
     {1, 1, 2019},
     {31, 12, 2021},
     0,
     0,
     50,
     40,
     2,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 1 EStG (höchstens 50 g/km oder mindestens 40 km)"},
    {false,
     {1, 1, 2022},
     {31, 12, 2024},
     0,
     0,
     50,
     60,
     2,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 2 EStG (höchstens 50 g/km oder mindestens 60 km)"},
    {false,
     {1, 1, 2025},
     {31, 12, 2030},
     0,
     0,
     50,
     80,
     2,
     "§ 6 Abs. 1 Nr. 4 Satz 2 Nr. 4 EStG (höchstens 50 g/km oder mindestens 80 km)"},
}};

}  // namespace

std::span<const TaxYearRule> TaxYearRules() {
  return kYears;
}

std::span<const ListPriceReduction> ListPriceReductions() {
  return kReductions;
}

const TaxYearRule& TaxYearRuleFor(int year, bool* exact) {
  const TaxYearRule* found = &kYears.front();
  for (const TaxYearRule& row : kYears) {
    if (row.year <= year) found = &row;
  }
  if (exact) *exact = found->year == year;
  return *found;
}

const char* TaxRuleSource(TaxRule rule) {
  switch (rule) {
    case TaxRule::kListPrice:
      return "§ 6 Abs. 1 Nr. 4 Satz 2 EStG; abgerundet auf volle 100 €: R 8.1 Abs. 9 Nr. 1 "
             "Satz 6 LStR";
    case TaxRule::kFlatRate:
      return "§ 6 Abs. 1 Nr. 4 Satz 2 EStG, § 8 Abs. 2 Satz 2 EStG";
    case TaxRule::kCommuteMonthly:
      return "§ 8 Abs. 2 Satz 3 EStG; Selbständige: § 4 Abs. 5 Satz 1 Nr. 6 EStG";
    case TaxRule::kCommuteSingle:
      return "Einzelbewertung: BMF-Schreiben vom 3.3.2022, höchstens 180 Tage";
    case TaxRule::kCostCap:
      return "Kostendeckelung: BMF-Schreiben vom 18.11.2009 und vom 3.3.2022";
    case TaxRule::kTotalCosts:
      return "Gesamtkosten: § 8 Abs. 2 Satz 4 EStG, § 6 Abs. 1 Nr. 4 Satz 3 EStG";
    case TaxRule::kReducedDepreciation:
      return "§ 6 Abs. 1 Nr. 4 Satz 3 EStG (AfA bzw. Leasing gekürzt wie der Listenpreis)";
    case TaxRule::kLogbookShare:
      return "Fahrtenbuchmethode: § 6 Abs. 1 Nr. 4 Satz 3 EStG, § 8 Abs. 2 Satz 4 EStG";
    case TaxRule::kSelfEmployedShare:
      return "§ 6 Abs. 1 Nr. 4 Satz 2 EStG: betriebliche Nutzung zu mehr als 50 %";
    case TaxRule::kHomeCharging:
      return "§ 3 Nr. 50 EStG; BMF-Schreiben vom 11.11.2025";
    case TaxRule::kOlderBatteryDeduction:
      return "§ 6 Abs. 1 Nr. 4 Satz 2 Halbsatz 2 EStG a. F. (Batterieabschlag, nicht berechnet)";
  }
  return "";
}

}  // namespace odolux

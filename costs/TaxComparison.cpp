/*
 * Compares two ways of taxing a vehicle's private use for one year. The flat-rate method starts
 * from a list price reduced by the first fitting entry of ListPriceReductions(). The logbook
 * method splits the year's deductible costs by the year's private and commute kilometres from the
 * trip ledger. CompareTaxMethods fills a TaxComparison with every intermediate value and collects
 * TaxNote flags along the way; TaxNoteText turns one flag into a sentence, and TaxComparisonLines
 * turns the whole result into keyed, labelled rows with their rule sources. Amounts are integer
 * cents, distances tenths of a km and rates parts per million; each quotient goes through
 * MulDivRounded.
 */
#include "costs/TaxComparison.h"

#include <algorithm>
#include <unordered_map>

#include "common/Amount.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/NumberText.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/Repetition.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

// Standard indexes of the groups "Leasing" and "Abschreibung".
constexpr int kLeasingGroup = 9;
constexpr int kDepreciationGroup = 10;
// Divisor for the rates given in parts per million.
constexpr std::int64_t kMillion = 1'000'000;

bool IsElectricDrive(TaxDrive drive) {
  return drive == TaxDrive::kBatteryElectric || drive == TaxDrive::kFuelCell;
}

bool Within(const Date& d, const Date& from, const Date& to) {
  return CompareDates(d, from) >= 0 && CompareDates(d, to) <= 0;
}

// Reduction entry r applies only if all of these hold. Its battery-or-fuel-cell flag must match
// the drive, and an entry without the flag applies only to a plug-in hybrid. The acquisition date
// must lie in its range, both ends included. A zero fromTaxYear or price limit sets no bound. A
// hybrid also needs either a CO₂ value in (0, maxCo2] or at least the minimum electric range.
bool Fits(const ListPriceReduction& r, const VehicleTaxData& data, int taxYear) {
  if (r.batteryOrFuelCell != IsElectricDrive(data.drive)) return false;
  if (!r.batteryOrFuelCell && data.drive != TaxDrive::kPlugInHybrid) return false;
  if (!Within(data.acquired, r.acquiredFrom, r.acquiredTo)) return false;
  if (r.fromTaxYear != 0 && taxYear < r.fromTaxYear) return false;
  if (r.priceLimitCents != 0 && data.listPriceCents > r.priceLimitCents) return false;
  if (!r.batteryOrFuelCell) {
    const bool clean = data.co2 > 0 && data.co2 <= r.maxCo2;
    const bool far = data.electricRangeKm >= r.minElectricRangeKm;
    // A CO₂ value of 0 is taken as "not given" for a hybrid, which always emits some.
    if (!clean && !far) return false;
  }
  return true;
}

// Kilometres of the year and the days with home-to-work trips.
struct YearDistances {
  std::int64_t all = 0;
  // Kilometres in tenths per trip type, read as 0 business, 1 private and 2 home to work.
  std::int64_t byType[3] = {};
  // Distinct days with at least one home-to-work trip.
  int commuteDays = 0;
};

YearDistances DistancesOfYear(const TripLedger& ledger, int year) {
  YearDistances d;
  // One flag per day, counted from January 1, so several commute trips on one day count once; 366
  // slots cover a leap year.
  std::vector<bool> commuteDay(366, false);
  const long long first = DaySerial(Date{1, 1, year});
  for (const TripEntry& e : ledger.Entries()) {
    // Struck trips, undated trips and trips starting in another year are left out.
    if (e.struck || e.startDate.year != year || e.startDate.IsEmpty()) continue;
    const int type = e.ClampedType();
    d.all += e.distance;
    d.byType[type] += e.distance;
    if (type == 2) {
      const long long day = DaySerial(e.startDate) - first;
      if (day >= 0 && day < 366 && !commuteDay[static_cast<std::size_t>(day)]) {
        commuteDay[static_cast<std::size_t>(day)] = true;
        ++d.commuteDays;
      }
    }
  }
  return d;
}

std::string Km(std::int64_t tenths, char decimal) {
  return OdometerText(tenths, decimal, "km");
}

std::string Percent(int hundredths, char decimal) {
  return FixedPointText(hundredths, 2, decimal) + " %";
}

}  // namespace

const char* const kTaxEstimateNotice =
    "Schätzung zur Orientierung, keine Steuerberatung: maßgeblich sind Gesetz, Verwaltung und "
    "Ihr Steuerberater.";

bool TaxComparison::Has(TaxNote note) const {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

// a × b / c rounded half away from zero, for positive c: when twice the remainder reaches c, the
// truncated quotient moves one step outward. So 5 × 1 / 2 gives 3 and −5 × 1 / 2 gives −3.
std::int64_t MulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t product = a * b;
  const std::int64_t q = product / c, r = product % c;
  if (2 * (r < 0 ? -r : r) >= c) return product < 0 ? q - 1 : q + 1;
  return q;
}

// Only a dated vehicle that is not a combustion car looks for a reduction. The first entry that
// fits decides, so the order of ListPriceReductions() matters; without one the default divisor and
// source stay. Example: 4,567,890 cents with divisor 4 gives 1,141,972, rounded down to 1,140,000.
ListPriceBase BaseOfListPrice(const VehicleTaxData& data, int taxYear) {
  ListPriceBase result;
  if (!data.acquired.IsEmpty() && data.drive != TaxDrive::kCombustion) {
    for (const ListPriceReduction& r : ListPriceReductions()) {
      if (Fits(r, data, taxYear)) {
        result.divisor = r.divisor;
        result.source = r.source;
        break;
      }
    }
  }
  // The reduced price is rounded down to full hundreds of euros (10,000 cents).
  result.base = data.listPriceCents / result.divisor / 10000 * 10000;
  return result;
}

TaxComparison CompareTaxMethods(const EvaluationSource& source, const VehicleTaxData& data,
                                int year, bool net) {
  TaxComparison c;
  c.year = year;
  c.data = data;
  bool exact = true;
  // TaxYearRuleFor clears exact when it falls back to another year's rules; the note then names
  // both years.
  c.rates = TaxYearRuleFor(year, &exact);
  if (!exact) c.notes.push_back(TaxNote::kRulesOfOtherYear);
  if (data.listPriceCents <= 0) c.notes.push_back(TaxNote::kNoListPrice);
  // A missing or pre-2019 acquisition date matters only for drives that could get a reduction, so
  // a combustion vehicle gets neither note.
  if (data.acquired.IsEmpty()) {
    if (data.drive != TaxDrive::kCombustion) c.notes.push_back(TaxNote::kNoAcquisitionDate);
  } else if (data.acquired.year < 2019 && data.drive != TaxDrive::kCombustion) {
    c.notes.push_back(TaxNote::kAcquiredBefore2019);
  }

  // Months: those of the year from the month of acquisition, at most the months of private use.
  int available = 12;
  // Acquired in the tax year: the months from the acquisition month through December, e.g. April
  // gives 13 − 4 = 9.
  if (!data.acquired.IsEmpty() && data.acquired.year == year) available = 13 - data.acquired.month;
  if (!data.acquired.IsEmpty() && data.acquired.year > year) {
    available = 0;
    c.notes.push_back(TaxNote::kAcquiredAfterYear);
  }
  // Private-use months are capped by the available months and kept within 0–12, so an out-of-range
  // privateMonths cannot push the flat values past a year or below zero.
  c.months = std::clamp(std::min(data.privateMonths, available), 0, 12);

  // The flat-rate rule.
  const ListPriceBase base = BaseOfListPrice(data, year);
  c.divisor = base.divisor;
  c.reductionSource = base.source;
  c.base = base.base;
  // For example, a base of 1,140,000 cents at 10,000 ppm gives 11,400 cents a month, and 9 months
  // give 102,600.
  c.flatMonthly = MulDivRounded(c.base, c.rates.flatRatePpm, kMillion);
  c.flatYear = c.flatMonthly * c.months;
  // The monthly commute value scales with the one-way distance: base × commutePpm × commuteKm, in
  // ppm.
  c.commuteMonthly =
      MulDivRounded(c.base, std::int64_t{c.rates.commutePpm} * data.commuteKm, kMillion);
  c.commuteMonthlyYear = c.commuteMonthly * c.months;

  const YearDistances km = DistancesOfYear(source.ledger, year);
  c.kmAll = km.all;
  c.kmBusiness = km.byType[0];
  c.kmPrivate = km.byType[1];
  c.kmCommute = km.byType[2];
  c.commuteDays = km.commuteDays;
  // At most singleTripMaxDays commute days enter the single-trip valuation.
  c.commuteDaysCounted = std::min(km.commuteDays, c.rates.singleTripMaxDays);
  c.commuteSingle = MulDivRounded(
      c.base, std::int64_t{c.rates.singleTripPpm} * data.commuteKm * c.commuteDaysCounted,
      kMillion);
  c.singleAllowed = data.user == TaxUserKind::kEmployee;
  // The single-trip valuation replaces the monthly one only for employees with a commute distance,
  // and only when it is strictly cheaper; a tie keeps the monthly value.
  c.singleCheaper = c.singleAllowed && data.commuteKm > 0 && c.commuteSingle < c.commuteMonthlyYear;
  c.commuteCounted = c.singleCheaper ? c.commuteSingle : c.commuteMonthlyYear;
  c.flatBeforeCap = c.flatYear + c.commuteCounted;

  // The logbook method: the costs of the year by group.
  std::unordered_map<std::uint32_t, std::size_t> positions;
  // Maps each group id to its index in source.groups, so receipts add to sums kept in group order.
  // emplace does not overwrite, so a repeated id keeps its first index.
  for (std::size_t g = 0; g < source.groups.size(); ++g) positions.emplace(source.groups[g].id, g);
  std::vector<std::int64_t> sums(source.groups.size(), 0);
  const CZeitraum period(false, Date{1, 1, year}, Date{31, 12, year});
  // A dated receipt of this year or earlier, in a tax-deductible group, adds the number of its
  // occurrences that fall in this calendar year times its per-occurrence amount. net selects net
  // or gross. A later receipt has no occurrence in the year and is skipped.
  for (const CEreignisItem& r : source.receipts) {
    if (r.date.IsEmpty() || r.date.year > year) continue;
    const auto found = positions.find(r.groupId);
    if (found == positions.end() || !source.groups[found->second].taxDeductible) continue;
    const int n = OccurrencesInPeriod(r, period).count;
    if (n > 0) sums[found->second] += n * OccurrenceAmount(r, net);
  }
  bool depreciationReceipts = false;
  // Groups whose sum is zero are left out of the list. Leasing and depreciation groups (standard
  // index 9 or 10) count only their share by the list-price divisor, e.g. 80,000 cents with
  // divisor 4 count 20,000.
  for (std::size_t g = 0; g < source.groups.size(); ++g) {
    if (sums[g] == 0) continue;
    const CGruppenItem& group = source.groups[g];
    TaxGroupCost cost;
    cost.groupId = group.id;
    cost.name = group.name;
    cost.amount = sums[g];
    cost.depreciation =
        group.standardIndex == kLeasingGroup || group.standardIndex == kDepreciationGroup;
    cost.counted = cost.depreciation ? MulDivRounded(cost.amount, 1, c.divisor) : cost.amount;
    depreciationReceipts = depreciationReceipts || cost.depreciation;
    c.receiptCosts += cost.counted;
    c.groups.push_back(std::move(cost));
  }
  // The yearly depreciation figure is prorated by the available months, not by the private-use
  // months. For 600,000 cents and an acquisition in October (3 months) it gives 150,000, and
  // 37,500 with divisor 4.
  c.depreciationDatum = MulDivRounded(data.yearlyDepreciationCents, available, 12);
  c.depreciationDatumCounted = MulDivRounded(c.depreciationDatum, 1, c.divisor);
  // The yearly figure and the depreciation receipts are both added to the costs; the note only
  // warns about it.
  if (depreciationReceipts && c.depreciationDatum > 0)
    c.notes.push_back(TaxNote::kDepreciationTwice);
  c.totalCosts = c.receiptCosts + c.depreciationDatumCounted;

  // Costs are split by kilometres, e.g. 1,000,000 cents with 2,500 of 10,000 km private gives
  // 250,000. businessShare is in hundredths of a percent: 6,000 business-plus-commute km of 10,000
  // give 6000, shown as 60,00 %.
  if (c.kmAll > 0) {
    c.logbookPrivate = MulDivRounded(c.totalCosts, c.kmPrivate, c.kmAll);
    c.logbookCommute = MulDivRounded(c.totalCosts, c.kmCommute, c.kmAll);
    c.businessShare = static_cast<int>(MulDivRounded(c.kmBusiness + c.kmCommute, 10000, c.kmAll));
  } else {
    c.notes.push_back(TaxNote::kNoTrips);
  }
  c.logbookTotal = c.logbookPrivate + c.logbookCommute;

  // The cost cap: the flat values never exceed the year's costs.
  if (c.totalCosts > 0) {
    c.capped = c.flatBeforeCap > c.totalCosts;
  } else {
    c.notes.push_back(TaxNote::kNoCosts);
  }
  c.flatTotal = c.capped ? c.totalCosts : c.flatBeforeCap;

  // Compared in kilometres, not in the rounded percentage: 50.004 % is more than half.
  if (data.user == TaxUserKind::kSelfEmployed && c.kmAll > 0 &&
      2 * (c.kmBusiness + c.kmCommute) <= c.kmAll)
    c.notes.push_back(TaxNote::kSelfEmployedAtMostHalf);

  // Positive when the flat-rate method gives the higher value; on a tie the flat rate is named as
  // the lower one.
  c.difference = c.flatTotal - c.logbookTotal;
  // Without kilometres there is no logbook method to choose.
  c.lower =
      c.kmAll > 0 && c.logbookTotal < c.flatTotal ? TaxMethod::kLogbook : TaxMethod::kFlatRate;
  return c;
}

// Turns one note into a translated sentence, filled with values from the comparison; a value
// outside the listed enumerators yields an empty string.
std::string TaxNoteText(TaxNote note, const TaxComparison& c, const TextSource& t) {
  switch (note) {
    case TaxNote::kNoListPrice:
      return t.Translate("Kein Bruttolistenpreis angegeben: die Pauschalmethode ergibt 0,00.");
    case TaxNote::kNoAcquisitionDate:
      return t.Translate(
          "Kein Anschaffungsdatum angegeben: der Listenpreis wird ungekürzt angesetzt.");
    case TaxNote::kAcquiredBefore2019:
      return FormatText(t.Translate("Angeschafft vor 2019: ganzer Listenpreis; der ältere "
                                    "Batterieabschlag wird nicht berechnet (%s)."),
                        {TaxRuleSource(TaxRule::kOlderBatteryDeduction)});
    case TaxNote::kAcquiredAfterYear:
      return FormatText(t.Translate("Das Fahrzeug wurde erst nach %d angeschafft: keine Monate der "
                                    "Privatnutzung."),
                        {c.year});
    case TaxNote::kRulesOfOtherYear:
      return FormatText(t.Translate("Für %d sind keine Regeln hinterlegt; verwendet: %d."),
                        {c.year, c.rates.year});
    case TaxNote::kNoTrips:
      return t.Translate("Keine Fahrten im Jahr: die Fahrtenbuchmethode ist nicht berechenbar.");
    case TaxNote::kNoCosts:
      return t.Translate("Keine Kosten im Jahr erfasst: die Kostendeckelung wird nicht angewandt.");
    case TaxNote::kSelfEmployedAtMostHalf:
      return FormatText(
          t.Translate("Warnung: betriebliche Nutzung nur %s, nicht mehr als die Hälfte: "
                      "Selbständigen steht die Pauschalmethode (1 %%) dann nicht offen (%s)."),
          {Percent(c.businessShare, ','), TaxRuleSource(TaxRule::kSelfEmployedShare)});
    case TaxNote::kDepreciationTwice:
      return t.Translate(
          "Abschreibung/Leasing ist als Jahresbetrag und als Belege erfasst; beides wird "
          "gezählt.");
  }
  return {};
}

// Builds the shown rows in a fixed order: vehicle, flat-rate steps, costs per group, logbook
// steps, result. Each row holds, in order, a key, a translated label, its text, the cents (amounts
// only), an amount flag, the rule source and a mark. Marks fall on the commute variant actually
// counted and on the lower method's total.
std::vector<TaxLine> TaxComparisonLines(const TaxComparison& c, char decimal, const TextSource& t) {
  std::vector<TaxLine> lines;
  auto amount = [&](std::string key, std::string label, std::int64_t cents, std::string rule,
                    bool marked = false) {
    lines.push_back(
        {std::move(key), std::move(label), AmountText(cents, decimal), cents, true, rule, marked});
  };
  auto text = [&](std::string key, std::string label, std::string value, std::string rule = {}) {
    lines.push_back({std::move(key), std::move(label), std::move(value), 0, false, rule, false});
  };
  const bool employee = c.data.user == TaxUserKind::kEmployee;
  const std::string flatRule = TaxRuleSource(TaxRule::kFlatRate);
  static constexpr const char* kDrives[4] = {"Verbrenner", "Plug-in-Hybrid", "Elektro (Batterie)",
                                             "Brennstoffzelle"};

  text("vehicle.drive", t.Translate("Antrieb"),
       t.Translate(kDrives[static_cast<int>(c.data.drive) & 3]));
  text("vehicle.user", t.Translate("Nutzer"),
       employee ? t.Translate("Arbeitnehmer mit Dienstwagen") : t.Translate("Selbständig"));
  amount("flat.listPrice", t.Translate("Bruttolistenpreis"), c.data.listPriceCents,
         TaxRuleSource(TaxRule::kListPrice));
  // Divisors 4 and 2 have their own wording; any other divisor reads as the whole price.
  const std::string share = c.divisor == 4   ? t.Translate("ein Viertel")
                            : c.divisor == 2 ? t.Translate("die Hälfte")
                                             : t.Translate("ganz");
  // Without a reduction the flat-rate rule is cited; with one, the source of the reduction entry
  // that fitted.
  text("flat.reduction", t.Translate("Ansatz des Listenpreises"), share,
       c.divisor == 1 ? std::string(TaxRuleSource(TaxRule::kFlatRate)) : c.reductionSource);
  amount("flat.base", t.Translate("Bemessungsgrundlage (auf volle 100 € abgerundet)"), c.base,
         TaxRuleSource(TaxRule::kListPrice));
  text("flat.months", t.Translate("Monate der Privatnutzung"), std::to_string(c.months), flatRule);
  amount("flat.monthly", t.Translate("Monatlich 1 %"), c.flatMonthly, flatRule);
  amount("flat.year", t.Translate("Privatnutzung im Jahr"), c.flatYear, flatRule);
  text("flat.commuteKm", t.Translate("Entfernung Wohnung–Arbeit (einfach)"),
       std::to_string(c.data.commuteKm) + " km");
  amount("flat.commuteMonthly", t.Translate("Wohnung–Arbeit je Monat (0,03 % × km)"),
         c.commuteMonthly, TaxRuleSource(TaxRule::kCommuteMonthly));
  amount("flat.commuteMonthlyYear", t.Translate("Wohnung–Arbeit monatlich, im Jahr"),
         c.commuteMonthlyYear, TaxRuleSource(TaxRule::kCommuteMonthly),
         c.data.commuteKm > 0 && !c.singleCheaper);
  text("flat.commuteDays",
       FormatText(t.Translate("Tage mit Fahrten zur Arbeit (gezählt, höchstens %d)"),
                  {c.rates.singleTripMaxDays}),
       std::to_string(c.commuteDays) + " (" + std::to_string(c.commuteDaysCounted) + ")",
       TaxRuleSource(TaxRule::kCommuteSingle));
  amount("flat.commuteSingle",
         employee ? t.Translate("Wohnung–Arbeit, Einzelbewertung (0,002 % × km × Tage)")
                  : t.Translate("Einzelbewertung 0,002 % (nur für Arbeitnehmer, nicht gezählt)"),
         c.commuteSingle, TaxRuleSource(TaxRule::kCommuteSingle), c.singleCheaper);
  amount("flat.beforeCap", t.Translate("Pauschalwert vor Kostendeckelung"), c.flatBeforeCap,
         flatRule);
  text("flat.capped", t.Translate("Kostendeckelung angewandt"),
       c.capped ? t.Translate("ja") : t.Translate("nein"), TaxRuleSource(TaxRule::kCostCap));
  amount("flat.total", t.Translate("Pauschalmethode (1 %) gesamt"), c.flatTotal,
         c.capped ? TaxRuleSource(TaxRule::kCostCap) : flatRule, c.lower == TaxMethod::kFlatRate);

  for (const TaxGroupCost& g : c.groups) {
    // The key carries the group id, so each group's row has its own key. Depreciation groups cite
    // the reduced-depreciation rule only when a reduction applied.
    amount("logbook.group." + std::to_string(g.groupId), t.Translate("Kosten") + ": " + g.name,
           g.counted,
           g.depreciation && c.divisor > 1 ? TaxRuleSource(TaxRule::kReducedDepreciation)
                                           : TaxRuleSource(TaxRule::kTotalCosts));
  }
  amount("logbook.depreciation", t.Translate("Abschreibung/Leasing (Jahresbetrag, anteilig)"),
         c.depreciationDatumCounted,
         c.divisor > 1 ? TaxRuleSource(TaxRule::kReducedDepreciation)
                       : TaxRuleSource(TaxRule::kTotalCosts));
  amount("logbook.totalCosts", t.Translate("Gesamtkosten des Jahres"), c.totalCosts,
         TaxRuleSource(TaxRule::kTotalCosts));
  const std::string shareRule = TaxRuleSource(TaxRule::kLogbookShare);
  text("logbook.kmAll", t.Translate("Gefahrene km im Jahr"), Km(c.kmAll, decimal), shareRule);
  text("logbook.kmPrivate", t.Translate("davon privat"), Km(c.kmPrivate, decimal), shareRule);
  text("logbook.kmCommute", t.Translate("davon Wohnung–Arbeit"), Km(c.kmCommute, decimal),
       shareRule);
  amount("logbook.private", t.Translate("Privatanteil der Kosten"), c.logbookPrivate, shareRule);
  amount("logbook.commute", t.Translate("Anteil Wohnung–Arbeit"), c.logbookCommute, shareRule);
  amount("logbook.total", t.Translate("Fahrtenbuchmethode gesamt"), c.logbookTotal, shareRule,
         c.lower == TaxMethod::kLogbook);

  text("result.businessShare", t.Translate("Betriebliche Nutzung (mit Wohnung–Arbeit)"),
       Percent(c.businessShare, decimal), TaxRuleSource(TaxRule::kSelfEmployedShare));
  amount("result.difference", t.Translate("Unterschied (Pauschale − Fahrtenbuch)"), c.difference,
         {});
  text("result.lower", t.Translate("Günstiger"),
       c.lower == TaxMethod::kLogbook ? t.Translate("Fahrtenbuchmethode")
                                      : t.Translate("Pauschalmethode (1 %)"));
  return lines;
}

}  // namespace odolux

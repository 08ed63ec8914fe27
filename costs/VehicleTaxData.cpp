/*
 * Translates the vehicle's tax data between the option table and VehicleTaxData, and maps the
 * command-line words and typed kWh prices to their values. Reading never fails: a missing,
 * non-numeric or out-of-range option falls back to a default, so every logbook yields a full
 * record. Writing first reads the table as it stands and then stores only the fields that differ
 * from that reading. Because of this, a record that was read and is written back unchanged leaves
 * the table untouched.
 */
#include "costs/VehicleTaxData.h"

#include <algorithm>
#include <array>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/NumberText.h"
#include "data/OptionTable.h"

namespace odolux {
namespace {

// The array index is the TaxDrive value: ParseTaxDrive casts the index and TaxDriveWord indexes
// with the value, so the order must follow the enum.
constexpr std::array<std::string_view, 4> kDriveWords = {"combustion", "hybrid", "electric",
                                                         "fuel-cell"};
// Same order rule as kDriveWords: index 0 employee, 1 self-employed.
constexpr std::array<std::string_view, 2> kUserWords = {"employee", "self-employed"};

// A non-negative decimal number of cents as stored; 0 for anything else.
std::int64_t ReadCents(const COptionTable& options, int key) {
  // A missing option gives an empty text and so 0 cents.
  const std::string text = options.GetText(key);
  std::int64_t value = 0;
  for (char c : text) {
    // Stops before overflow: once the value passes 10^11, any further digit returns 0, so at most
    // 12 digits are read; a sign, a separator or a space also gives 0.
    if (c < '0' || c > '9' || value > 100'000'000'000LL) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

VehicleTaxData ReadVehicleTaxData(const COptionTable& options) {
  VehicleTaxData d;
  d.listPriceCents = ReadCents(options, OptionKey::kTaxListPrice);
  d.acquired = ParseDate(options.GetText(OptionKey::kTaxAcquired));
  // An electric logbook (drive type option 1) without its own tax drive reads as drive 2, the
  // "electric" entry of kDriveWords; any other logbook reads as combustion.
  const bool electricLogbook = options.GetNumber(OptionKey::kDriveType, 0) == 1;
  const int drive = options.GetNumber(OptionKey::kTaxDrive, electricLogbook ? 2 : 0);
  // A stored number outside 0..3 would not name a TaxDrive, so it falls back to combustion.
  d.drive = drive >= 0 && drive <= 3 ? static_cast<TaxDrive>(drive) : TaxDrive::kCombustion;
  d.co2 = std::max(0, options.GetNumber(OptionKey::kTaxCo2, 0));
  d.electricRangeKm = std::max(0, options.GetNumber(OptionKey::kTaxElectricRange, 0));
  d.commuteKm = std::max(0, options.GetNumber(OptionKey::kTaxCommuteKm, 0));
  d.user = options.GetNumber(OptionKey::kTaxUserKind, 0) == 1 ? TaxUserKind::kSelfEmployed
                                                              : TaxUserKind::kEmployee;
  // Months outside 0..12 read as a full year of private use.
  const int months = options.GetNumber(OptionKey::kTaxPrivateMonths, 12);
  d.privateMonths = months >= 0 && months <= 12 ? months : 12;
  d.yearlyDepreciationCents = ReadCents(options, OptionKey::kTaxYearlyDepreciation);
  d.chargingPricePerKwh = std::max(0, options.GetNumber(OptionKey::kTaxChargingPrice, 0));
  return d;
}

void WriteVehicleTaxData(COptionTable& options, const VehicleTaxData& d) {
  // What the options read as now: an unchanged datum, stored or absent, writes no record.
  const VehicleTaxData now = ReadVehicleTaxData(options);
  // All the writes of one call go between one BeginJournalBatch and EndJournalBatch pair under
  // "tax-data-set"; with nothing changed the pair has no writes inside.
  options.BeginJournalBatch();
  // Each datum is compared with the value read back, defaults included, so a datum equal to its
  // default writes nothing even when the option is absent.
  auto number = [&](int key, long long value, long long current) {
    if (value != current) options.SetText(key, std::to_string(value));
  };
  number(OptionKey::kTaxListPrice, d.listPriceCents, now.listPriceCents);
  // A cleared date is stored as an empty text, which ParseDate reads back as the empty date.
  if (d.acquired != now.acquired) {
    options.SetText(OptionKey::kTaxAcquired,
                    d.acquired.IsEmpty() ? std::string() : FormatStorageDate(d.acquired));
  }
  number(OptionKey::kTaxDrive, static_cast<int>(d.drive), static_cast<int>(now.drive));
  number(OptionKey::kTaxCo2, d.co2, now.co2);
  number(OptionKey::kTaxElectricRange, d.electricRangeKm, now.electricRangeKm);
  number(OptionKey::kTaxCommuteKm, d.commuteKm, now.commuteKm);
  number(OptionKey::kTaxUserKind, static_cast<int>(d.user), static_cast<int>(now.user));
  number(OptionKey::kTaxPrivateMonths, d.privateMonths, now.privateMonths);
  number(OptionKey::kTaxYearlyDepreciation, d.yearlyDepreciationCents, now.yearlyDepreciationCents);
  number(OptionKey::kTaxChargingPrice, d.chargingPricePerKwh, now.chargingPricePerKwh);
  options.EndJournalBatch("tax-data-set");
}

std::optional<TaxDrive> ParseTaxDrive(std::string_view word) {
  for (std::size_t i = 0; i < kDriveWords.size(); ++i) {
    if (kDriveWords[i] == word) return static_cast<TaxDrive>(i);
  }
  return std::nullopt;
}

std::optional<TaxUserKind> ParseTaxUserKind(std::string_view word) {
  for (std::size_t i = 0; i < kUserWords.size(); ++i) {
    if (kUserWords[i] == word) return static_cast<TaxUserKind>(i);
  }
  return std::nullopt;
}

// The value must be 0..3; ReadVehicleTaxData and ReadTaxTexts both keep drive within that range.
std::string_view TaxDriveWord(TaxDrive drive) {
  return kDriveWords[static_cast<std::size_t>(drive)];
}

std::string_view TaxUserKindWord(TaxUserKind kind) {
  return kUserWords[static_cast<std::size_t>(kind)];
}

std::optional<int> ParsePricePerKwh(std::string_view text) {
  std::size_t separators = 0, digits = 0, decimals = 0;
  for (char c : text) {
    if (c == ',' || c == '.') {
      ++separators;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (separators > 0) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  // Example: "0,34" has 3 digits, 1 separator and 2 decimals, so it passes. Eight digits with four
  // decimals reach at most 9999,9999, which is 99,999,999 hundredths of a cent and fits the int.
  if (digits == 0 || separators > 1 || decimals > 4 || digits > 8) return std::nullopt;
  std::string normal(text);
  // Both marks are brought to ',' so that ParseFixedPoint sees one decimal mark.
  std::replace(normal.begin(), normal.end(), '.', ',');
  return static_cast<int>(ParseFixedPoint(normal, 4, ','));
}

std::string PricePerKwhText(int hundredthsOfCent, char decimal) {
  return FixedPointText(hundredthsOfCent, 4, decimal);
}

}  // namespace odolux

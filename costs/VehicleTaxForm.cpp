/*
 * Converts the tax data to the texts of the "Steuerdaten" page and back. TaxTextsOf formats each
 * field, leaving zero amounts and zero numbers empty. ReadTaxTexts reads every text back into the
 * same kind of value. ReadTaxTexts fills a copy field by field and stops at the first text it
 * cannot read: it shows that text in a message and returns the control id of its field. Only a
 * full read is copied into the caller's data.
 */
#include "costs/VehicleTaxForm.h"

#include <optional>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/Messages.h"
#include "common/TextEdit.h"

namespace odolux {
namespace {

// Zero is shown as an empty field; ReadWhole reads empty as 0, so the value survives the round
// trip.
std::string WholeText(long long value) {
  return value == 0 ? std::string() : std::to_string(value);
}

std::string AmountOrEmpty(std::int64_t cents, char decimal) {
  return cents == 0 ? std::string() : AmountText(cents, decimal);
}

// An amount of euros: digits with "." and ",", an optional "€" or "EUR" after it.
std::optional<std::int64_t> ReadAmount(std::string_view text, char decimal) {
  // The units are removed in order, "EUR" first and then "€", trimming after each, so "12,50 €"
  // reads as "12,50".
  std::string_view t = Trim(text);
  for (std::string_view unit : {"EUR", "€"}) {
    if (t.size() >= unit.size() && t.substr(t.size() - unit.size()) == unit) {
      t = Trim(t.substr(0, t.size() - unit.size()));
    }
  }
  // An empty field is an amount of 0, matching AmountOrEmpty.
  if (t.empty()) return 0;
  // Only digits and both marks are allowed, with at least one digit, and at most 18 characters;
  // anything else is rejected before ParseAmount sees it.
  if (t.size() > 18 || t.find_first_not_of("0123456789.,") != std::string_view::npos ||
      t.find_first_of("0123456789") == std::string_view::npos) {
    return std::nullopt;
  }
  return ParseAmount(t, decimal);
}

std::optional<int> ReadWhole(std::string_view text, int highest) {
  const std::string_view t = Trim(text);
  if (t.empty()) return 0;
  // Nine digits at most keeps std::stoi within int range, so it cannot throw here.
  if (t.size() > 9 || t.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const int value = std::stoi(std::string(t));
  // Example: with highest 12, "13" is rejected and "12" is returned.
  if (value > highest) return std::nullopt;
  return value;
}

}  // namespace

VehicleTaxTexts TaxTextsOf(const VehicleTaxData& d, char decimal, int dateFormat) {
  VehicleTaxTexts t;
  t.listPrice = AmountOrEmpty(d.listPriceCents, decimal);
  t.acquired = d.acquired.IsEmpty() ? std::string() : FormatDate(d.acquired, dateFormat);
  t.drive = static_cast<int>(d.drive);
  t.co2 = WholeText(d.co2);
  t.electricRange = WholeText(d.electricRangeKm);
  t.commuteKm = WholeText(d.commuteKm);
  t.user = static_cast<int>(d.user);
  t.months = std::to_string(d.privateMonths);
  t.depreciation = AmountOrEmpty(d.yearlyDepreciationCents, decimal);
  t.chargingPrice =
      d.chargingPricePerKwh == 0 ? std::string() : PricePerKwhText(d.chargingPricePerKwh, decimal);
  return t;
}

int ReadTaxTexts(const VehicleTaxTexts& t, char decimal, int dateFormat, const Date& today,
                 const MessageContext& messages, VehicleTaxData& data) {
  // The texts are read into a copy, so on an early return the caller's data stays as it was.
  VehicleTaxData d = data;
  // Shows the message with the typed text and returns the field id, so the caller can put the
  // focus there.
  auto wrong = [&](int message, const std::string& text, int field) {
    messages.Show(message, MB_OK | MB_ICONINFORMATION, {text});
    return field;
  };
  const auto listPrice = ReadAmount(t.listPrice, decimal);
  if (!listPrice) return wrong(msg::kTaxAmountInvalid, t.listPrice, TaxField::kListPrice);
  d.listPriceCents = *listPrice;
  if (Trim(t.acquired).empty()) {
    d.acquired = Date{};
  } else {
    d.acquired = ParseUserDate(Trim(t.acquired), dateFormat, today);
    if (d.acquired.IsEmpty()) return wrong(msg::kTaxDateInvalid, t.acquired, TaxField::kAcquired);
  }
  // The choice controls give indexes; an index outside 0..3 falls back to combustion.
  d.drive = t.drive >= 0 && t.drive <= 3 ? static_cast<TaxDrive>(t.drive) : TaxDrive::kCombustion;
  // The references bind to the fields of the copy d, so the loop fills the copy directly.
  const struct {
    const std::string& text;
    int& value;
    int field;
  } numbers[] = {{t.co2, d.co2, TaxField::kCo2},
                 {t.electricRange, d.electricRangeKm, TaxField::kElectricRange},
                 {t.commuteKm, d.commuteKm, TaxField::kCommuteKm}};
  for (const auto& n : numbers) {
    // CO2, electric range and commute distance share the bound of 100000.
    const auto value = ReadWhole(n.text, 100000);
    if (!value) return wrong(msg::kTaxNumberInvalid, n.text, n.field);
    n.value = *value;
  }
  d.user = t.user == 1 ? TaxUserKind::kSelfEmployed : TaxUserKind::kEmployee;
  const auto months = ReadWhole(t.months, 12);
  // ReadWhole returns 0 for an empty text, so the months need this separate check: the field must
  // be filled in, unlike the others.
  if (!months || Trim(t.months).empty())
    return wrong(msg::kTaxMonthsInvalid, t.months, TaxField::kMonths);
  d.privateMonths = *months;
  const auto depreciation = ReadAmount(t.depreciation, decimal);
  if (!depreciation) return wrong(msg::kTaxAmountInvalid, t.depreciation, TaxField::kDepreciation);
  d.yearlyDepreciationCents = *depreciation;
  if (Trim(t.chargingPrice).empty()) {
    d.chargingPricePerKwh = 0;
  } else {
    // Either mark is taken as the decimal one: a price has no thousands.
    const std::string price(Trim(t.chargingPrice));
    const auto value = ParsePricePerKwh(price);
    if (!value) return wrong(msg::kTaxPriceInvalid, t.chargingPrice, TaxField::kChargingPrice);
    d.chargingPricePerKwh = *value;
  }
  // The data is only copied to the caller once every field has been read.
  data = d;
  return 0;
}

}  // namespace odolux

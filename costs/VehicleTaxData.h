#pragma once
// The tax data of the vehicle ("Steuerdaten"), kept as logbook options with keys of our own.
// A logbook without them reads as a combustion car (or a battery electric car when option 25
// says electric) without list price, used privately all year by an employee.
//
// Stored forms: amounts in cents and numbers as decimal text, the date as "yyyy-mm-dd", the
// drive as the number of TaxDrive, the user kind as 0 employee / 1 self-employed, the price of
// electricity in hundredths of a cent per kWh.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "costs/TaxRuleTable.h"

namespace odolux {

class COptionTable;

namespace OptionKey {
inline constexpr int kTaxListPrice = 1100;           // gross list price incl. special equipment
inline constexpr int kTaxAcquired = 1101;            // date of acquisition or start of the lease
inline constexpr int kTaxDrive = 1102;               // TaxDrive
inline constexpr int kTaxCo2 = 1103;                 // g/km
inline constexpr int kTaxElectricRange = 1104;       // km, plug-in hybrids
inline constexpr int kTaxCommuteKm = 1105;           // one-way distance home to work, whole km
inline constexpr int kTaxUserKind = 1106;            // 0 employee, 1 self-employed
inline constexpr int kTaxPrivateMonths = 1107;       // months of private use per year, 1..12
inline constexpr int kTaxYearlyDepreciation = 1108;  // cents a year, when not entered as receipts
inline constexpr int kTaxChargingPrice = 1109;       // contract price of electricity at home
}  // namespace OptionKey

enum class TaxUserKind { kEmployee = 0, kSelfEmployed = 1 };

struct VehicleTaxData {
  std::int64_t listPriceCents = 0;
  Date acquired;
  TaxDrive drive = TaxDrive::kCombustion;
  int co2 = 0;              // g/km; 0 = not given
  int electricRangeKm = 0;  // 0 = not given
  int commuteKm = 0;
  TaxUserKind user = TaxUserKind::kEmployee;
  int privateMonths = 12;
  std::int64_t yearlyDepreciationCents = 0;
  int chargingPricePerKwh = 0;  // hundredths of a cent; 0 = the household average of the year

  bool operator==(const VehicleTaxData&) const = default;
};

VehicleTaxData ReadVehicleTaxData(const COptionTable& options);
// Writes every datum that differs from what the table holds (nothing when all are equal).
void WriteVehicleTaxData(COptionTable& options, const VehicleTaxData& data);

// The words of the command line and their values; nothing for an unknown word.
std::optional<TaxDrive> ParseTaxDrive(
    std::string_view word);  // combustion|hybrid|electric|fuel-cell
std::optional<TaxUserKind> ParseTaxUserKind(std::string_view word);  // employee|self-employed
std::string_view TaxDriveWord(TaxDrive drive);
std::string_view TaxUserKindWord(TaxUserKind kind);

// A price per kWh as typed ("0,34", "0.3412", "34 ct" is not accepted) in hundredths of a cent;
// nothing for text that is not a non-negative number with at most four decimals.
std::optional<int> ParsePricePerKwh(std::string_view text);
// A price per kWh as text with four decimals: 3400 → "0,3400".
std::string PricePerKwhText(int hundredthsOfCent, char decimal);

}  // namespace odolux

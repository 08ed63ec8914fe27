#pragma once
// The page "Steuerdaten" as texts: the tax data shown in the user's number and date format, and
// read back field by field; a wrong text is named in a message and its field gets the focus.
// Shown and read back unchanged, the texts give the same data, so confirming the page without
// a change writes nothing.
#include <string>

#include "costs/VehicleTaxData.h"

namespace odolux {

struct MessageContext;

// Control ids of the page's fields.
namespace TaxField {
inline constexpr int kListPrice = 1300;
inline constexpr int kAcquired = 1301;
inline constexpr int kDrive = 1302;  // choice: the number of TaxDrive
inline constexpr int kCo2 = 1303;
inline constexpr int kElectricRange = 1304;
inline constexpr int kCommuteKm = 1305;
inline constexpr int kUser = 1306;  // choice: 0 employee, 1 self-employed
inline constexpr int kMonths = 1307;
inline constexpr int kDepreciation = 1308;
inline constexpr int kChargingPrice = 1309;
}  // namespace TaxField

namespace msg {
inline constexpr int kTaxAmountInvalid = 29960;  // with the text typed
inline constexpr int kTaxDateInvalid = 29961;
inline constexpr int kTaxNumberInvalid = 29962;
inline constexpr int kTaxMonthsInvalid = 29963;
inline constexpr int kTaxPriceInvalid = 29964;
}  // namespace msg

struct VehicleTaxTexts {
  std::string listPrice;  // amount text, empty for 0
  std::string acquired;   // the date in the chosen format, empty for none
  int drive = 0;
  std::string co2;  // whole numbers, empty for 0
  std::string electricRange;
  std::string commuteKm;
  int user = 0;
  std::string months;         // always written
  std::string depreciation;   // amount text, empty for 0
  std::string chargingPrice;  // price per kWh with four decimals, empty for the average

  bool operator==(const VehicleTaxTexts&) const = default;
};

VehicleTaxTexts TaxTextsOf(const VehicleTaxData& data, char decimal, int dateFormat);

// Reads the texts into `data`. Returns 0, or after showing the message of the first wrong text
// the id of its field (and `data` is unchanged).
int ReadTaxTexts(const VehicleTaxTexts& texts, char decimal, int dateFormat, const Date& today,
                 const MessageContext& messages, VehicleTaxData& data);

}  // namespace odolux

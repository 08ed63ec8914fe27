#pragma once
// The vehicle and logbook settings edited by the logbook options dialog: read from the open
// logbook, checked on OK, and stored in a fixed order.
#include <optional>
#include <string>
#include <string_view>

namespace odolux {

class ApplicationContext;
struct MessageContext;

struct LogbookOptionValues {
  std::string make;
  std::string plate;
  std::string owner;
  std::string currency;
  int decimalIndex = 0;  // 0 comma, 1 point
  std::string vatText;   // percent, "%" accepted
  int fuelUnit = 0;      // 0 litres, 1 kWh
  // The password to store: nothing keeps the stored one, "" removes it, else the new one.
  std::optional<std::string> newPassword;
};

LogbookOptionValues ReadLogbookOptions(const ApplicationContext& ctx);
// The first failing check (make, plate, owner, currency, VAT rate) shows its message; returns
// the control id that gets the focus, 0 when everything is in order.
int CheckLogbookOptions(const LogbookOptionValues& values, const MessageContext& messages);
// VAT text in percent → hundredths of a percent ("19", "19 %", "7,5", "7.5"): at most two
// decimals, 0 to 100; nothing for any other text ("", "abc", "nan", "-5", "19,5,1").
std::optional<int> ParseVatRate(std::string_view text);
// The checks of the currency and the VAT rate shared by the options dialog and the wizard's
// extended options: shows the message and returns the control id to focus, 0 when both are fine.
int CheckCurrencyAndVat(const std::string& currency, std::string_view vatText,
                        const MessageContext& messages);
inline constexpr int kCurrencyField = 1135, kVatField = 1088;
// Stores options 4, 24, 6, 7, 8, 3, 1 and 25, applies the formats and gives every cost group
// with a rate above 0 the new default rate when it changed. True when the navigation bar must
// be refreshed (plate changed).
bool SaveLogbookOptions(const LogbookOptionValues& values, ApplicationContext& ctx);
// The entries of the decimal separator list: "Komma (3.456,00 EUR)", "Punkt (3,456.00 EUR)".
std::string DecimalSeparatorEntry(int index, const std::string& currency,
                                  const ApplicationContext& ctx);

}  // namespace odolux

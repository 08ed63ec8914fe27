#pragma once
// The tax evaluations of the command-line tool: `report tax` (flat-rate rule against the
// logbook method) and `report charging` (electricity charged at home), and the what-if options
// that override the vehicle's tax data without changing the file.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/CommandLineOutput.h"
#include "costs/HomeCharging.h"
#include "costs/TaxComparison.h"

namespace odolux {

// The options that only the tax reports take (--list-price, --acquired, --drive, --co2,
// --electric-range, --commute-km, --user, --months, --depreciation, --price, --year).
const std::set<std::string>& TaxReportOptions();

// Applies the what-if options to the data; the error line for a value that does not read.
std::optional<std::string> ApplyTaxOptions(VehicleTaxData& data,
                                           const std::map<std::string, std::string>& values);

// The stored tax data. Text: one "label: value" line each. JSON: {"listPriceCents", "acquired"
// (yyyy-mm-dd or null), "drive", "co2", "electricRangeKm", "commuteKm", "user", "privateMonths",
// "yearlyDepreciationCents", "chargingPricePerKwh" (hundredths of a cent, 0 = the average)}.
std::string VehicleTaxDataOutput(const VehicleTaxData& data, OutputFormat format, char decimal);

// Text and CSV: the figures with their rules, then the notes. JSON: {"year", "notice",
// "lower", "difference", "figures": {key: {label, value, cents?, rule, marked}}, "notes"}.
std::string TaxComparisonOutput(const TaxComparison& comparison, OutputFormat format, char decimal,
                                const std::string& vehicle);

// Text and CSV: kWh and amount by month with the total, then the receipts. JSON: {"year",
// "pricePerKwh", "priceSource", "months", "total", "receipts", "rule", "notice"}.
std::string HomeChargingOutput(const HomeChargingStatement& statement, OutputFormat format,
                               char decimal, int dateFormat, const std::string& vehicle);

}  // namespace odolux

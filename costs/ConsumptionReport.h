#pragma once
// Fuel consumption: the twelve months of a year (fuel, kilometres, consumption per 100 km and
// fuel cost) and the fuel receipts of the evaluation period with their prices.
#include <array>
#include <cstdint>

#include "costs/EvaluationSource.h"

namespace odolux {

class CZeitraum;

struct MonthlyFuel {
  std::array<std::int64_t, 12> km{};        // tenths of a km, trips not struck
  std::array<std::int64_t, 12> quantity{};  // hundredths of a litre or kWh
  std::array<std::int64_t, 12> cost{};      // cents, net or gross
};

// One pass over the trips and one over the receipts of the fuel group dated in `year`.
MonthlyFuel ComputeMonthlyFuel(const EvaluationSource& source, int year, bool net);

// Consumption per 100 km in tenths of the unit: quantity × 100 / km, truncated; 0 below 1 km.
std::int64_t ConsumptionPer100Km(std::int64_t quantity, std::int64_t km);

// The monthly table; a month line carries the month number as its data.
EvaluationReport MonthlyConsumptionReport(const EvaluationSource& source,
                                          const EvaluationFormat& format, int year);

// The fuel receipts of the period; a receipt line carries the receipt id as its data.
EvaluationReport FuelReceiptReport(const EvaluationSource& source, const EvaluationFormat& format,
                                   const CZeitraum& period);

}  // namespace odolux

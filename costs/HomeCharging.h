#pragma once
// Electricity charged at home ("Ladestrom zu Hause"): which fuel receipts were charged at home
// (CHeimladung records, keyed by the receipt id), and the yearly statement of the kWh by month
// with the amount an employer may reimburse tax-free: kWh × the user's contract price, or
// × the official average household price of the year (TaxRuleTable).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/DateTime.h"
#include "costs/ReceiptList.h"

namespace odolux {

class CVarBase;
struct EvaluationFormat;
struct EvaluationReport;
struct EvaluationSource;

struct HomeChargingMark {
  std::uint32_t recordId = 0;
  std::uint32_t receiptId = 0;
  int meterReading = 0;  // hundredths of a kWh; 0 = not read
};

// Every mark of the file, the last record of a receipt winning, in file order.
std::vector<HomeChargingMark> LoadHomeChargingMarks(CVarBase& file);
// Marks a receipt as charged at home (or changes its meter reading); false when the file
// could not be written.
bool MarkHomeCharging(CVarBase& file, std::uint32_t receiptId, int meterReading);
// Removes the mark of a receipt; true when there is none afterwards.
bool UnmarkHomeCharging(CVarBase& file, std::uint32_t receiptId);

// The mark of one receipt as the receipt dialog shows and changes it.
struct HomeChargingChoice {
  bool marked = false;
  int meterReading = 0;  // hundredths of a kWh; 0 = not read

  bool operator==(const HomeChargingChoice&) const = default;
};
HomeChargingChoice HomeChargingOf(CVarBase& file, std::uint32_t receiptId);
// Writes the receipt's mark when the choice differs from what the file held before; an
// unchanged choice writes nothing. False when the file could not be written.
bool StoreHomeCharging(CVarBase& file, std::uint32_t receiptId, const HomeChargingChoice& before,
                       const HomeChargingChoice& after);

struct HomeChargingLine {
  std::uint32_t receiptId = 0;
  Date date;
  std::int64_t kwh = 0;  // hundredths
  int meterReading = 0;
  std::int64_t amount = 0;  // cents
};

struct HomeChargingStatement {
  int year = 0;
  int month = 0;               // 1 to 12: the statement of that month only; 0: of the year
  int pricePerKwh = 0;         // hundredths of a cent
  bool contractPrice = false;  // the user's price; else the household average of the year
  std::array<int, 12> charges{};
  std::array<std::int64_t, 12> kwh{};     // hundredths of a kWh
  std::array<std::int64_t, 12> amount{};  // cents: the month's kWh × the price, rounded
  int totalCharges = 0;
  std::int64_t totalKwh = 0;
  std::int64_t totalAmount = 0;         // the sum of the months
  std::vector<HomeChargingLine> lines;  // by date
};

// The price that applies: the contract price when above 0, else the household average of the
// year; nothing when the table has none for the year.
std::optional<int> HomeChargingPrice(int year, int contractPrice);

// The statement of the fuel receipts of the year (or of its month 1 to 12) that carry a mark;
// their quantities are kWh.
HomeChargingStatement ComputeHomeCharging(const std::vector<CEreignisItem>& receipts,
                                          std::uint32_t fuelGroupId,
                                          const std::vector<HomeChargingMark>& marks, int year,
                                          int pricePerKwh, bool contractPrice, int month = 0);

// The statement of a logbook's year (or of its month 1 to 12) at the price that applies (the
// contract price when above 0); nothing when no price applies.
std::optional<HomeChargingStatement> HomeChargingOfYear(const EvaluationSource& source,
                                                        const std::vector<HomeChargingMark>& marks,
                                                        int year, int contractPrice, int month = 0);

// The statement as a report of the cost report view and of its printout: the months, the
// charges, the rule; without a statement, why there is none.
EvaluationReport HomeChargingReport(const std::optional<HomeChargingStatement>& statement, int year,
                                    const EvaluationFormat& format);

}  // namespace odolux

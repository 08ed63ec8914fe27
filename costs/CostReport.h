#pragma once
// The cost report: the receipts summed by cost group for the months of a year, for the
// evaluation period with VAT and cost per km, and as averages per month. Repeating receipts
// count once per occurrence; a receipt whose group no longer exists is in no row.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "costs/EvaluationSource.h"

namespace odolux {

class CZeitraum;

// Which groups the report shows.
enum class Deductibility { kAll = 0, kDeductible = 1, kNotDeductible = 2 };

bool PassesFilter(const CGruppenItem& group, Deductibility filter);
// "Alle Kosten", "Abzugsfähige Kosten" or "Nicht-abzugsfähige Kosten".
std::string FilterText(const TextSource& texts, Deductibility filter);
// The footer: all amounts are net (plus VAT) or gross (VAT included), in the currency.
std::string NetGrossNote(const EvaluationFormat& format);

// Tab "Monatliche Kosten": one row per group that passes the filter.
struct MonthlyCostTable {
  struct Row {
    std::uint32_t groupId = 0;
    int symbol = -1;
    std::array<std::int64_t, 12> months{};
    std::int64_t total = 0;
    std::vector<std::string> cells;  // name, twelve months, total
  };
  std::string header;
  std::vector<std::string> columnTitles;  // "Gruppe", the months cut to three letters, "Summe"
  std::vector<Row> rows;
  std::array<std::int64_t, 12> columnSums{};
  std::int64_t total = 0;
  std::vector<std::string> footer;
};
MonthlyCostTable MonthlyCosts(const EvaluationSource& source, const EvaluationFormat& format,
                              int year, Deductibility filter);

// Amount and VAT of every group over the occurrences in the period, in group order.
struct GroupSums {
  std::vector<std::int64_t> amount;  // by position in source.groups
  std::vector<std::int64_t> vat;
};
GroupSums SumByGroup(const EvaluationSource& source, const CZeitraum& period, bool net);

// Tab "Summe Kosten"; a group line carries the group id.
EvaluationReport CostSumReport(const EvaluationSource& source, const EvaluationFormat& format,
                               const CZeitraum& period, Deductibility filter);

// The span the averages cover: the period, or for "all" from the earlier of today − 30 days
// and the first receipt to the later of today and the last occurrence of any receipt.
struct AverageSpan {
  Date start;
  Date end;
  int months = 1;  // calendar months from the start's to the end's month, both included
};
AverageSpan AveragingSpan(const EvaluationSource& source, const CZeitraum& period,
                          const Date& today);

// The period a printout of the cost sums names: the period itself; for "all" the span of the
// averages widened further by the start and end dates of every trip.
CZeitraum CostSumPrintPeriod(const EvaluationSource& source, const CZeitraum& period,
                             const Date& today);

// Tab "Durchschnitt"; a group line carries the group id.
EvaluationReport CostAverageReport(const EvaluationSource& source, const EvaluationFormat& format,
                                   const CZeitraum& period, Deductibility filter);

}  // namespace odolux

#pragma once
// What the evaluations read and how they write: the lists of the open logbook, the number
// formats and the net or gross view, and the report lines a view draws. The evaluations need no
// window, so the command line and the printouts reuse them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "toolkit/ReportLayout.h"

namespace odolux {

class TextSource;
class TripLedger;

struct EvaluationSource {
  const TripLedger& ledger;
  const std::vector<CEreignisItem>& receipts;  // in the order of the receipt list
  const std::vector<CGruppenItem>& groups;     // in the order of the group cache
  std::uint32_t fuelGroupId = 0;
};

struct EvaluationFormat {
  const TextSource& texts;
  std::string currency = "EUR";
  char decimal = ',';
  bool electric = false;  // quantities are kWh
  int dateFormat = 0;
  bool net = false;  // amounts net of VAT (logbook option 19)
  Date today;
};

struct ReportLine {
  std::string text;  // cells separated by tabs
  int data = 0;      // 0: the line cannot be selected
  friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

struct EvaluationReport {
  std::string header;  // the markup of the heading line above the report
  std::vector<toolkit::CellAlign> columns;
  std::vector<ReportLine> lines;

  void Add(std::string text, int data = 0) { lines.push_back({std::move(text), data}); }
};

// The amount one occurrence of a receipt counts: net (rounded) in the net view, else gross.
std::int64_t OccurrenceAmount(const CEreignisItem& receipt, bool net);
// Its VAT: gross − net when the receipt has a VAT rate, else 0 (in both views).
std::int64_t OccurrenceVat(const CEreignisItem& receipt);

// A text the user typed, made safe for a report cell or label: it shows literally instead of
// acting as a tag or splitting cells.
std::string LiteralCell(std::string_view userText);

// A paragraph of plain text as report lines of at most `lineChars` characters, each led by
// `tags` (e.g. "<red>"); the lines run over the report's `columns` columns instead of widening
// the first one.
void AddParagraph(EvaluationReport& report, std::string_view text, std::size_t columns,
                  int lineChars, std::string_view tags = {});

// Amount text, wrapped in "<red>" when negative.
std::string SignedAmount(std::int64_t cents, char decimal, std::string_view unit = {});

// The units of fuel quantities: long (labels and column titles) and short (cells).
struct FuelUnits {
  std::string longUnit;
  std::string shortUnit;
};
FuelUnits FuelUnitsOf(const EvaluationFormat& format);

// One year back or forward, kept within lowest..highest; false (nothing changes) when refused.
bool StepYear(int& year, bool forward, int lowest, int highest);

// The block "Gefahrene km": the distances of the three trip types and their total.
void AddDistanceBlock(EvaluationReport& report, const EvaluationFormat& format,
                      const int kmByType[3], int totalKm);

}  // namespace odolux

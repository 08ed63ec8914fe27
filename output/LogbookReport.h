#pragma once
// The printed logbook: the trips of the trip list's period as a paginated table with a heading
// block on every page, the distances by trip type on the first page and a footer naming the
// logbook's mode. It is laid out into the upright and the lying print document alike.
#include <array>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "ledger/StrikeNotes.h"

namespace odolux {

class ApplicationContext;
class CDriverList;
class CEreignisArray;
class CGruppenCache;
class COptionTable;
class CPrintDocument;
class CZeitraum;
class TextSource;
class TripLedger;

// Everything a report reads besides the period and the columns.
struct LogbookReportSource {
  const TripLedger& ledger;
  const CDriverList& drivers;
  const CEreignisArray& receipts;
  const CGruppenCache& groups;
  const COptionTable& options;  // vehicle, mode and the print options 22 and 23
  const TextSource& texts;
  char decimalSeparator = ',';
  std::string currency = "EUR";
  std::string fuelUnit = "L";
  int dateFormat = 0;
  int language = 0;
  Date today;
  int version = 306;  // printed as "3.06"
  // When the struck trips were struck and which copies correct them (empty: none known).
  StrikeNotes strikeNotes;
};

// The rule colours of print option 23: light grey, grey, black, blue; any other index light grey.
unsigned RuleColorOfIndex(int index);

// The trip list columns (TripListColumn numbers) that the trip list shows with these options.
std::vector<int> VisibleTripListColumns(const COptionTable& options);

// Lays the report out into one document (reset by the caller) with the trip list's visible
// columns and the page margins in millimetres (left, top, right, bottom). A period without trips
// leaves the document empty.
void BuildLogbookReport(CPrintDocument& document, const LogbookReportSource& source,
                        const CZeitraum& period, const std::vector<int>& visibleColumns,
                        bool landscape, const std::array<int, 4>& marginsMm);

// The open logbook as the report reads it.
LogbookReportSource LogbookReportSourceOf(ApplicationContext& context);

// The trip list's print command: resets both print documents of the context and lays the report
// out into the portrait and then the landscape document, with the margins of option 2. The
// caller then shows the portrait document in the print view.
void LayOutLogbookReport(ApplicationContext& context, const CZeitraum& period,
                         const std::vector<int>& visibleColumns);

}  // namespace odolux

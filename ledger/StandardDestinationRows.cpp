/*
 * Builds the display rows of one tab of the standard destinations dialog from the in-memory list.
 * Places are formatted as two-line markup and the distance in km.
 */
#include "ledger/StandardDestinationRows.h"

#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "ledger/StandardTripList.h"

namespace odolux {

std::vector<StandardDestinationRow> StandardDestinationRows(const CStandardFahrtList& list,
                                                            bool deletedTab, char decimalSymbol,
                                                            const TextSource& texts) {
  // Deleted destinations are drawn grey on their tab.
  const char* pattern = deletedTab ? "<gray>%s\n<gray>%s" : "<b>%s\n%s";
  std::vector<StandardDestinationRow> rows;
  for (const CStandardFahrtItem& s : list.Items()) {
    // A destination appears only on the tab that matches its removed flag, so each one lands on
    // exactly one tab.
    if (s.removed != deletedTab) continue;
    StandardDestinationRow row;
    row.id = s.id;
    // City and street pass through LiteralMarkup before they fill the pattern's placeholders.
    row.destination = FormatText(
        pattern, {LiteralMarkup(s.destinationPlace), LiteralMarkup(s.destinationStreet)});
    row.start = FormatText(pattern, {LiteralMarkup(s.startPlace), LiteralMarkup(s.startStreet)});
    row.distance = OdometerText(s.distance, decimalSymbol, texts);
    row.symbol = s.destinationSymbol;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace odolux

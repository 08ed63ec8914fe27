#pragma once
// The suggestion list of the trip entry ("Bekannte Ziele & Ereignisse"): the standard trips
// from the current start place, the return of the previous trip and the cost receipts of the
// coming days.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "ledger/Place.h"

namespace odolux {

class CEreignisArray;
class CGruppenCache;
class CStandardFahrtList;
class TextSource;
struct TripEntry;

struct TripSuggestion {
  enum class Kind { kStandardTrip, kReturnTrip, kReceipt };
  Kind kind = Kind::kStandardTrip;
  std::uint32_t id = 0;  // the standard trip or the receipt
  std::string text;      // first column: two lines
  std::string distance;  // second column
};

struct TripSuggestionQuery {
  Place start;
  int type = 0;                         // 0 business, 1 private, 2 home to work
  Date date;                            // the trip's end date when set, else its start date
  const TripEntry* returnOf = nullptr;  // the previous trip when "Rückfahrt" is offered
  char decimalSymbol = ',';
  int dateFormat = 0;
};

std::vector<TripSuggestion> BuildTripSuggestions(const TripSuggestionQuery& query,
                                                 const CStandardFahrtList& standardTrips,
                                                 const CEreignisArray& receipts,
                                                 const CGruppenCache& groups,
                                                 const TextSource& texts);

// "Rückfahrt" in the program's language: the word that starts the return trip's row, purpose
// and note.
std::string ReturnTripWord(const TextSource& texts);

}  // namespace odolux

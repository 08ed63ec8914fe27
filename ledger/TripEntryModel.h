#pragma once
// The trip entry as state and rules without a window: what the dialog shows and proposes, how
// dates, times, distance and odometer follow each other, the suggestions and the return trip,
// and the checks of "Eintragen". The dialog reads its controls into the model, calls the
// actions and shows what the model says; the values go back to the caller only on OK.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "data/CFahrt.h"
#include "ledger/TripDialogs.h"
#include "ledger/TripEntry.h"
#include "ledger/TripSuggestions.h"

namespace odolux {

class CDriverList;
class CEreignis;
class CEreignisArray;
class CGruppenCache;
class COptionTable;
class CStandardFahrtList;
struct CStandardFahrtItem;
class TripLedger;

// The controls a failed check puts the focus on.
enum class TripEntryField {
  kNone = 0,
  kStartPlace = 1034,
  kStartDate = 1038,
  kDeparture = 1039,
  kEndDate = 1040,
  kArrival = 1041,
  kDestinationCity = 1043,
  kDistance = 1048,
};

// What the trip entry remembers until the program ends.
struct TripEntryMemory {
  int lastType = CFahrt::kBusiness;
};

// Entered later than this many days after its end, a trip is not entered promptly ("zeitnah").
inline constexpr int kPromptEntryDays = 7;

struct TripEntryContext {
  const TripLedger& ledger;
  CStandardFahrtList& standardTrips;
  const CEreignisArray& receipts;
  const CGruppenCache& groups;
  COptionTable& options;
  MessageContext messages;
  TripEntryMemory& memory;
  int dateFormat = 0;
  int language = 0;
  char decimalSymbol = ',';
  // The day the trip is entered on; a trip ending after it is only stored when the user
  // confirms. Unset: no such question.
  Date today{};
  // False where nobody looks at the suggestions (an entry without a window): none are built.
  bool suggestions = true;
};

// The destination symbols proposed by type, and for a private trip without details.
inline constexpr int kSymbolHomeToWork = 16;
inline constexpr int kSymbolPrivate = 17;
inline constexpr int kSymbolBusiness = 18;
inline constexpr int kSymbolPrivateNoDetails = 30;

// The destination symbol proposed for a trip type.
int SymbolOfTripType(int type);

// "A, B, C" → "C, B, A": parts trimmed, empty parts dropped.
std::string ReverseRoute(const std::string& route);

class TripEntryModel {
 public:
  TripEntryModel(const TripEntryRequest& request, TripEntryContext context);

  // The values being entered. The dialog writes texts, dates and times it read here.
  CFahrt& Values() { return m_trip; }
  const CFahrt& Values() const { return m_trip; }
  bool IsNew() const { return m_isNew; }

  bool ExtendedTime() const { return m_extendedTime; }
  bool MultiDay() const { return m_multiDay; }
  bool PrivateWithoutDetails() const { return m_privateNoDetails; }
  bool ReturnOffered() const { return m_returnOffered; }
  bool DistanceLocked() const { return m_distanceLocked; }
  // The new trip starts nowhere but a previous trip exists: the dialog proposes a start place
  // (ProposeStartPlace) as soon as it is shown.
  bool WantsStartPlaceProposal() const { return m_wantsProposal; }
  bool OdometerEditable() const;
  int StartPlaceSymbol() const { return m_startSymbol; }
  const TripEntry* PreviousTrip() const { return m_previous ? &*m_previous : nullptr; }

  // The symbol shown beside the destination: the chosen one, else the proposed one.
  int ShownSymbol() const;
  int ProposedSymbol() const;
  void ChooseSymbol(int symbol) { m_trip.destinationSymbol = symbol; }

  // Header and link texts (markup).
  std::string StartLineText() const;
  std::string StartPlaceText() const;
  std::string StartOdometerText() const;
  std::string TypeText() const;
  std::string DriverText(const CDriverList& drivers) const;
  std::string LinkedGroupText() const;
  std::string EndOdometerValue() const;

  // Type popup: a type, or private without details.
  void SetType(int type, bool withoutDetails = false);
  // The current-location dialog confirmed.
  void SetStartLocation(const Place& place, int odometer);
  // Asks message 338 for the nearest earlier destination; true when it became the start place.
  bool ProposeStartPlace();

  // Leaving the date and time fields.
  void LeaveStartDate(const Date& date);
  void LeaveDeparture(const Time& departure);
  void SetExtendedTime(bool on);
  void SetMultiDay(bool on);

  // Leaving distance or end odometer (tenths of a km).
  void LeaveDistance(int distance);
  void LeaveEndOdometer(int endOdometer);

  const std::vector<TripSuggestion>& Suggestions() const { return m_suggestions; }
  void RebuildSuggestions();
  void TakeOver(int row);
  // "Entfernen": the standard trips of these rows go to the deleted standard destinations.
  void RemoveSuggestions(const std::vector<int>& rows);
  void ReturnTrip();

  // Combo contents.
  std::vector<std::string> DestinationCities() const;
  std::vector<std::string> StreetsOf(const std::string& city) const;
  std::vector<std::string> Routes() const;
  std::vector<std::string> Purposes() const;
  void ChooseRoute(const std::string& route);

  std::uint32_t LinkedGroup() const { return m_linkedGroup; }
  void SetLinkedGroup(std::uint32_t groupId) { m_linkedGroup = m_isNew ? groupId : 0; }
  // The receipt the linked group asks for: its group, the trip's end date, end odometer and
  // destination.
  void PrepareLinkedReceipt(CEreignis& receipt) const;

  struct Outcome {
    bool accepted = false;
    TripEntryField focus = TripEntryField::kNone;
  };
  // "Eintragen": runs the checks in their order, asking and showing messages; on acceptance
  // the values are final (place rules of a private trip without details, the symbol).
  Outcome Confirm();
  // Writes the values back into the request (after an accepted Confirm).
  void CommitTo(TripEntryRequest& request) const;

 private:
  Place Start() const { return {m_trip.startStreet, m_trip.startPlace}; }
  // The type a destination taken over brings with it: that of the latest trip between the same
  // places, else what the standard trip knows (home to work, or its symbol); -1 when unknown.
  int TypeOfStandardTrip(const CStandardFahrtItem& t) const;
  bool AskOvernight(Outcome& out);
  bool AskFutureDate(Outcome& out);
  // Tax-office mode: a new trip entered more than kPromptEntryDays after it ended is told once
  // per dialog, without stopping the entry.
  void WarnLateEntry();
  Place Destination() const { return {m_trip.destinationStreet, m_trip.destinationPlace}; }
  void SetDestination(const Place& place);
  void SetDistance(int distance);
  Date SuggestionDate() const;
  const TripEntry* NearestEarlier(bool (*wanted)(const TripEntry&)) const;
  bool ShowCheck(int id, TripEntryField field, Outcome& out,
                 std::initializer_list<FormatArg> args = {});

  TripEntryContext c;
  CFahrt m_trip;
  CFahrt m_opened;  // the values the dialog was opened with
  bool m_isNew = true;
  bool m_lateEntryWarned = false;
  std::uint32_t m_previousId = 0;
  std::uint32_t m_nextId = 0;
  std::optional<TripEntry> m_previous;
  bool m_extendedTime = false;
  bool m_multiDay = false;
  bool m_privateNoDetails = false;
  bool m_returnOffered = false;
  bool m_distanceLocked = false;
  bool m_wantsProposal = false;
  int m_startSymbol = kSymbolPrivate;
  std::uint32_t m_linkedGroup = 0;
  std::vector<TripSuggestion> m_suggestions;
};

}  // namespace odolux

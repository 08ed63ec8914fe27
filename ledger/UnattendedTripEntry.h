#pragma once
// The trip entry without a window, for trips an import enters: the entry model runs its checks
// of "Eintragen" on the prepared values. A check that refuses ends the entry (the row becomes a
// draft); of the questions, a trip ending after today is answered no (it waits as a draft), the
// others yes: an arrival after midnight, a start that differs from the previous destination and
// a round trip are facts the imported data states.
#include <string>

#include "common/MessageService.h"
#include "ledger/TripDialogs.h"
#include "ledger/TripEntryModel.h"

namespace odolux {

struct UnattendedEntrySource {
  const TripLedger& ledger;
  CStandardFahrtList& standardTrips;
  const CEreignisArray& receipts;
  const CGruppenCache& groups;
  COptionTable& options;
  const TextSource& texts;
  int dateFormat = 0;
  int language = 0;
  char decimalSymbol = ',';
  Date today{};
};

class UnattendedTripEntry : public TripDialogs, public MessageService {
 public:
  // `location` asks where the first trip of an empty logbook starts (the window's dialog); none:
  // such a trip waits as a draft.
  explicit UnattendedTripEntry(UnattendedEntrySource source, TripDialogs* location = nullptr)
      : m_source(source), m_location(location) {}

  bool EnterTrip(TripEntryRequest& request) override;
  bool AskCurrentLocation(Place& place, int& odometer, bool editable) override {
    return m_location && m_location->AskCurrentLocation(place, odometer, editable);
  }
  int Show(const Message& message) override;

  // The message of the check that refused the last trip; 0 when it was accepted.
  int Refusal() const { return m_refusal; }

 private:
  UnattendedEntrySource m_source;
  TripDialogs* m_location;
  TripEntryMemory m_memory;
  int m_refusal = 0;
};

}  // namespace odolux

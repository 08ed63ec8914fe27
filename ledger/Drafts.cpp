/*
 * Turns drafts into trips through the new-trip command. MissingInDraft lists what a draft lacks,
 * and StoreDraft and RemoveDraft keep the draft records. PrefilledTripDialogs stands in for the
 * entry dialog, feeding rows one at a time through PrefillTrip to the inner dialog. CompleteDraft
 * sends one draft along that path and removes it only when a trip was added.
 */
#include "ledger/Drafts.h"

#include "ledger/ImportMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {

std::vector<int> MissingInDraft(const DraftFields& d) {
  std::vector<int> missing;
  // A private trip naming neither start nor destination needs no places: a private draft with a
  // date and distance 120 lists nothing missing.
  const bool privateNoDetails = d.typeKnown && d.tripType == CFahrt::kPrivate &&
                                d.startPlace.empty() && d.destinationPlace.empty();
  if (d.startDate.IsEmpty()) missing.push_back(msg::kMissingDate);
  if (!privateNoDetails) {
    if (d.startPlace.empty()) missing.push_back(msg::kMissingStart);
    if (d.destinationPlace.empty()) missing.push_back(msg::kMissingDestination);
  }
  if (d.distance <= 0) missing.push_back(msg::kMissingDistance);
  if (!d.typeKnown) missing.push_back(msg::kMissingTripType);
  return missing;
}

bool StoreDraft(CVarBase& file, const DraftFields& draft, std::uint32_t* id) {
  CEntwurf record(file);
  record.Fields() = draft;
  if (!record.Append(true)) return false;
  if (id) *id = record.Id();
  return true;
}

bool RemoveDraft(CVarBase& file, std::uint32_t id) {
  CEntwurf record(file);
  if (!record.ReadById(id)) return false;
  // The record is marked as not used and written back, not erased.
  record.SetUsed(false);
  return record.Update();
}

void PrefillTrip(CFahrt& trip, const DraftFields& d, bool chained) {
  if (!d.startDate.IsEmpty()) trip.startDate = d.startDate;
  trip.startTime = d.startTime;
  trip.endDate = d.endDate;
  trip.endTime = d.endTime;
  // Stricter than the test in MissingInDraft: streets and purpose must be empty too.
  const bool privateNoDetails = d.typeKnown && d.tripType == CFahrt::kPrivate &&
                                d.startPlace.empty() && d.startStreet.empty() &&
                                d.destinationPlace.empty() && d.destinationStreet.empty() &&
                                d.purpose.empty();
  // Without a start place the prepared trip keeps its start, which in a chain is where the
  // previous trip ended.
  if (!d.startPlace.empty() || privateNoDetails) {
    // A private trip without details names no place at all, not even the chain's start.
    trip.startPlace = d.startPlace;
    trip.startStreet = d.startStreet;
  }
  trip.destinationPlace = d.destinationPlace;
  trip.destinationStreet = d.destinationStreet;
  trip.route = d.route;
  trip.purpose = d.purpose;
  trip.note = d.note;
  trip.distance = d.distance;
  // In a chain the start odometer stays the prepared one, so the readings keep joining up.
  if (!chained && d.startOdometer > 0) trip.startOdometer = d.startOdometer;
  if (d.typeKnown) trip.tripType = d.tripType;
  if (d.driverId != 0) trip.driverId = d.driverId;
  trip.returnTrip = d.returnTrip;
}

bool PrefilledTripDialogs::EnterTrip(TripEntryRequest& request) {
  // Each row starts again from the trip the command prepared, so values of a refused row never
  // leak into the next.
  const CFahrt prepared = request.trip;
  while (m_next < m_rows.size()) {
    // The counter advances before the attempt, so a refused row is never offered again and
    // AskCurrentLocation looks at the following row.
    const std::size_t row = m_next++;
    const DraftFields& d = m_rows[row];
    const bool chained = request.previousTripId != 0;
    // Example: the chain ends at 45210 and the row says 45300; with a strict chain the row is
    // refused with 45210 recorded, and the inner entry never sees it.
    if (m_strict && chained && d.startOdometer > 0 && d.startOdometer != prepared.startOdometer) {
      m_refused.push_back({row, msg::kConflictOdometer, prepared.startOdometer});
      if (!m_goOn) return false;
      continue;
    }
    request.trip = prepared;
    PrefillTrip(request.trip, d, chained);
    request.prefilled = true;
    if (m_inner.EnterTrip(request)) {
      m_entered.push_back(row);
      return true;
    }
    // Without a refusalReason callback the reason is recorded as 0.
    m_refused.push_back({row, refusalReason ? refusalReason() : 0});
    if (!m_goOn) return false;
  }
  // Running out of rows returns false, which ends the command.
  return false;
}

bool PrefilledTripDialogs::AskCurrentLocation(Place& place, int& odometer, bool editable) {
  if (m_next < m_rows.size()) {
    const DraftFields& d = m_rows[m_next];
    // Only peeks at the next row without advancing; both a start place and a reading are needed.
    if (!d.startPlace.empty() && d.startOdometer > 0) {
      place = Place{d.startStreet, d.startPlace};
      odometer = d.startOdometer;
      return true;
    }
  }
  return m_inner.AskCurrentLocation(place, odometer, editable);
}

TripCommandResult CompleteDraft(const TripCommands::Context& context, std::uint32_t draftId) {
  CEntwurf draft(context.file);
  if (!draft.ReadById(draftId)) return {};
  // One row and no going on after a refusal, so the command is offered the draft exactly once.
  PrefilledTripDialogs dialogs({draft.Fields()}, context.dialogs, false);
  TripCommands commands(context.WithDialogs(dialogs));
  TripCommandResult result = commands.NewTrips();
  // The draft is removed and the file synced only when a trip was added; a cancelled entry leaves
  // the draft for later.
  if (!result.added.empty()) {
    RemoveDraft(context.file, draftId);
    context.file.Sync();
  }
  return result;
}

}  // namespace odolux

#pragma once
// Drafts: trips an import brought in that the driver completes. A draft becomes a trip only
// through the new-trip command, prefilled with what the draft knows, so every check of the entry,
// the odometer chain, the day numbers and the learned standard trips apply as when typed; the
// draft record goes once the trip is stored.
#include <cstdint>
#include <vector>

#include "data/CEntwurf.h"
#include "data/RecordList.h"
#include "ledger/TripCommands.h"

namespace odolux {

using DraftItem = RecordItem<DraftFields>;

class DraftList : public RecordList<DraftList, CEntwurf, DraftItem> {};

// What a draft lacks before the entry can take it, as the string ids of the missing parts
// (msg::kMissingDate …), in the order of the entry's fields. A purpose is not among them: the
// entry takes a trip without one, as when typed, and the check names it.
std::vector<int> MissingInDraft(const DraftFields& draft);

bool StoreDraft(CVarBase& file, const DraftFields& draft, std::uint32_t* id = nullptr);
bool RemoveDraft(CVarBase& file, std::uint32_t id);

// Lays what a draft knows over a new trip the command prepared. The start odometer stays the
// chain's when `chained` (there is a previous trip); an unknown driver stays the prepared one.
void PrefillTrip(CFahrt& trip, const DraftFields& draft, bool chained);

// The entry dialog of the new-trip command, handed one prefilled row after another. `inner` is
// the real entry (the window's dialog, or the unattended entry). A refused row is left for the
// next when `goOnAfterRefusal`, else the command ends.
class PrefilledTripDialogs : public TripDialogs {
 public:
  // With `strictChain` a row whose start odometer is known and is not where the chain ends is
  // refused before the entry sees it: an import never puts a trip at readings it did not have.
  PrefilledTripDialogs(std::vector<DraftFields> rows, TripDialogs& inner, bool goOnAfterRefusal,
                       bool strictChain = false)
      : m_rows(std::move(rows)), m_inner(inner), m_goOn(goOnAfterRefusal), m_strict(strictChain) {}

  bool EnterTrip(TripEntryRequest& request) override;
  // The first trip of a logbook starts where the row says, when it says where and at which
  // reading; otherwise the inner dialog asks.
  bool AskCurrentLocation(Place& place, int& odometer, bool odometerEditable) override;

  struct Refusal {
    std::size_t row = 0;
    int reason = 0;    // msg::kConflictOdometer, else what `refusalReason` said
    int chainEnd = 0;  // where the chain ended (msg::kConflictOdometer)
  };
  // The rows the command stored, in order; the rows refused, in order.
  const std::vector<std::size_t>& Entered() const { return m_entered; }
  const std::vector<Refusal>& Refused() const { return m_refused; }
  // Asked after the inner entry refused a row: why.
  std::function<int()> refusalReason;

 private:
  std::vector<DraftFields> m_rows;
  TripDialogs& m_inner;
  bool m_goOn;
  bool m_strict;
  std::size_t m_next = 0;
  std::vector<std::size_t> m_entered;
  std::vector<Refusal> m_refused;
};

// Completes a draft: the new-trip command runs once with the draft's values in the entry
// (`context.dialogs` is the real entry); when a trip was stored the draft is removed.
TripCommandResult CompleteDraft(const TripCommands::Context& context, std::uint32_t draftId);

}  // namespace odolux

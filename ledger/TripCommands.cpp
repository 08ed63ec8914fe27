#include "ledger/TripCommands.h"

#include <algorithm>
#include <set>

#include "common/Clock.h"
#include "data/DriverList.h"
#include "data/JournalFields.h"
#include "data/OptionTable.h"
#include "data/RecordFileHold.h"
#include "data/RecordRewrite.h"
#include "data/SealMessages.h"
#include "data/YearSeal.h"
#include "ledger/TripLedger.h"
#include "ledger/TripMessages.h"

namespace odolux {
namespace {

bool Confirmed(int answer) {
  return answer == IDOK;
}

void AddTripField(std::vector<JournalChange>& changes, std::uint32_t id, int field, long long was,
                  long long now) {
  changes.push_back({RecordType::kTrip, id, field, std::to_string(was), std::to_string(now)});
}

}  // namespace

bool TripChanged(const CFahrt& before, const CFahrt& after) {
  // Left out: the destination symbol, the return flag, the struck flag, the system mark and
  // the entry date; every other field counts.
  auto counted = [](const TripFields& fields) {
    TripFields c = fields;
    c.destinationSymbol = TripFields{}.destinationSymbol;
    c.returnTrip = TripFields{}.returnTrip;
    c.struck = TripFields{}.struck;
    c.writtenBySystem = TripFields{}.writtenBySystem;
    c.entryDate = TripFields{}.entryDate;
    return c;
  };
  return !(counted(before) == counted(after));
}

bool TripCommands::TaxOfficeMode() const {
  return c.options.GetNumber(OptionKey::kMode, 0) == 1;
}

bool TripCommands::ChangedElsewhere() const {
  std::optional<int> stored = c.options.PeekNumberInFile(OptionKey::kCurrentOdometer);
  return stored && *stored > 0 && *stored != c.ledger.EndOdometerOfLastActive();
}

bool TripCommands::ConsistencyCheck() {
  if (!ChangedElsewhere()) return true;
  if (!Confirmed(c.messages.Show(msg::kChangedElsewhere, MB_OKCANCEL | MB_ICONWARNING))) {
    return false;
  }
  if (!c.reload || !c.reload()) return false;
  m_reloaded = true;
  return true;
}

TripCommandResult TripCommands::CheckConsistency() {
  return Run([this] {
    TripCommandResult result;
    result.passed = ConsistencyCheck();
    return result;
  });
}

TripCommandResult TripCommands::NewTrips() {
  return Run([this] { return DoNewTrips(); });
}

TripCommandResult TripCommands::NewTripsInBatch() {
  m_batch = true;
  TripCommandResult result = Run([this] { return DoNewTrips(); });
  m_batch = false;
  return result;
}

TripCommandResult TripCommands::EditTrip(std::uint32_t id) {
  return Run([this, id] { return DoEditTrip(id); });
}

TripCommandResult TripCommands::DeleteTrips(const std::vector<std::uint32_t>& rows,
                                            const std::vector<std::uint32_t>& selected) {
  return Run([&] { return DoDeleteTrips(rows, selected); });
}

TripCommandResult TripCommands::InsertTrip(std::uint32_t selectedId) {
  return Run([this, selectedId] { return DoInsertTrip(selectedId); });
}

void TripCommands::StoreCurrentOdometer() {
  int end = c.ledger.EndOdometerOfLastActive();
  if (!c.options.Has(OptionKey::kCurrentOdometer) ||
      c.options.GetNumber(OptionKey::kCurrentOdometer) != end) {
    c.options.SetNumber(OptionKey::kCurrentOdometer, end);
  }
}

bool TripCommands::Propagate(const CFahrt& trip) {
  Place destination{trip.destinationStreet, trip.destinationPlace};
  bool trips = c.ledger.PropagateSymbol(destination, trip.destinationSymbol, c.file, &m_symbolPlan,
                                        &c.seals);
  c.standardTrips.PropagateSymbol(destination, trip.destinationSymbol);
  return trips;
}

bool TripCommands::RefuseClosed(const Date& date) {
  const std::optional<int> year = c.seals.ClosedYearOf(date);
  if (!year) return false;
  c.messages.Show(msg::kYearClosed, MessageStyle::kInformation, {*year, *year});
  return true;
}

void TripCommands::Finish(TripCommandResult& result) {
  if (result.changed) c.file.Sync();
}

void TripCommands::AddFollowUps(std::vector<JournalChange>& changes, const CFahrt& trip,
                                bool chain) {
  Place destination{trip.destinationStreet, trip.destinationPlace};
  m_symbolPlan = c.ledger.TripsToGetSymbol(destination, trip.destinationSymbol, &c.seals);
  std::erase_if(m_symbolPlan, [&](const TripLedger::Repair& r) { return r.id == trip.Id(); });
  for (const TripLedger::Repair& r : m_symbolPlan)
    AddTripField(changes, r.id, JournalField::kTripDestinationSymbol, r.was, r.now);
  m_chainPlan.clear();
  if (!chain) return;
  m_chainPlan = c.ledger.OdometerChainRepairs();
  for (const TripLedger::Repair& r : m_chainPlan)
    AddTripField(changes, r.id, JournalField::kTripStartOdometer, r.was, r.now);
}

void TripCommands::Settle(const ChangeJournal::Pending& pending, std::uint32_t failedBefore,
                          TripCommandResult& result) {
  ChangeJournal journal(c.file, AuthorOf(c.clock));
  if (c.file.FailedWrites() == failedBefore && journal.Close(pending)) return;
  // A write failed (the record file has told the user): the entry stays pending, and finishing
  // it now brings the records to what it says; the ledger follows the file either way.
  journal.FinishPending(pending);
  c.ledger.Load(c.file);
  result.reloadList = true;
}

TripCommandResult TripCommands::DoNewTrips() {
  TripCommandResult result;
  bool othersChanged = false;
  // What was typed for a trip that another program overtook; entered again at the new end.
  std::optional<TripFields> overtaken;
  for (bool first = true;; first = false) {
    // A batch checks once; the check under the held header before each store stays.
    if ((first || !m_batch) && !ConsistencyCheck()) break;
    TripEntryRequest request(c.file);
    CFahrt& trip = request.trip;
    if (c.ledger.AnyActive()) {
      const TripEntry& last = c.ledger.LastActive();
      trip.startStreet = last.destination.street;
      trip.startPlace = last.destination.city;
      trip.startOdometer = last.EndOdometer();
      trip.startDate = last.startDate;
      request.previousTripId = last.id;
      trip.driverId = c.drivers.IndexOfId(static_cast<std::uint32_t>(last.driverId)) >= 0
                          ? last.driverId
                          : static_cast<int>(c.drivers.IdAt(0));
    } else {
      c.messages.Show(msg::kAskLocation, MessageStyle::kInformation);
      Place place;
      int odometer = 0;
      if (!c.dialogs.AskCurrentLocation(place, odometer, true)) break;
      trip.startStreet = place.street;
      trip.startPlace = place.city;
      trip.startOdometer = odometer;
      trip.startDate = c.clock.Today();
      trip.driverId = static_cast<int>(c.drivers.IdAt(0));
    }
    if (overtaken) {
      TripFields typed = *overtaken;
      typed.startStreet = trip.startStreet;
      typed.startPlace = trip.startPlace;
      typed.startOdometer = trip.startOdometer;
      static_cast<TripFields&>(trip) = typed;
      overtaken.reset();
    }
    if (!c.dialogs.EnterTrip(request)) break;
    if (RefuseClosed(trip.startDate)) {
      // Entered again with what was typed, so that only the date needs a change.
      overtaken = static_cast<const TripFields&>(trip);
      continue;
    }

    // The chain is checked again at the moment of storing, with the header held so that no
    // other program copy can store a trip between the check and the write: two copies never
    // write overlapping odometer readings.
    std::optional<RecordFileHold> hold(std::in_place, c.file);
    if (ChangedElsewhere()) {
      hold.reset();
      c.messages.Show(msg::kChangedWhileEntering, MessageStyle::kWarning);
      if (!c.reload || !c.reload()) break;
      m_reloaded = true;
      overtaken = static_cast<const TripFields&>(trip);
      continue;
    }
    trip.entryDate = c.clock.Today();
    trip.struck = false;
    const std::uint32_t failedBefore = c.file.FailedWrites();
    // The journal entry names the new trip (its id handed out first) and the symbol it passes
    // on to the other trips to its destination; it is written before the trip.
    trip.SetId(c.file.ReserveId());
    if (trip.Id() == 0) break;  // the record file has reported the error
    std::vector<JournalChange> changes;
    AddChanges(changes, nullptr, &trip);
    AddFollowUps(changes, trip, false);
    ChangeJournal::Pending pending =
        ChangeJournal(c.file, AuthorOf(c.clock)).Begin("trip-new", std::move(changes));
    if (!pending) break;
    if (!trip.Append(false)) {
      ChangeJournal(c.file, AuthorOf(c.clock)).Close(pending, JournalState::kUndone);
      break;
    }
    // Learned only once stored: a trip that could not be written teaches nothing.
    if (!IsPrivateTripWithoutDetails(trip)) c.standardTrips.LearnTrip(trip);
    c.ledger.Append(trip);
    result.changed = true;
    StoreCurrentOdometer();
    c.ledger.Renumber();
    result.added.push_back(trip.Id());
    result.selectId = trip.Id();
    hold.reset();
    othersChanged |= Propagate(trip);
    Settle(pending, failedBefore, result);
    // A batch syncs once at its end.
    if (!m_batch) c.file.Sync();
  }
  if (m_batch && result.changed) c.file.Sync();
  if (othersChanged) result.reloadList = true;
  return result;
}

TripCommandResult TripCommands::DoEditTrip(std::uint32_t id) {
  TripCommandResult result;
  TripEntryRequest request(c.file);
  if (!request.trip.ReadById(id)) return result;
  if (request.trip.struck) {
    c.messages.Show(msg::kStruckCannotChange, MessageStyle::kInformation);
    return result;
  }
  if (RefuseClosed(request.trip.startDate)) return result;
  if (!ConsistencyCheck()) return result;
  // A reload may have brought another program's changes: read and check the trip again.
  if (!request.trip.ReadById(id)) return result;
  if (request.trip.struck) {
    c.messages.Show(msg::kStruckCannotChange, MessageStyle::kInformation);
    return result;
  }
  const CFahrt before = request.trip;
  request.previousTripId = c.ledger.PreviousActiveId(id);
  request.nextTripId = c.ledger.NextActiveId(id);
  request.isNew = false;
  if (!c.dialogs.EnterTrip(request)) return result;

  CFahrt edited = request.trip;
  edited.SetId(id);
  bool changed = TripChanged(before, edited);
  if ((changed || !(edited == before)) && RefuseClosed(edited.startDate)) return result;
  result.selectId = id;
  // Opened and confirmed without a change: nothing is written, so the entry date keeps saying
  // when the trip was really entered or changed.
  if (!changed && edited.destinationSymbol == before.destinationSymbol &&
      edited.returnTrip == before.returnTrip) {
    return result;
  }
  const std::uint32_t failedBefore = c.file.FailedWrites();
  ChangeJournal journal(c.file, AuthorOf(c.clock));
  ChangeJournal::Pending pending;
  bool readingsChanged =
      edited.startOdometer != before.startOdometer || edited.distance != before.distance;
  if (TaxOfficeMode() && changed) {
    CFahrt old(c.file);
    if (!old.ReadById(id)) return result;
    // The correction is stored first (its append hands out its id), then the journal entry
    // that names the strike, the correction and what follows from them, then the strike.
    CFahrt corrected = edited;
    corrected.struck = false;
    corrected.entryDate = c.clock.Today();
    RecordFileHold hold(c.file);
    corrected.SetId(c.file.ReserveId());
    if (corrected.Id() == 0) return result;
    const int oldAt = c.ledger.IndexOfId(id);
    c.ledger.SetStruck(oldAt, true);
    c.ledger.Append(corrected);
    c.ledger.Sort();
    std::vector<JournalChange> changes;
    AddTripField(changes, id, JournalField::kTripStruck, 0, 1);
    AddChanges(changes, nullptr, &corrected);
    AddFollowUps(changes, corrected, readingsChanged);
    pending = journal.Begin("trip-correct", std::move(changes));
    if (!pending || !corrected.Append(false)) {
      if (pending) journal.Close(pending, JournalState::kUndone);
      c.ledger.Load(c.file);
      result.reloadList = true;
      return result;
    }
    old.struck = true;
    result.changed = true;
    if (!old.Update()) {
      Settle(pending, failedBefore, result);
      StoreCurrentOdometer();
      Finish(result);
      return result;
    }
    result.added.push_back(corrected.Id());
    result.selectId = corrected.Id();
    result.reloadList = true;
    edited = corrected;
  } else {
    // Only a change that counts is a change of the entry: a new symbol alone keeps the date.
    edited.entryDate = changed ? c.clock.Today() : before.entryDate;
    c.ledger.Refresh(edited);
    std::vector<JournalChange> changes;
    AddChanges(changes, &before, &edited);
    AddFollowUps(changes, edited, readingsChanged);
    pending = journal.Begin("trip-edit", std::move(changes));
    if (!pending || !edited.Update()) {
      // Nothing was changed: the entry says so (left pending, a later open would finish it).
      if (pending) journal.Close(pending, JournalState::kUndone);
      c.ledger.Load(c.file);
      result.reloadList = true;
      return result;
    }
    if (!(edited.startDate == before.startDate)) result.reloadList = true;
    result.changed = true;
  }
  // Learned only once stored: a change that could not be written teaches nothing.
  if (!IsPrivateTripWithoutDetails(edited)) c.standardTrips.LearnTrip(edited);
  bool othersChanged = Propagate(edited);
  if (readingsChanged) c.ledger.RepairOdometerChain(c.file, &m_chainPlan);
  c.ledger.Renumber();
  if (readingsChanged || othersChanged) result.reloadList = true;
  Settle(pending, failedBefore, result);
  StoreCurrentOdometer();
  Finish(result);
  return result;
}

TripCommandResult TripCommands::DoDeleteTrips(const std::vector<std::uint32_t>& rows,
                                              const std::vector<std::uint32_t>& selected) {
  if (selected.empty()) return {};
  // A command that would strike or delete a trip of a closed year does nothing at all.
  for (std::uint32_t id : selected) {
    const int at = c.ledger.IndexOfId(id);
    if (at >= 0 && RefuseClosed(c.ledger.At(at).startDate)) return {};
  }
  if (TaxOfficeMode()) return StrikeTrips(selected);
  return DeleteFree(rows, selected);
}

TripCommandResult TripCommands::StrikeTrips(const std::vector<std::uint32_t>& selected) {
  TripCommandResult result;
  if (!ConsistencyCheck()) return result;
  std::set<std::uint32_t> chosen(selected.begin(), selected.end());
  int first = -1;
  bool anyActive = false;
  for (int i = 0; i < c.ledger.Count(); ++i) {
    const TripEntry& e = c.ledger.At(i);
    if (!chosen.count(e.id)) continue;
    if (first < 0) first = i;
    anyActive |= !e.struck;
  }
  if (!anyActive) {
    c.messages.Show(msg::kOnlyStruckSelected, MessageStyle::kInformation);
    return result;
  }
  // Striking runs to the end of the ledger: a trip of a closed year among the later ones
  // refuses the whole command.
  for (int i = first; i < c.ledger.Count(); ++i) {
    if (!c.ledger.At(i).struck && RefuseClosed(c.ledger.At(i).startDate)) return result;
  }
  bool strikesOthers = false;
  for (int i = first; i < c.ledger.Count(); ++i) {
    const TripEntry& e = c.ledger.At(i);
    if (!e.struck && !chosen.count(e.id)) strikesOthers = true;
  }
  if (strikesOthers &&
      !Confirmed(c.messages.Show(msg::kAskStrikeToEnd, MessageStyle::kWarnCancelDefault))) {
    return result;
  }
  if (!Confirmed(c.messages.Show(msg::kAskStrike, MessageStyle::kConfirmCancelDefault)))
    return result;

  std::vector<std::uint32_t> struck;
  for (int i = first; i < c.ledger.Count(); ++i) {
    if (!c.ledger.At(i).struck) struck.push_back(c.ledger.At(i).id);
  }
  bool allStruck = true;
  for (int i = 0; i < first && allStruck; ++i) allStruck = c.ledger.At(i).struck;
  std::vector<JournalChange> changes;
  std::vector<std::uint32_t> ids;  // every trip of the file, when all of them go
  if (allStruck) {
    // Everything is struck: the logbook starts afresh, every trip record is removed.
    CFahrt trip(c.file);
    while (trip.ReadNext()) {
      // Trips of a closed year stay: the seal covers them, struck or not.
      if (c.seals.ClosedYearOf(trip.startDate)) continue;
      ids.push_back(trip.Id());
      AddChanges(changes, &trip, nullptr);
    }
  } else {
    for (std::uint32_t id : struck) AddTripField(changes, id, JournalField::kTripStruck, 0, 1);
  }
  const std::uint32_t failedBefore = c.file.FailedWrites();
  ChangeJournal::Pending pending =
      ChangeJournal(c.file, AuthorOf(c.clock))
          .Begin(allStruck ? "trip-strike-all" : "trip-strike", std::move(changes));
  if (!pending) return result;
  for (int i = first; i < c.ledger.Count(); ++i) c.ledger.SetStruck(i, true);
  result.changed = true;
  if (!allStruck) {
    RewriteRecords<CFahrt>(c.file, struck, [](CFahrt& trip) {
      trip.struck = true;
      return true;
    });
  } else {
    c.messages.Show(msg::kAllStruck, MessageStyle::kInformation);
    RecordFileHold hold(c.file);
    RewriteRecords<CFahrt>(c.file, ids, [](CFahrt& doomed) {
      doomed.SetUsed(false);
      return true;
    });
    for (int i = c.ledger.Count() - 1; i >= 0; --i) {
      if (c.seals.ClosedYearOf(c.ledger.At(i).startDate)) continue;
      result.removed.push_back(c.ledger.At(i).id);
      c.ledger.RemoveAt(i);
    }
  }
  Settle(pending, failedBefore, result);
  c.ledger.Renumber();
  StoreCurrentOdometer();
  result.reloadList = true;
  Finish(result);
  return result;
}

TripCommandResult TripCommands::DeleteFree(const std::vector<std::uint32_t>& rows,
                                           const std::vector<std::uint32_t>& selected) {
  TripCommandResult result;
  if (!ConsistencyCheck()) return result;
  if (!Confirmed(c.messages.Show(msg::kAskDeleteFree, MessageStyle::kConfirmCancelDefault)))
    return result;

  std::set<std::uint32_t> chosen(selected.begin(), selected.end());
  int lowest = -1;  // the bottom-most selected row
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (chosen.count(rows[static_cast<std::size_t>(r)])) lowest = r;
  }
  if (lowest >= 0 && lowest + 1 < static_cast<int>(rows.size())) {
    result.selectId = rows[static_cast<std::size_t>(lowest + 1)];
  } else {
    for (int r = lowest - 1; r >= 0; --r) {
      if (!chosen.count(rows[static_cast<std::size_t>(r)])) {
        result.selectId = rows[static_cast<std::size_t>(r)];
        break;
      }
    }
  }

  RecordFileHold hold(c.file);
  std::vector<JournalChange> changes;
  std::vector<std::uint32_t> doomed;
  for (std::uint32_t id : chosen) {
    if (c.ledger.IndexOfId(id) < 0) continue;
    CFahrt trip(c.file);
    if (trip.ReadById(id)) AddChanges(changes, &trip, nullptr);
    doomed.push_back(id);
  }
  if (doomed.empty()) return result;
  for (std::uint32_t id : doomed) c.ledger.RemoveAt(c.ledger.IndexOfId(id));
  CFahrt none(c.file);
  AddFollowUps(changes, none, true);
  const std::uint32_t failedBefore = c.file.FailedWrites();
  ChangeJournal::Pending pending =
      ChangeJournal(c.file, AuthorOf(c.clock)).Begin("trip-delete", std::move(changes));
  if (!pending) {
    c.ledger.Load(c.file);
    result.reloadList = true;
    return result;
  }
  result.removed = doomed;
  RewriteRecords<CFahrt>(c.file, result.removed, [](CFahrt& trip) {
    trip.SetUsed(false);
    return true;
  });
  result.changed = true;
  if (c.ledger.RepairOdometerChain(c.file, &m_chainPlan)) result.reloadList = true;
  Settle(pending, failedBefore, result);
  c.ledger.Renumber();
  StoreCurrentOdometer();
  Finish(result);
  return result;
}

TripCommandResult TripCommands::DoInsertTrip(std::uint32_t selectedId) {
  TripCommandResult result;
  if (TaxOfficeMode()) {
    c.messages.Show(msg::kNoInsertInTaxMode, MessageStyle::kInformation);
    return result;
  }
  if (!ConsistencyCheck()) return result;
  int at = c.ledger.IndexOfId(selectedId);
  if (at < 0) return result;

  TripEntryRequest request(c.file);
  CFahrt& trip = request.trip;
  const TripEntry& selected = c.ledger.At(at);
  if (at > 0) {
    const TripEntry& previous = c.ledger.LastActiveBefore(selectedId);
    if (previous.id == 0) return result;
    trip.startDate = previous.startDate;
    trip.startStreet = previous.destination.street;
    trip.startPlace = previous.destination.city;
    trip.startOdometer = previous.EndOdometer();
    trip.driverId = previous.driverId;
    request.previousTripId = previous.id;
  } else {
    trip.startDate = selected.startDate;
    trip.startStreet = selected.start.street;
    trip.startPlace = selected.start.city;
    trip.startOdometer = selected.startOdometer;
    trip.driverId = selected.driverId;
  }
  request.nextTripId = selectedId;
  if (!c.dialogs.EnterTrip(request)) return result;
  if (RefuseClosed(trip.startDate)) return result;

  trip.entryDate = c.clock.Today();
  trip.struck = false;
  const std::uint32_t failedBefore = c.file.FailedWrites();
  RecordFileHold hold(c.file);
  trip.SetId(c.file.ReserveId());
  if (trip.Id() == 0) return result;
  c.ledger.InsertBefore(selectedId, trip);
  std::vector<JournalChange> changes;
  AddChanges(changes, nullptr, &trip);
  AddFollowUps(changes, trip, true);
  ChangeJournal journal(c.file, AuthorOf(c.clock));
  ChangeJournal::Pending pending = journal.Begin("trip-insert", std::move(changes));
  if (!pending || !trip.Append(false)) {
    if (pending) journal.Close(pending, JournalState::kUndone);
    c.ledger.Load(c.file);
    result.reloadList = true;
    return result;
  }
  if (!IsPrivateTripWithoutDetails(trip)) c.standardTrips.LearnTrip(trip);
  result.changed = true;
  result.added.push_back(trip.Id());
  result.selectId = trip.Id();
  c.ledger.RepairOdometerChain(c.file, &m_chainPlan);
  c.ledger.Renumber();
  Propagate(trip);
  Settle(pending, failedBefore, result);
  StoreCurrentOdometer();
  result.reloadList = true;
  Finish(result);
  return result;
}

}  // namespace odolux

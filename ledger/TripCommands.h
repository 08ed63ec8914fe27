#pragma once
// The commands that change trips, with the rules of the two logbook modes: in the tax-office
// mode nothing is deleted or changed in place (trips are struck and corrected copies added),
// in the free mode trips are edited, deleted and inserted. Every command first checks that no
// other program changed the logbook, and ends with the file synced once.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/Messages.h"
#include "data/ChangeJournal.h"
#include "ledger/TripDialogs.h"
#include "ledger/TripLedger.h"

namespace odolux {

class CDriverList;
class Clock;
class COptionTable;
class YearSealList;

struct TripCommandResult {
  bool changed = false;                // something was stored
  bool reloadList = false;             // the list must be rebuilt from the ledger
  std::uint32_t selectId = 0;          // the trip to select afterwards
  std::vector<std::uint32_t> added;    // trips stored by the command, in order
  std::vector<std::uint32_t> removed;  // trips whose rows disappear
  bool passed = true;                  // the consistency check let the command go on
};

// True when a value that counts for the tax office differs (symbol and return flag do not).
bool TripChanged(const CFahrt& before, const CFahrt& after);

class TripCommands {
 public:
  struct Context {
    CVarBase& file;
    COptionTable& options;
    TripLedger& ledger;
    CDriverList& drivers;
    StandardTripHooks& standardTrips;
    TripDialogs& dialogs;
    MessageContext messages;
    const Clock& clock;
    std::function<bool()> reload;  // reopens the logbook from its file
    const YearSealList& seals;     // no trip of a closed year is added, changed or struck

    // The same logbook with other dialogs (the entry of a prepared or imported trip).
    Context WithDialogs(TripDialogs& other) const {
      return Context{file,  options,  ledger, drivers, standardTrips,
                     other, messages, clock,  reload,  seals};
    }
  };

  explicit TripCommands(Context context) : c(std::move(context)) {}

  // Passes when the file's current-odometer option agrees with the ledger, or after the user
  // agreed to reload the logbook. A reload makes the command's result ask for a new list.
  bool ConsistencyCheck();
  // The same as a command of its own (before a trip is shown): `passed` and, after a reload,
  // `reloadList`.
  TripCommandResult CheckConsistency();
  // Enters trips one after another until the user cancels the entry dialog.
  TripCommandResult NewTrips();
  // The same for many trips the dialogs hand over without a person (an import): the file is
  // synced and destination symbols are passed on once at the end instead of after every trip.
  TripCommandResult NewTripsInBatch();
  TripCommandResult EditTrip(std::uint32_t id);
  // Delete in the free mode, strike in the tax-office mode. `rows` are the trip ids of the
  // list's rows in their order, `selected` the selected ones.
  TripCommandResult DeleteTrips(const std::vector<std::uint32_t>& rows,
                                const std::vector<std::uint32_t>& selected);
  TripCommandResult InsertTrip(std::uint32_t selectedId);

  bool TaxOfficeMode() const;

 private:
  TripCommandResult DoNewTrips();
  TripCommandResult DoEditTrip(std::uint32_t id);
  TripCommandResult DoDeleteTrips(const std::vector<std::uint32_t>& rows,
                                  const std::vector<std::uint32_t>& selected);
  TripCommandResult DoInsertTrip(std::uint32_t selectedId);
  // Runs a command; when it reloaded the logbook, the list must be rebuilt whatever the end.
  template <class Command>
  TripCommandResult Run(Command command) {
    m_reloaded = false;
    TripCommandResult result = command();
    if (m_reloaded) result.reloadList = true;
    return result;
  }
  TripCommandResult StrikeTrips(const std::vector<std::uint32_t>& selected);
  TripCommandResult DeleteFree(const std::vector<std::uint32_t>& rows,
                               const std::vector<std::uint32_t>& selected);
  void StoreCurrentOdometer();
  // The file's current odometer no longer agrees with the ledger: another program copy has
  // stored trips since the logbook was last read.
  bool ChangedElsewhere() const;
  bool Propagate(const CFahrt& trip);
  void Finish(TripCommandResult& result);
  // True (after telling the user which year) when the date lies in a closed year.
  bool RefuseClosed(const Date& date);
  // The journal changes of the symbol propagation and the odometer chain repair that follow a
  // stored trip, planned from the ledger before they are written.
  // The plans are kept for the writes (m_symbolPlan, m_chainPlan).
  void AddFollowUps(std::vector<JournalChange>& changes, const CFahrt& trip, bool chain);
  // Ends a journalled command: closes its entry when every write went through; otherwise the
  // entry is finished at once when possible and the ledger follows the file again.
  void Settle(const ChangeJournal::Pending& pending, std::uint32_t failedBefore,
              TripCommandResult& result);

  Context c;
  bool m_reloaded = false;
  // What the journal entry of the running command says the follow-ups write.
  std::vector<TripLedger::Repair> m_symbolPlan;
  std::vector<TripLedger::Repair> m_chainPlan;
  bool m_batch = false;
};

}  // namespace odolux

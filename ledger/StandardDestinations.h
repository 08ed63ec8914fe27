#pragma once
// The commands of the standard destinations dialog: new, edit, move to the deleted
// destinations, restore, delete for good, the purpose option and the import from another
// logbook. Each command writes at once and syncs the logbook file once when it changed it.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/Messages.h"
#include "ledger/Place.h"

namespace odolux {

class COptionTable;
class CStandardFahrtList;
class StandardTripDialogs;
struct RecordFiles;

// What the dialog must redraw after a command.
struct StandardDestinationsChange {
  bool rebuild = false;                    // refill the list (other rows changed too)
  std::uint32_t select = 0;                // a new row to add and select
  std::vector<std::uint32_t> redraw;       // rows whose content changed
  std::vector<std::uint32_t> removedRows;  // rows that leave the current tab
};

class StandardDestinations {
 public:
  // Gives every trip to the destination the symbol; true when any changed (the trip ledger).
  using TripSymbolPropagation = std::function<bool(const Place& destination, int symbol)>;

  StandardDestinations(RecordFiles& files, CStandardFahrtList& list, COptionTable& options,
                       const MessageContext& messages, StandardTripDialogs& dialogs,
                       TripSymbolPropagation propagateToTrips = {})
      : m_files(files),
        m_list(list),
        m_options(options),
        m_messages(messages),
        m_dialogs(dialogs),
        m_propagateToTrips(std::move(propagateToTrips)) {}

  StandardDestinationsChange New();
  StandardDestinationsChange Edit(std::uint32_t id);
  // Asks first; the selected standard trips get the deleted flag.
  StandardDestinationsChange MoveToDeleted(const std::vector<std::uint32_t>& selection);
  // Asks first; the selected deleted standard trips are offered again.
  StandardDestinationsChange Restore(const std::vector<std::uint32_t>& selection);
  // Asks first; the selected standard trips are deleted from the file.
  StandardDestinationsChange DeleteFinally(const std::vector<std::uint32_t>& selection);
  // Option 30 "Fahrtzweck unabhängig vom Zielort vorschlagen", stored at once.
  void SetPurposeIndependent(bool on);
  bool PurposeIndependent() const;
  // Replaces the standard trips by those of another logbook (refused for the open logbook and
  // one without standard trips, asked before replacing; the password prompt for a protected
  // file).
  StandardDestinationsChange Import();

 private:
  StandardDestinationsChange SetRemoved(const std::vector<std::uint32_t>& selection, bool removed);
  bool Propagate(const Place& destination, int symbol);
  bool PasswordAccepted(const std::string& path);

  RecordFiles& m_files;
  CStandardFahrtList& m_list;
  COptionTable& m_options;
  MessageContext m_messages;
  StandardTripDialogs& m_dialogs;
  TripSymbolPropagation m_propagateToTrips;
};

}  // namespace odolux

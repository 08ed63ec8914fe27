#pragma once
// The drivers of the open logbook, in file order, and the operations of the drivers dialog.
// A logbook always keeps at least one driver.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CFahrer.h"
#include "data/RecordList.h"

namespace odolux {

class COptionTable;
struct MessageContext;

// What the drivers dialog asks the user.
class DriverDialogs {
 public:
  virtual ~DriverDialogs() = default;
  // The edit dialog on the driver's name and symbol; true on OK.
  virtual bool EditDriver(CFahrer& driver) = 0;
};

struct DriverItem : RecordItem<DriverFields> {};

class CDriverList : public RecordList<CDriverList, CFahrer, DriverItem> {
 public:
  int Add(const CFahrer& driver);
  // Replaces the entry with the driver's id, or adds the driver when it is not listed.
  int Put(const CFahrer& driver);
  int IndexOfId(std::uint32_t id) const { return IndexOf(id); }
  std::string NameAt(int index) const;
  std::string NameOfId(std::uint32_t id) const { return NameAt(IndexOfId(id)); }
  int SymbolAt(int index) const;
  std::uint32_t IdAt(int index) const;

  // Dialog operations; each returns the id to select afterwards (0: none / nothing done).
  std::uint32_t NewDriver(CVarBase& file, DriverDialogs& dialogs);
  std::uint32_t EditDriver(CVarBase& file, DriverDialogs& dialogs, std::uint32_t id);
  // Asks, deletes the drivers and rebuilds the list; a logbook left without drivers gets one
  // named after the owner. False when the user cancelled.
  bool DeleteDrivers(CVarBase& file, const COptionTable& options, const MessageContext& messages,
                     const std::vector<std::uint32_t>& ids);
};

}  // namespace odolux

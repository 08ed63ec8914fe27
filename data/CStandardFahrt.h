#pragma once
// A standard destination (learned standard trip).
#include <string>

#include "data/CVarData.h"
#include "data/RecordFiles.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a standard destination, with the values of a new one.
struct StandardTripFields {
  std::string startStreet;
  std::string startPlace;
  std::string destinationStreet;
  std::string destinationPlace;
  std::string route;
  std::string purpose;
  std::string note;
  int distance = 0;
  int destinationSymbol = -1;
  bool removed = false;     // kept in the file and restorable
  bool homeToWork = false;  // "Wohnung/Arbeitsplatz"

  bool operator==(const StandardTripFields&) const = default;
};

class CStandardFahrt : public CVarData, public StandardTripFields {
 public:
  explicit CStandardFahrt(CVarBase& file) : CVarData(RecordType::kStandardTrip, file) {}

  void Reset() override { Fields() = StandardTripFields{}; }
  void Serialize(RecordStream& stream) override;

  StandardTripFields& Fields() { return *this; }
  const StandardTripFields& Fields() const { return *this; }
};

// A standard destination of another logbook, read through the import file.
class CExternStandardFahrt : public CStandardFahrt {
 public:
  explicit CExternStandardFahrt(RecordFiles& files) : CStandardFahrt(files.DestinationImportFile) {}
};

}  // namespace odolux

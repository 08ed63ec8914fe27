#pragma once
// A reminder ("Termin"), a record type of our own: what is due (HU/AU, service, tyres, …), by
// which date and/or odometer reading, how it repeats, and what "Erledigt" recorded. A reminder
// that is done stays in the file as its history; a repeating one gets a new record for the next
// time. A reader that does not know this type skips it.
#include <cstdint>
#include <string>

#include "common/DateTime.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// What a reminder is about; stored as its number, a number beyond the list reads as kOwnText.
enum class ReminderKind : int {
  kInspection = 0,  // HU/AU
  kService = 1,
  kTyres = 2,
  kInsurance = 3,
  kVehicleTax = 4,
  kLeasingEnd = 5,
  kOwnText = 6,
};
inline constexpr int kReminderKindCount = 7;

// The stored values of a reminder, with the values of a new one.
struct ReminderFields {
  int kind = static_cast<int>(ReminderKind::kInspection);
  std::string text;     // the user's own title (kind kOwnText; may name any kind more closely)
  Date dueDate;         // no date: not due by date
  int dueOdometer = 0;  // tenths of a km; 0: not due by odometer
  int everyMonths = 0;  // repeats this many months after it was done; 0: not by date
  int everyKm = 0;      // tenths of a km after the reading when done; 0: not by odometer
  std::string note;
  bool done = false;  // "Erledigt": doneDate and doneOdometer say when
  Date doneDate;
  int doneOdometer = 0;         // tenths of a km
  std::uint32_t receiptId = 0;  // the repeating receipt it was taken from; 0 = none

  bool operator==(const ReminderFields&) const = default;
};

class CTermin : public CVarData, public ReminderFields {
 public:
  explicit CTermin(CVarBase& file) : CVarData(RecordType::kReminder, file) {}

  void Reset() override { Fields() = ReminderFields{}; }
  void Serialize(RecordStream& stream) override;

  ReminderFields& Fields() { return *this; }
  const ReminderFields& Fields() const { return *this; }
};

}  // namespace odolux

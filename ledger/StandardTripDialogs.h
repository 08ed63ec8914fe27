#pragma once
// What the standard destinations dialog asks the user, as an interface the user interface
// implements and tests script.
#include <optional>
#include <string>

#include "data/Password.h"

namespace odolux {

class CStandardFahrt;

class StandardTripDialogs : public virtual PasswordDialog {
 public:
  virtual ~StandardTripDialogs() = default;
  // The standard trip dialog on this standard trip (a new one is empty); its OK runs
  // ConfirmStandardTripOk. True on OK with the fields changed in place.
  virtual bool EditStandardTrip(CStandardFahrt& trip) = 0;
  // The file chooser for a logbook to take standard trips from; nothing on cancel.
  virtual std::optional<std::string> ChooseLogbookFile() = 0;
};

}  // namespace odolux

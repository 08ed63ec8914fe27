#pragma once
// The read-only view of one trip (template 211): date, start, distance, destination and purpose
// blocks and the trip's cost entries. "Bearbeiten" closes it and asks for the edit.
#include <cstdint>

#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class FahrtShowDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 211;
  enum ControlId : int {
    kDateBlock = 1039,
    kStartBlock = 1040,
    kDestinationBlock = 1042,
    kPurposeBlock = 1047,
    kDistanceBlock = 1048,
    kCostEntries = 1023,
    kEdit = 3,
  };
  // The dialog's result when "Bearbeiten" closed it.
  static constexpr int kEditRequested = 3;

  FahrtShowDlg(ApplicationContext& ctx, std::uint32_t tripId, QWidget* parent = nullptr);
  bool Valid() const { return m_valid; }

 private:
  bool m_valid = false;
};

}  // namespace odolux::ui

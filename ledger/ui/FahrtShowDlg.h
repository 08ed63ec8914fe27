#pragma once
// The read-only view of one trip (template 211): date, start, distance, destination and purpose
// blocks and the trip's cost entries. "Bearbeiten" closes it and asks for the edit.
#include <cstdint>
#include <functional>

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
    kChanges = 1301,  // the trip's changes from the change journal
    kAdd = 3,
    kEdit = 1,
  };
  // The dialog's result when "Bearbeiten" closed it.
  static constexpr int kEditRequested = 3;

  // `addCostEntry` adds a cost entry to the trip (true when one was stored); unset: the dialog
  // offers no "Hinzufügen".
  FahrtShowDlg(ApplicationContext& ctx, std::uint32_t tripId,
               std::function<bool()> addCostEntry = {}, QWidget* parent = nullptr);
  bool Valid() const { return m_valid; }
  // Whether cost entries were added while the dialog was open.
  bool CostEntriesAdded() const { return m_added; }

 private:
  void ShowCostEntries();
  void ShowChanges();

  ApplicationContext& m_ctx;
  std::uint32_t m_tripId;
  bool m_valid = false;
  bool m_added = false;
  class CHtmlTextCtrl* m_none = nullptr;
  class CMultiListCtrl* m_costs = nullptr;
  class CHtmlTextCtrl* m_noChanges = nullptr;
  class CMultiListCtrl* m_changes = nullptr;
};

}  // namespace odolux::ui

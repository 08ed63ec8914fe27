#pragma once
// "Kostengruppen": the cost groups of the open logbook with their symbols; new, edit and delete
// (standard groups are kept).
#include <cstdint>
#include <functional>
#include <vector>

#include "costs/GroupCommands.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CListBase;

class CGruppenDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 163;
  enum ControlId : int { kList = 1023, kNew = 1083, kEdit = 1084, kDelete = 1085 };
  enum Command : int { kNewCommand = 32848, kEditCommand = 32849, kDeleteCommand = 32850 };

  // Groups are edited through `dialogs` (the group edit dialog, or a script in tests).
  CGruppenDlg(ApplicationContext& ctx, CostGroupDialogs& dialogs, QWidget* parent = nullptr);

  CListBase* List() const { return m_list; }
  void OnNew();
  void OnEdit();
  void OnDelete();

 private:
  void Rebuild(std::uint32_t selectId = 0);
  void UpdateButtons();
  std::vector<std::uint32_t> Selected() const;
  CostGroupCommands Commands();

  ApplicationContext& m_ctx;
  CostGroupDialogs& m_dialogs;
  CListBase* m_list = nullptr;
};

// The options entry "Kostengruppen": the group dialog on the open logbook.
void RunCostGroupsDialog(QWidget* parent, ApplicationContext& ctx);

}  // namespace odolux::ui

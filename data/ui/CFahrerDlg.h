#pragma once
// "Fahrer": the drivers of the open logbook (template 157) with new, edit and delete.
#include <cstdint>

#include "common/Messages.h"
#include "data/DriverList.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class ApplicationContext;
class COptionTable;
class CVarBase;
}  // namespace odolux

namespace odolux::ui {

class CListBase;

class CFahrerDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 157;
  enum ControlId : int { kList = 1082, kNew = 1083, kEdit = 1084, kDelete = 1085 };

  // Works on the driver list of the logbook in `file`; a driver is edited through `editor`.
  CFahrerDlg(CDriverList& drivers, CVarBase& file, const COptionTable& options,
             MessageContext messages, DriverDialogs& editor, QWidget* parent = nullptr);

  CListBase* List() const { return list_; }

  void OnNew();
  void OnEdit();
  void OnDelete();

 private:
  // Rows from the driver list; selects the row of `selectId` when given.
  void Rebuild(std::uint32_t selectId = 0);
  void UpdateButtons();

  CDriverList& drivers_;
  CVarBase& file_;
  const COptionTable& options_;
  MessageContext messages_;
  DriverDialogs& editor_;
  CListBase* list_ = nullptr;
};

// Command "Fahrer bearbeiten": the drivers dialog on the open logbook.
void RunDriversDialog(QWidget* parent, ApplicationContext& ctx);

}  // namespace odolux::ui

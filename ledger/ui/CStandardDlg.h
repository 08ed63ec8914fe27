#pragma once
// The standard destinations dialog (template 165, "Standardziele"): the learned destinations and
// the deleted ones on two tabs, with new, edit, delete, restore, the import from another logbook
// and the purpose option. Every command runs the standard destination commands.
#include <cstdint>
#include <vector>

#include "ledger/StandardDestinations.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QPushButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CMultiListCtrl;
class CMyTabCtrl;

class CStandardDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 165;
  enum ControlId : int {
    kTabs = 1032,
    kList = 1023,
    kNew = 1083,
    kEdit = 1084,
    kDelete = 1085,
    kRestore = 1086,
    kImport = 1063,
    kPurposeIndependent = 1165,
  };

  explicit CStandardDlg(ApplicationContext& ctx, QWidget* parent = nullptr);

  CMultiListCtrl* List() const { return m_list; }
  // 0 the known destinations, 1 the deleted ones.
  void ShowTab(int tab);
  int Tab() const { return m_tab; }
  // The buttons' commands, on the selected rows.
  void New();
  void EditSelected();
  void DeleteSelected();
  void RestoreSelected();
  void Import();

 private:
  void Rebuild(std::uint32_t select = 0);
  void Apply(const StandardDestinationsChange& change);
  void UpdateButtons();
  std::vector<std::uint32_t> SelectedIds() const;

  ApplicationContext& m_ctx;
  StandardDestinations m_commands;
  int m_tab = 0;
  CMyTabCtrl* m_tabs;
  CMultiListCtrl* m_list;
  QPushButton* m_new;
  QPushButton* m_edit;
  QPushButton* m_delete;
  QPushButton* m_restore;
  QPushButton* m_import;
  QCheckBox* m_purpose;
};

// Opens the dialog on the open logbook (command 32852 of the options view).
void RunStandardDestinationsDialog(QWidget* parent, ApplicationContext& ctx);

}  // namespace odolux::ui

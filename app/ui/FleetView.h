#pragma once
// The fleet overview ("Fuhrpark"): every logbook of a folder in one table. A click on the
// folder link chooses another folder, the check box takes the subfolders in; the table sorts by
// any column (each row keeps its logbook), a double click or Return opens that logbook, and the
// print command lays the table out into the print documents.
#include <functional>
#include <string>
#include <vector>

#include "app/FleetOverview.h"
#include "app/ui/Views.h"

class QCheckBox;

namespace odolux::ui {

class CHtmlTextCtrl;
class CNewListCtrl5;

class FleetView : public MainView {
  Q_OBJECT
 public:
  enum ControlId : int { kHeading = 1001, kFolderLink = 1002, kList = 1004, kStatus = 1005 };

  FleetView(ApplicationContext& ctx, QWidget* parent);

  bool HandleCommand(int commandId) override;

  // Chooses the folder (the current one given); "" keeps it. Empty: the folder dialog.
  std::function<std::string(const std::string&)> chooseFolder;

  CNewListCtrl5* List() const { return m_list; }
  QCheckBox* Recursive() const { return m_recursive; }
  const std::string& Folder() const { return m_folder; }
  const FleetOverview& Overview() const { return m_overview; }
  // The logbook of a row as the list shows it now.
  std::string PathOfRow(int row) const;

 private:
  void Reload();
  void ChooseFolder();
  void OpenRow(int row);
  void Print();

  ApplicationContext& m_ctx;
  std::string m_folder;
  FleetOverview m_overview;
  CHtmlTextCtrl* m_folderLink = nullptr;
  QCheckBox* m_recursive = nullptr;
  CNewListCtrl5* m_list = nullptr;
  CHtmlTextCtrl* m_status = nullptr;
};

}  // namespace odolux::ui

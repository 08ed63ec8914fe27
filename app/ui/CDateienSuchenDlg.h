#pragma once
// The search of the local drives for logbook files: choose a drive (or all), start and stop,
// see the folder being searched and the files found; "Datei öffnen" returns the chosen file.
#include <QDialog>
#include <QTimer>
#include <vector>

#include "app/FileSearch.h"
#include "app/FileSearchDrives.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CListBase;

class CDateienSuchenDlg : public QDialog {
  Q_OBJECT
 public:
  CDateienSuchenDlg(ApplicationContext& ctx, FileSearch& search, QWidget* parent,
                    std::vector<SearchDrive> drives = ListSearchDrives());
  ~CDateienSuchenDlg() override;

  std::string ChosenPath() const { return m_chosen; }
  void StartSearch();
  void StopSearch();
  // One poll of the running search (the timer calls it every 100 ms).
  void PollOnce();
  int RowCount() const;
  CListBase* List() const { return m_list; }
  // "Datei öffnen": the path of the first selected row; with none selected the dialog ends as
  // cancelled.
  void OpenSelected();

 protected:
  void done(int result) override;

 private:
  void AddRow(const FoundFile& file);
  void UpdateButtons();

  ApplicationContext& m_ctx;
  FileSearch& m_search;
  std::vector<SearchDrive> m_drives;
  std::vector<FoundFile> m_rows;
  std::string m_chosen;
  QTimer m_timer;
  QComboBox* m_where = nullptr;
  QLabel* m_folder = nullptr;
  CListBase* m_list = nullptr;
  QPushButton* m_start = nullptr;
  QPushButton* m_stop = nullptr;
  QPushButton* m_open = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace odolux::ui

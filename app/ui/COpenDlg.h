#pragma once
// The open dialog: the recent logbooks with their state, links to choose another file or to
// search the drives; the result is the path to open.
#include <QDialog>
#include <functional>
#include <string>

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CListBase;

// The two cells of a recent file's row: "<blue>name\n<gray>path" and "date\n<gray>(size KB)",
// or grey with "-" for a missing file.
struct RecentFileRow {
  QString first;
  QString second;
  bool exists;
};
RecentFileRow MakeRecentFileRow(const std::string& path, ApplicationContext& ctx);

class COpenDlg : public QDialog {
  Q_OBJECT
 public:
  COpenDlg(ApplicationContext& ctx, QWidget* parent = nullptr);
  std::string ChosenPath() const { return m_chosen; }
  int RowCount() const;
  CListBase* List() const { return m_list; }
  // The recent-file entry shown in a row (whatever the sort order), or "".
  std::string PathOfRow(int row) const;
  // Removes the selected entries from the recent-file list (its context menu).
  void RemoveSelected();

  std::function<std::string(QWidget*)> chooseFile;   // "Andere Fahrtenbuchdatei auswählen..."
  std::function<std::string(QWidget*)> searchFiles;  // "Festplatten durchsuchen..."

 private:
  void Fill();
  void Confirm(const std::string& path);
  // "Sicherung wiederherstellen...": a generation of the open logbook is copied beside it under
  // a new name, which is then opened.
  void RestoreBackup();

  ApplicationContext& m_ctx;
  CListBase* m_list = nullptr;
  std::string m_chosen;
};

// The open command: the file chooser directly when the recent list is empty, else the dialog;
// a chosen file that is missing or cannot be written gives the cannot-open message. The path to
// open, or "".
std::string ChooseLogbookToOpen(QWidget* parent, ApplicationContext& ctx,
                                const std::function<std::string(QWidget*)>& chooseFile,
                                const std::function<std::string(QWidget*)>& searchFiles);

}  // namespace odolux::ui

/*
 * Provides the dialog for opening a logbook from the recent-file list, which shows each entry's
 * modification date and size, and the function that decides whether to show that dialog at all.
 * Each row stores its index in the recent-file list, so PathOfRow maps a row back to its path even
 * after the rows are sorted. OK, row activation, the context menu, the two chooser links and the
 * backup restore all end in Confirm, which records the path and accepts. ChooseLogbookToOpen skips
 * the dialog when the list is empty and rejects any path that does not exist or cannot be written.
 */
#include "app/ui/COpenDlg.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/BackupGenerations.h"
#include "app/DocumentMessages.h"
#include "app/Paths.h"
#include "app/ShellMessages.h"
#include "app/ui/DialogFrame.h"
#include "common/DateFormat.h"
#include "common/Messages.h"
#include "common/PathText.h"
#include "common/TextFormat.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/LiteralText.h"

namespace odolux::ui {
namespace {
constexpr int kLogbookImage = 34;
}  // namespace

RecentFileRow MakeRecentFileRow(const std::string& path, ApplicationContext& ctx) {
  QFileInfo info(QString::fromStdString(path));
  // Names and paths are escaped as literal text because the cells are read as markup; each cell's
  // first line is the name and the second, in grey, is the full path.
  QString name = LiteralMarkupText(FileNamePart(path));
  QString full = LiteralMarkupText(path);
  // A missing file gets grey text, a "-" date cell and exists false, which makes Fill show it
  // without the logbook image.
  if (!info.exists()) return {"<gray>" + name + "\n<gray>" + full, "-", false};
  QDate d = info.lastModified().date();
  std::string date = ctx.shell.localization.Date(Date{d.day(), d.month(), d.year()});
  // 1 byte gives 1 KB, 1024 gives 1, 1025 gives 2, and an empty file gives 0.
  qint64 kb = (info.size() + 1023) / 1024;  // rounded up
  return {"<blue>" + name + "\n<gray>" + full,
          QString::fromStdString(date) + "\n<gray>(" + QString::number(kb) + " " +
              QString::fromStdString(ctx.shell.localization.Text(msg::kTextKb)) + ")",
          true};
}

COpenDlg::COpenDlg(ApplicationContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
  setWindowTitle(Tr("Fahrtenbuch öffnen"));
  resize(760, 460);
  DialogFrame frame = MakeDialogFrame(this);
  auto* layout = new QVBoxLayout(frame.panel);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* heading = new CHtmlTextCtrl(this);
  heading->SetText("<h1><blue>" + Tr("Fahrtenbuch öffnen"));
  layout->addWidget(heading);
  auto* help = new CHtmlTextCtrl(this);
  help->SetText("<gray>" + QString::fromStdString(ctx.shell.localization.Text(msg::kTextOpenHelp)));
  layout->addWidget(help);
  auto* list = new CMultiListCtrl(this, 1023, 2);
  list->SetColumns({{Tr("Fahrtenbuch"), 480, Qt::AlignLeft}, {Tr("Geändert"), 180, Qt::AlignLeft}});
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list = list;
  layout->addWidget(list, 1);
  auto* other = new CHtmlTextCtrl(this, 1009);
  other->SetText("<link>" + Tr("Andere Fahrtenbuchdatei auswählen...") + "</link>");
  auto* search = new CHtmlTextCtrl(this, 1020);
  search->SetText("<link>" + Tr("Festplatten durchsuchen...") + "</link>");
  layout->addWidget(other);
  layout->addWidget(search);
  auto* restore = new CHtmlTextCtrl(this);
  restore->SetText("<link>" +
                   QString::fromStdString(ctx.shell.localization.Text(msg::kRestoreBackupLink)) +
                   "</link>");
  // Restoring needs the open logbook's path, so the link is shown only while a document is open.
  restore->setVisible(ctx.document.IsOpen());
  layout->addWidget(restore);

  QPushButton* ok = AddDialogButton(frame, Tr("OK"), true);
  QPushButton* cancel = AddDialogButton(frame, Tr("Abbrechen"));
  // OK stays disabled until a row is selected, and the selection handler below keeps it in step.
  ok->setEnabled(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] {
    auto rows = m_list->SelectedRows();
    // When several rows are selected, only the first one is opened.
    if (!rows.isEmpty()) Confirm(PathOfRow(rows.first()));
  });
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this, ok] { ok->setEnabled(!m_list->SelectedRows().isEmpty()); });
  connect(m_list, &CListBase::rowActivated, this, [this](int row) { Confirm(PathOfRow(row)); });
  connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    ApplyMenuStyle(&menu);
    QAction* open = menu.addAction(Tr("Datei öffnen"));
    QAction* remove = menu.addAction(Tr("Aus der Liste entfernen"));
    // exec blocks until the menu closes and returns null when it is dismissed, in which case
    // neither branch runs.
    QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
    if (chosen == open) {
      auto rows = m_list->SelectedRows();
      if (!rows.isEmpty()) Confirm(PathOfRow(rows.first()));
    } else if (chosen == remove) {
      RemoveSelected();
    }
  });
  // Without a chooser the link does nothing, and Confirm ignores an empty result.
  connect(other, &CHtmlTextCtrl::command, this, [this](int) {
    if (chooseFile) Confirm(chooseFile(this));
  });
  connect(search, &CHtmlTextCtrl::command, this, [this](int) {
    if (searchFiles) Confirm(searchFiles(this));
  });
  connect(restore, &CHtmlTextCtrl::command, this, [this](int) { RestoreBackup(); });
  Fill();
}

int COpenDlg::RowCount() const {
  return m_list->model()->rowCount();
}

void COpenDlg::Fill() {
  auto& model = static_cast<CMultiListCtrl*>(m_list)->Model();
  // The model is rebuilt from scratch, so after a removal each row's stored index matches the
  // shortened list again.
  model.Clear();
  const auto& entries = m_ctx.shell.recentFiles.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    RecentFileRow row = MakeRecentFileRow(entries[i], m_ctx);
    // The item data is the entry's place in the recent-file list: rows may be sorted.
    model.AddRow({row.first, row.second}, row.exists ? kLogbookImage : -1, static_cast<qint64>(i));
  }
}

std::string COpenDlg::PathOfRow(int row) const {
  const auto& entries = m_ctx.shell.recentFiles.Entries();
  // Both the row and its stored index must be in range; otherwise the result is "", which callers
  // treat as nothing chosen.
  if (row < 0 || row >= m_list->Model().rowCount()) return "";
  qint64 index = m_list->Model().ItemData(row);
  if (index < 0 || index >= static_cast<qint64>(entries.size())) return "";
  return entries[static_cast<std::size_t>(index)];
}

void COpenDlg::RemoveSelected() {
  // The paths are collected before anything is removed, because each removal shifts the indices
  // that PathOfRow reads from the item data.
  std::vector<std::string> doomed;
  for (int row : m_list->SelectedRows()) {
    std::string path = PathOfRow(row);
    if (!path.empty()) doomed.push_back(path);
  }
  for (const std::string& path : doomed) m_ctx.shell.recentFiles.Remove(path, m_ctx.shell.settings);
  Fill();
}

void COpenDlg::RestoreBackup() {
  const std::string logbook = m_ctx.document.Path();
  const auto generations = ListGenerations(m_ctx.shell.paths.BackupFolder(), logbook);
  // With no generations, an information message is shown and the dialog stays open.
  if (generations.empty()) {
    m_ctx.Messages().Show(msg::kNoBackup, MessageStyle::kInformation);
    return;
  }
  QStringList labels;
  for (const BackupGeneration& g : generations) {
    // Each label is the localized "backup of" text filled with the generation's date, in the same
    // order as generations.
    labels << QString::fromStdString(FormatText(m_ctx.shell.localization.Text(msg::kBackupOfDate),
                                                {m_ctx.shell.localization.Date(g.date)}));
  }
  bool ok = false;
  // The file name goes into the title, which is never read as markup.
  QString chosen = QInputDialog::getItem(
      this, QString::fromStdString(FileNamePart(logbook)),
      QString::fromStdString(m_ctx.shell.localization.Text(msg::kRestoreBackupLink)), labels, 0,
      false, &ok);
  if (!ok) return;
  // The list is not editable, so chosen is always one of labels, and its position is also its
  // generation's position.
  const BackupGeneration& generation =
      generations[static_cast<std::size_t>(labels.indexOf(chosen))];
  auto& fs = m_ctx.files.LogbookFile.FileSystem();
  const std::string restored = RestoreGeneration(fs, generation, logbook);
  // An empty result means the restore failed; the error is reported for the logbook's folder and
  // the dialog stays open.
  if (restored.empty()) {
    m_ctx.files.LogbookFile.ReportFileError(FolderPart(logbook));
    return;
  }
  Confirm(restored);
}

void COpenDlg::Confirm(const std::string& path) {
  // Ignoring empty paths keeps the dialog open after a cancelled chooser or a row that maps to
  // nothing.
  if (path.empty()) return;
  m_chosen = path;
  accept();
}

std::string ChooseLogbookToOpen(QWidget* parent, ApplicationContext& ctx,
                                const std::function<std::string(QWidget*)>& chooseFile,
                                const std::function<std::string(QWidget*)>& searchFiles) {
  std::string path;
  // With no recent files the dialog would show an empty list, so the file chooser is opened
  // directly; without a chooser the result is "".
  if (ctx.shell.recentFiles.Empty()) {
    path = chooseFile ? chooseFile(parent) : std::string();
  } else {
    COpenDlg dialog(ctx, parent);
    dialog.chooseFile = chooseFile;
    dialog.searchFiles = searchFiles;
    if (dialog.exec() != QDialog::Accepted) return "";
    path = dialog.ChosenPath();
  }
  if (path.empty()) return "";
  QFileInfo info(QString::fromStdString(path));
  // This check applies to paths from both the dialog and the direct chooser: a missing or
  // read-only file gets a warning naming the path, and "" is returned.
  if (!info.exists() || !info.isWritable()) {
    ctx.Messages().Show(msg::kCannotOpen, MessageStyle::kWarning, {path});
    return "";
  }
  return path;
}

}  // namespace odolux::ui

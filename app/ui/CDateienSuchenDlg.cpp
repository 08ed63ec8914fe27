/*
 * Puts a modal dialog over a shared FileSearch. StartSearch passes the roots for the chosen drive,
 * or for all drives, to the search. A 100 ms timer then calls PollOnce, which shows the folder
 * being searched and appends newly found files as rows. m_rows keeps the found files in arrival
 * order, and each list row carries its index there as item data, so OpenSelected can map a row
 * back to its file even after sorting. Every way of closing the dialog passes through done, which
 * stops the timer and waits for the search to end.
 */
#include "app/ui/CDateienSuchenDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "app/ui/DialogFrame.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

CDateienSuchenDlg::CDateienSuchenDlg(ApplicationContext& ctx, FileSearch& search, QWidget* parent,
                                     std::vector<SearchDrive> drives)
    : QDialog(parent), m_ctx(ctx), m_search(search), m_drives(std::move(drives)) {
  setWindowTitle(Tr("Dateien suchen"));
  resize(820, 520);
  DialogFrame frame = MakeDialogFrame(this);
  auto* layout = new QVBoxLayout(frame.panel);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* heading = new CHtmlTextCtrl(this);
  heading->SetText("<h1><blue>" + Tr("Fahrtenbuchdateien suchen"));
  layout->addWidget(heading);

  auto* whereRow = new QHBoxLayout();
  whereRow->addWidget(new QLabel(Tr("Suchen in:"), this));
  m_where = new QComboBox(this);
  // The all-drives entry comes first, then one entry per drive in m_drives order; StartSearch
  // hands the combo index unchanged to SearchRoots.
  m_where->addItem(QString::fromStdString(ctx.shell.localization.Text(msg::kTextAllDrives)));
  for (const SearchDrive& d : m_drives) m_where->addItem(QString::fromStdString(d.mountPoint));
  whereRow->addWidget(m_where, 1);
  m_start = new CNewButtonCtrl2(Tr("Starten"), this);
  m_stop = new CNewButtonCtrl2(Tr("Stoppen"), this);
  whereRow->addWidget(m_start);
  whereRow->addWidget(m_stop);
  layout->addLayout(whereRow);

  m_folder = new QLabel(this);
  m_folder->setTextFormat(Qt::PlainText);
  layout->addWidget(m_folder);

  auto* list = new CNewListCtrl5(this, 1023);
  list->SetColumns({{Tr("Datei"), 200, Qt::AlignLeft},
                    {Tr("Geändert"), 110, Qt::AlignLeft},
                    {Tr("Größe"), 80, Qt::AlignRight},
                    {Tr("Pfad"), 380, Qt::AlignLeft}});
  m_list = list;
  layout->addWidget(list, 1);

  m_open = AddDialogButton(frame, Tr("Datei öffnen"), true);
  m_cancel = AddDialogButton(frame, Tr("Abbrechen"));
  m_start->setObjectName(QStringLiteral("1026"));
  m_stop->setObjectName(QStringLiteral("1028"));
  m_open->setObjectName(QStringLiteral("1"));
  m_cancel->setObjectName(QStringLiteral("2"));

  connect(m_start, &QPushButton::clicked, this, &CDateienSuchenDlg::StartSearch);
  connect(m_stop, &QPushButton::clicked, this, &CDateienSuchenDlg::StopSearch);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_open, &QPushButton::clicked, this, &CDateienSuchenDlg::OpenSelected);
  // On activation, a row outside the model is ignored; otherwise it is selected first, because
  // OpenSelected reads the selection rather than the row.
  connect(m_list, &CListBase::rowActivated, this, [this](int row) {
    if (row < 0 || row >= m_list->Model().rowCount()) return;
    m_list->SelectRow(row);
    OpenSelected();
  });
  // "Datei öffnen" needs a chosen file.
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CDateienSuchenDlg::UpdateButtons);
  connect(&m_timer, &QTimer::timeout, this, &CDateienSuchenDlg::PollOnce);

  // Results the search already holds appear at once, and polling resumes only if the search is
  // still running, so reopening the dialog during a search continues where it was.
  for (const FoundFile& f : m_search.TakeResultsForDisplay()) AddRow(f);
  if (m_search.IsRunning()) m_timer.start(100);
  UpdateButtons();
}

CDateienSuchenDlg::~CDateienSuchenDlg() {
  m_timer.stop();
}

int CDateienSuchenDlg::RowCount() const {
  return static_cast<int>(m_rows.size());
}

void CDateienSuchenDlg::OpenSelected() {
  auto rows = m_list->SelectedRows();
  qint64 index = rows.isEmpty() ? -1 : m_list->Model().ItemData(rows.first());
  // With no selection the index is -1, and like any index outside m_rows it ends the dialog as
  // rejected with an empty ChosenPath.
  if (index < 0 || index >= static_cast<qint64>(m_rows.size())) {
    m_chosen.clear();
    reject();
    return;
  }
  m_chosen = m_rows[static_cast<std::size_t>(index)].path;
  accept();
}

void CDateienSuchenDlg::AddRow(const FoundFile& file) {
  FoundFileRow row =
      MakeFoundFileRow(file, m_ctx.shell.localization.DateFormat(), m_ctx.shell.localization);
  // The item data is the row's place in the results: the rows may be sorted.
  m_list->AddRow({QString::fromStdString(row.name), QString::fromStdString(row.date),
                  QString::fromStdString(row.size), QString::fromStdString(row.path)},
                 row.image, static_cast<qint64>(m_rows.size()));
  m_rows.push_back(file);
}

void CDateienSuchenDlg::StartSearch() {
  // Old rows go before the new search starts; if Start refuses, the list stays empty and no timer
  // runs.
  m_list->Model().Clear();
  m_rows.clear();
  if (!m_search.Start(SearchRoots(m_drives, m_where->currentIndex()))) return;
  m_timer.start(100);
  UpdateButtons();
}

void CDateienSuchenDlg::StopSearch() {
  m_search.RequestStop();
}

void CDateienSuchenDlg::PollOnce() {
  FileSearchUpdate update = m_search.Poll();
  if (update.folderText) m_folder->setText(QString::fromStdString(*update.folderText));
  for (const FoundFile& f : update.found) AddRow(f);
  // The timer is stopped before UpdateButtons, which counts an active timer as running, so the
  // buttons leave search mode at this point.
  if (update.finished) {
    m_timer.stop();
    m_folder->clear();
    UpdateButtons();
    ShowSearchEnd(m_ctx.Messages(), update);
  }
}

void CDateienSuchenDlg::UpdateButtons() {
  // The active timer counts as running too, so the buttons stay in search mode until the poll that
  // reports the end has run.
  bool running = m_search.IsRunning() || m_timer.isActive();
  m_start->setEnabled(!running);
  m_cancel->setEnabled(!running);
  m_where->setEnabled(!running);
  m_stop->setEnabled(running);
  m_open->setEnabled(!m_list->SelectedRows().isEmpty());
}

void CDateienSuchenDlg::done(int result) {
  // OK, cancel, Escape and the accept/reject calls of OpenSelected all end here: polling stops and
  // the search is stopped and waited for before the dialog closes.
  m_timer.stop();
  m_search.StopAndWait();
  QDialog::done(result);
}

}  // namespace odolux::ui

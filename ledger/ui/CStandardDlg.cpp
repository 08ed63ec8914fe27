/*
 * Builds and runs the modal standard destinations dialog: a two-tab list of learned and deleted
 * destinations, command buttons, an import button, the purpose option and a fixed help panel. Each
 * button, row activation and Delete key calls a method that collects the selected row ids and
 * hands them to the StandardDestinations commands in m_commands. The change those return goes
 * through Apply, which refills the list with Rebuild and keeps a row selected. m_tab decides which
 * tab the rows, buttons and row activation serve, and UpdateButtons keeps visibility and
 * enablement in step with the tab and the selection.
 */
#include "ledger/ui/CStandardDlg.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "ledger/StandardDestinationRows.h"
#include "ledger/TripMessages.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

QString HelpText() {
  return Tr(
      "<b>Gelernte Ziele</b><br>Jede eingetragene Fahrt lehrt ein Standardziel: Start, Ziel, "
      "Route, Zweck und Strecke werden bei der nächsten Fahrt vom selben Standort "
      "angeboten.<br><br>"
      "Gelöschte Ziele werden nicht mehr angeboten; auf der Seite \"Gelöschte Ziele\" lassen sie "
      "sich wiederherstellen oder endgültig löschen.");
}

// Names the button by its control id, so it can be found by that number like the dialog's other
// controls.
QPushButton* Button(QWidget* parent, const QString& text, int id) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::number(id));
  return b;
}

}  // namespace

CStandardDlg::CStandardDlg(ApplicationContext& ctx, QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      m_ctx(ctx),
      m_commands(ctx.files, ctx.document.standardTrips, ctx.options, ctx.Messages(),
                 ctx.interaction, [&ctx](const Place& destination, int symbol) {
                   return ctx.document.ledger.PropagateSymbol(
                       destination, symbol, ctx.files.LogbookFile, nullptr, &ctx.document.seals);
                 }) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Standardziele"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(20, 16, 20, 16);
  outer->setSpacing(16);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);

  m_tabs = new CMyTabCtrl({Tr("Bekannte Ziele"), Tr("Gelöschte Ziele")}, this);
  m_tabs->setObjectName(QString::number(kTabs));
  left->addWidget(m_tabs);
  m_list = new CMultiListCtrl(this, kList, 2);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const TextSource& texts = ctx.shell.localization;
  // Three consecutive text ids from kTextFirstDestinationColumn title the columns, in the cell
  // order AddRow uses in Rebuild: destination, start and a right-aligned distance.
  m_list->SetColumns({{Q(texts.Text(msg::kTextFirstDestinationColumn)), 200},
                      {Q(texts.Text(msg::kTextFirstDestinationColumn + 1)), 170},
                      {Q(texts.Text(msg::kTextFirstDestinationColumn + 2)), 100, Qt::AlignRight}});
  left->addWidget(m_list, 1);

  auto* buttons = new QHBoxLayout;
  m_new = Button(this, Tr("Neu"), kNew);
  m_edit = Button(this, Tr("Bearbeiten"), kEdit);
  m_delete = Button(this, Tr("Löschen"), kDelete);
  m_restore = Button(this, Tr("Wiederherstellen"), kRestore);
  for (QPushButton* b : {m_new, m_edit, m_delete, m_restore}) buttons->addWidget(b);
  buttons->addStretch(1);
  left->addLayout(buttons);
  m_import = Button(this, Tr("Standardfahrten aus Fahrtenbuch übernehmen..."), kImport);
  auto* importRow = new QHBoxLayout;
  importRow->addWidget(m_import);
  importRow->addStretch(1);
  left->addLayout(importRow);
  m_purpose = new QCheckBox(Tr("Fahrtzweck unabhängig vom Zielort vorschlagen"), this);
  m_purpose->setObjectName(QString::number(kPurposeIndependent));
  // The checkbox starts from the stored option; toggled is connected only further down, so this
  // setChecked writes nothing back.
  m_purpose->setChecked(m_commands.PurposeIndependent());
  left->addWidget(m_purpose);
  auto* close = new QPushButton(Tr("Schliessen"), this);
  close->setObjectName("2");
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(close);
  left->addLayout(closeRow);

  auto* help = new CHtmlTextCtrl(this, kHelpPanel);
  help->setObjectName(QString::number(kHelpPanel));
  help->SetBackground(toolkit::Rgb(248, 250, 253));
  help->Style().margin = 10;
  help->SetText(HelpText());
  help->setFixedWidth(200);
  outer->addWidget(help);

  // Tab clicks go through ShowTab, which limits the index to 0 or 1 and refills the list.
  connect(m_tabs, &QAbstractButton::clicked, this, [this] { ShowTab(m_tabs->Selected()); });
  connect(m_new, &QPushButton::clicked, this, &CStandardDlg::New);
  connect(m_edit, &QPushButton::clicked, this, &CStandardDlg::EditSelected);
  connect(m_delete, &QPushButton::clicked, this, &CStandardDlg::DeleteSelected);
  connect(m_restore, &QPushButton::clicked, this, &CStandardDlg::RestoreSelected);
  connect(m_import, &QPushButton::clicked, this, &CStandardDlg::Import);
  connect(m_purpose, &QCheckBox::toggled, this,
          [this](bool on) { m_commands.SetPurposeIndependent(on); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row edits it on the known tab and restores it on the deleted tab.
  connect(m_list, &CListBase::rowActivated, this, [this] {
    if (m_tab == 0)
      EditSelected();
    else
      RestoreSelected();
  });
  // Only the Delete key is handled; on the deleted tab it deletes for good, through
  // DeleteSelected.
  connect(m_list, &CListBase::keyCommand, this, [this](int key) {
    if (key == Qt::Key_Delete) DeleteSelected();
  });
  // The list is filled before the selection signal is connected; Rebuild calls UpdateButtons
  // itself, so the buttons start in the right state.
  Rebuild();
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });
  // Asks for 860×520 but shrinks to the primary screen's free area less 24 pixels each way: an
  // 800×500 free area gives 776×476. With no primary screen the full size is kept.
  QSize size(860, 520);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 24));
  }
  resize(size);
}

void CStandardDlg::ShowTab(int tab) {
  // Any tab other than 1 counts as 0; the tab control is set only when it differs, so a click from
  // the control itself is not repeated.
  m_tab = tab == 1 ? 1 : 0;
  if (m_tabs->Selected() != m_tab) m_tabs->SetSelected(m_tab);
  Rebuild();
}

// Clears and refills every row from the standard trips, the deleted ones when m_tab is 1; each row
// keeps its destination id as item data, which SelectedIds reads back. An id not among the rows
// leaves nothing selected.
void CStandardDlg::Rebuild(std::uint32_t select) {
  m_list->Model().Clear();
  int selectRow = -1;
  for (const StandardDestinationRow& row : StandardDestinationRows(
           m_ctx.document.standardTrips, m_tab == 1, m_ctx.document.Formats().decimalSeparator,
           m_ctx.shell.localization)) {
    const int r = m_list->AddRow({Q(row.destination), Q(row.start), Q(row.distance)}, row.symbol,
                                 static_cast<qint64>(row.id));
    if (row.id == select) selectRow = r;
  }
  if (selectRow >= 0) m_list->SelectRow(selectRow);
  UpdateButtons();
}

// New and Edit show only on the known tab, Restore only on the deleted tab, Delete on both; Edit,
// Delete and Restore need at least one selected row.
void CStandardDlg::UpdateButtons() {
  const bool known = m_tab == 0;
  const bool selected = !m_list->SelectedRows().isEmpty();
  m_new->setVisible(known);
  m_edit->setVisible(known);
  m_restore->setVisible(!known);
  m_edit->setEnabled(selected);
  m_delete->setEnabled(selected);
  m_restore->setEnabled(selected);
}

// Ids come in the order SelectedRows gives, read from the item data Rebuild stored.
std::vector<std::uint32_t> CStandardDlg::SelectedIds() const {
  std::vector<std::uint32_t> ids;
  for (int r : m_list->SelectedRows()) {
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(r)));
  }
  return ids;
}

void CStandardDlg::Apply(const StandardDestinationsChange& change) {
  // The rows are few: any change refills the tab, keeping or adding the selection.
  const bool changed =
      change.rebuild || change.select != 0 || !change.redraw.empty() || !change.removedRows.empty();
  if (!changed) return;
  std::uint32_t select = change.select;
  // With no explicit selection the first redrawn id is selected: redraw {7, 9} with select 0
  // selects the row of id 7.
  if (select == 0 && !change.redraw.empty()) select = change.redraw.front();
  Rebuild(select);
}

void CStandardDlg::New() {
  if (m_tab == 0) Apply(m_commands.New());
}

// With several rows selected only the first is edited.
void CStandardDlg::EditSelected() {
  const auto ids = SelectedIds();
  if (m_tab == 0 && !ids.empty()) Apply(m_commands.Edit(ids.front()));
}

// On the known tab the destinations move to the deleted tab; on the deleted tab they are removed
// for good.
void CStandardDlg::DeleteSelected() {
  const auto ids = SelectedIds();
  if (ids.empty()) return;
  Apply(m_tab == 0 ? m_commands.MoveToDeleted(ids) : m_commands.DeleteFinally(ids));
}

void CStandardDlg::RestoreSelected() {
  const auto ids = SelectedIds();
  if (m_tab == 1 && !ids.empty()) Apply(m_commands.Restore(ids));
}

// The import may change the purpose option, so the checkbox is read back; if it changes, toggled
// writes the same value to the commands again.
void CStandardDlg::Import() {
  Apply(m_commands.Import());
  m_purpose->setChecked(m_commands.PurposeIndependent());
}

// Does nothing when no logbook is open; otherwise runs the dialog modally, with no result to
// report.
void RunStandardDestinationsDialog(QWidget* parent, ApplicationContext& ctx) {
  if (!ctx.document.IsOpen()) return;
  CStandardDlg dialog(ctx, parent);
  dialog.exec();
}

}  // namespace odolux::ui

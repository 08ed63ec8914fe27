/*
 * Lists the cost groups of the open logbook with their symbols and lets the user create, edit and
 * delete them. The dialog keeps no group data of its own. Each action builds a fresh
 * CostGroupCommands over the logbook file, the document's groups, the messages and the injected
 * CostGroupDialogs. After a successful command the list is rebuilt from the document, reselecting
 * the affected group. Each row's item data is the group id, which is how selections map back to
 * groups. RunCostGroupsDialog supplies the real group edit dialog.
 */
#include "costs/ui/CGruppenDlg.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/LiteralMarkup.h"
#include "costs/CostMessages.h"
#include "costs/ui/CGruppeEditDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

// Rows show the group symbols at this size; each row is 6 pixels taller than the symbol.
constexpr int kRowImageSize = 24;

// The group edit dialog as the group commands ask for it.
class GroupEditDialogs : public CostGroupDialogs {
 public:
  explicit GroupEditDialogs(ApplicationContext& ctx) : m_ctx(ctx) {}
  void SetParent(QWidget* parent) { m_parent = parent; }
  // Opens the group edit dialog with the logbook's localization texts and decimal separator. Its
  // parent is whatever SetParent set last, and null before that.
  bool EditGroup(CGruppen& group) override {
    return CGruppeEditDlg::Edit(m_parent, group, m_ctx.shell.localization,
                                m_ctx.document.Formats().decimalSeparator);
  }

 private:
  QWidget* m_parent = nullptr;
  ApplicationContext& m_ctx;
};

// Names the button with its control id, as the other controls here are named; the close button
// therefore gets the name "1".
QPushButton* Button(const QString& caption, int id, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::number(id));
  return b;
}

}  // namespace

CGruppenDlg::CGruppenDlg(ApplicationContext& ctx, CostGroupDialogs& dialogs, QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_ctx(ctx), m_dialogs(dialogs) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Kostengruppen"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(20, 16, 20, 16);
  outer->setSpacing(18);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 3);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  heading->setObjectName(QString::number(1001));
  heading->SetText("<h1><blue>" + Tr("Kostengruppen"));
  left->addWidget(heading);
  auto* body = new QHBoxLayout;
  m_list = new CNewListCtrl5(this, kList);
  // Several groups can be selected: Delete acts on all of them, while Edit takes only the first.
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setShowGrid(true);
  m_list->SetColumns({{Tr("Name"), 260}});
  m_list->SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32),
                        kRowImageSize);
  m_list->SetRowHeight(kRowImageSize + 6);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body->addWidget(m_list, 1);
  auto* buttons = new QVBoxLayout;
  QPushButton* newButton = Button(Tr("Neu"), kNew, this);
  QPushButton* editButton = Button(Tr("Bearbeiten"), kEdit, this);
  QPushButton* deleteButton = Button(Tr("Löschen"), kDelete, this);
  for (QPushButton* b : {newButton, editButton, deleteButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  body->addLayout(buttons);
  left->addLayout(body, 1);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  // Close accepts the dialog. Every change has already gone through the commands, so the dialog
  // has nothing left to apply.
  QPushButton* close = Button(Tr("Schliessen"), 1, this);
  close->setDefault(true);
  closeRow->addWidget(close);
  left->addLayout(closeRow);

  auto* help = new CHtmlTextCtrl(this, kHelpPanel);
  help->setObjectName(QString::number(kHelpPanel));
  help->SetText("<h1>" + Tr("Kostengruppen") + "</h1><br>" +
                Tr("Jeder Beleg gehört zu einer Kostengruppe. Neue Belege übernehmen die Notiz "
                   "und den Umsatzsteuersatz ihrer Gruppe.") +
                " " + QString::fromStdString(ctx.shell.localization.Text(msg::kTextGroupHelp)));
  help->setFixedWidth(220);
  outer->addWidget(help);

  connect(newButton, &QPushButton::clicked, this, &CGruppenDlg::OnNew);
  connect(editButton, &QPushButton::clicked, this, &CGruppenDlg::OnEdit);
  connect(deleteButton, &QPushButton::clicked, this, &CGruppenDlg::OnDelete);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_list, &CListBase::rowActivated, this, &CGruppenDlg::OnEdit);
  // The Delete key deletes the selection; Insert or the plus key creates a new group.
  connect(m_list, &CListBase::keyCommand, this, [this](int key) {
    if (key == Qt::Key_Delete) OnDelete();
    if (key == Qt::Key_Insert || key == Qt::Key_Plus) OnNew();
  });
  // In the context menu, New is always offered; Edit and Delete are enabled only while a row is
  // selected.
  m_list->SetContextMenuCallback([this](const QPoint& global, int) {
    QMenu menu(this);
    ApplyMenuStyle(&menu);
    const bool selected = !Selected().empty();
    menu.addAction(QStringLiteral("&Neu"), this, &CGruppenDlg::OnNew);
    menu.addAction(QStringLiteral("&Bearbeiten"), this, &CGruppenDlg::OnEdit)->setEnabled(selected);
    menu.addAction(QStringLiteral("&Löschen"), this, &CGruppenDlg::OnDelete)->setEnabled(selected);
    menu.exec(global);
  });
  // Rebuild updates the buttons itself, so they are already right before selection changes are
  // connected below.
  Rebuild();
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CGruppenDlg::UpdateButtons);
  resize(640, 460);
}

// A new commands object is built for each action over the document's current groups and the same
// dialogs object.
CostGroupCommands CGruppenDlg::Commands() {
  return CostGroupCommands(m_ctx.files.LogbookFile, m_ctx.document.groups, m_ctx.Messages(),
                           m_dialogs);
}

// Empties and refills the list from the document. Each row carries the group id as its item data;
// a selectId of 0 leaves no row selected.
void CGruppenDlg::Rebuild(std::uint32_t selectId) {
  m_list->Model().Clear();
  int select = -1;
  for (const CGruppenItem& g : m_ctx.document.groups.Items()) {
    // The name as typed: a group called "<line>x" is no separator line.
    const int row = m_list->AddRow({QString::fromStdString(LiteralMarkup(g.name))}, g.symbol, g.id);
    // For example, after New returns id 7, the row holding group 7 is the one selected.
    if (selectId != 0 && g.id == selectId) select = row;
  }
  // The old selection is cleared first, so at most the requested row remains selected after the
  // refill.
  m_list->clearSelection();
  if (select >= 0) m_list->SelectRow(select);
  UpdateButtons();
}

void CGruppenDlg::UpdateButtons() {
  const bool selected = !Selected().empty();
  Control(kEdit)->setEnabled(selected);
  Control(kDelete)->setEnabled(selected);
}

std::vector<std::uint32_t> CGruppenDlg::Selected() const {
  std::vector<std::uint32_t> ids;
  for (int row : m_list->SelectedRows()) {
    // The item data set in Rebuild is cast back from its stored integer to the 32-bit group id.
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(row)));
  }
  return ids;
}

void CGruppenDlg::OnNew() {
  // New returns 0 when no group was created; the list is then left untouched.
  if (std::uint32_t id = Commands().New()) Rebuild(id);
}

void CGruppenDlg::OnEdit() {
  const auto ids = Selected();
  if (ids.empty()) return;
  // Only the first selected group is edited, even when several are selected.
  if (Commands().Edit(ids.front())) Rebuild(ids.front());
}

void CGruppenDlg::OnDelete() {
  const auto ids = Selected();
  if (ids.empty()) return;
  // All selected ids go to Delete; after a deletion the rebuilt list has no selection.
  if (Commands().Delete(ids)) Rebuild();
}

// The dialogs object lives on the stack for the whole run. Its parent is set only once the list
// dialog exists, so every group edit dialog opens over the list dialog.
void RunCostGroupsDialog(QWidget* parent, ApplicationContext& ctx) {
  GroupEditDialogs dialogs(ctx);
  CGruppenDlg dialog(ctx, dialogs, parent);
  dialogs.SetParent(&dialog);
  dialog.exec();
}

}  // namespace odolux::ui

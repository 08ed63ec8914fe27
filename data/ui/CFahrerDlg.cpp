/*
 * Lists the logbook's drivers and passes new, edit and delete on to the driver list, which works
 * on the file and asks through the given editor. After each change that succeeds, the rows are
 * built again from the list. Edit and Delete are enabled only while a row is selected.
 */
#include "data/ui/CFahrerDlg.h"

#include <QAbstractButton>
#include <QItemSelectionModel>

#include "app/ApplicationContext.h"
#include "data/ui/CFahrerEditDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/LiteralText.h"
#include "ui_157.h"

namespace odolux::ui {

namespace {
constexpr int kSymbolStripSlot = 8;
constexpr int kRowImageSize = 24;
}  // namespace

CFahrerDlg::CFahrerDlg(CDriverList& drivers, CVarBase& file, const COptionTable& options,
                       MessageContext messages, DriverDialogs& editor, QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      drivers_(drivers),
      file_(file),
      options_(options),
      messages_(messages),
      editor_(editor) {
  Ui::Dlg157 ui;
  ui.setupUi(this);
  setModal(true);
  SetTextSource(&messages.texts);
  InitDialog();
  list_ = ControlAs<CListBase>(kList);
  // The single name column is 24 narrower than the list.
  list_->SetColumns({{Tr("Name"), list_->width() - 24}});
  list_->SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(kSymbolStripSlot), kRowImageSize);
  // Rows are 6 taller than the symbol images.
  list_->SetRowHeight(kRowImageSize + 6);
  Rebuild();
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CFahrerDlg::UpdateButtons);
  connect(list_, &CListBase::rowActivated, this, &CFahrerDlg::OnEdit);
  connect(ControlAs<QAbstractButton>(kNew), &QAbstractButton::clicked, this, &CFahrerDlg::OnNew);
  connect(ControlAs<QAbstractButton>(kEdit), &QAbstractButton::clicked, this, &CFahrerDlg::OnEdit);
  connect(ControlAs<QAbstractButton>(kDelete), &QAbstractButton::clicked, this,
          &CFahrerDlg::OnDelete);
  // The control with id 1 only closes the dialog.
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this, &QDialog::accept);
}

void CFahrerDlg::Rebuild(std::uint32_t selectId) {
  list_->Model().Clear();
  int select = -1;
  for (int i = 0; i < drivers_.Count(); ++i) {
    // Each row carries the driver's id as item data, and the handlers read ids from there rather
    // than from row positions.
    int row = list_->AddRow({LiteralMarkupText(drivers_.NameAt(i))}, drivers_.SymbolAt(i),
                            drivers_.IdAt(i));
    // A selectId of 0, or an id not in the list, leaves select at -1, so no row is selected.
    if (selectId != 0 && drivers_.IdAt(i) == selectId) select = row;
  }
  // The selection is cleared before reselecting, and UpdateButtons runs again because the rows
  // changed.
  list_->clearSelection();
  if (select >= 0) list_->SelectRow(select);
  UpdateButtons();
}

void CFahrerDlg::UpdateButtons() {
  bool selected = !list_->SelectedRows().isEmpty();
  Control(kEdit)->setEnabled(selected);
  Control(kDelete)->setEnabled(selected);
}

void CFahrerDlg::OnNew() {
  // When the result is 0, the rows are not rebuilt.
  if (std::uint32_t id = drivers_.NewDriver(file_, editor_)) Rebuild(id);
}

void CFahrerDlg::OnEdit() {
  QList<int> rows = list_->SelectedRows();
  if (rows.isEmpty()) return;
  // Only the first selected row is edited, also when a row is activated.
  auto id = static_cast<std::uint32_t>(list_->Model().ItemData(rows.front()));
  if (drivers_.EditDriver(file_, editor_, id)) Rebuild(id);
}

void CFahrerDlg::OnDelete() {
  std::vector<std::uint32_t> ids;
  for (int row : list_->SelectedRows())
    ids.push_back(static_cast<std::uint32_t>(list_->Model().ItemData(row)));
  if (ids.empty()) return;
  // Every selected driver is passed at once, and after deleting, the rebuilt list has no
  // selection.
  if (drivers_.DeleteDrivers(file_, options_, messages_, ids)) Rebuild();
}

void RunDriversDialog(QWidget* parent, ApplicationContext& ctx) {
  // The editor lives on the stack only while the dialog runs.
  DriverEditDialogs editor(parent, &ctx.shell.localization);
  CFahrerDlg dialog(ctx.document.drivers, ctx.files.LogbookFile, ctx.options, ctx.Messages(),
                    editor, parent);
  dialog.exec();
}

}  // namespace odolux::ui

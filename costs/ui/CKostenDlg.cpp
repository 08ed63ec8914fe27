/*
 * Shows the receipts of the evaluation period in one of two modes: all costs with a group filter,
 * or fuel only. It is backed by a receipt list model that is reloaded after every change of
 * period, filter or data. Under the list, a one-row sum table follows the list's column widths and
 * sideways scroll; when the columns or the sums do not fit, it gives way to a wrapped text line.
 * Column widths come from the program settings for the mode, or else from default shares of the
 * view's width; they are written back on destruction only once stored or user-set widths are in
 * use. Commands go through HandleCommand, which runs ReceiptCommands over the document with the
 * editor callback.
 */
#include "costs/ui/CKostenDlg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "app/Evaluations.h"
#include "common/CommandIds.h"
#include "common/LiteralMarkup.h"
#include "common/StringIds.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "costs/ui/CEreignisDlg.h"
#include "costs/ui/CZeitraum2EditDlg.h"
#include "data/OptionTable.h"
#include "output/Printouts.h"
#include "toolkit/ListCellMarkup.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

// Rows show group symbols at this size; BuildColumns also reserves this width, plus 8 pixels, in
// the first column.
constexpr int kRowImageSize = 24;
// The program settings keep the column widths per mode under these list numbers.
constexpr int kCostWidthsList = 1;
constexpr int kFuelWidthsList = 2;
// The space the list leaves on either side of a cell's text.
constexpr int kCellInset = 3;

// The receipt selected when a view was last closed, per mode.
std::uint32_t g_rememberedReceipt[2] = {0, 0};

// Copies the fields of the shared evaluation format into the format the receipt list model takes,
// in the same order.
ReceiptListFormat FormatOf(const ApplicationContext& ctx) {
  const EvaluationFormat f = EvaluationFormatOf(ctx);
  return ReceiptListFormat{f.texts, f.currency, f.decimal, f.electric, f.dateFormat, f.net};
}

int WidthsList(ReceiptView view) {
  return view == ReceiptView::kFuel ? kFuelWidthsList : kCostWidthsList;
}

}  // namespace

CKostenDlg::CKostenDlg(ApplicationContext& ctx, ReceiptView view, QWidget* parent)
    : MainView(0, parent),
      m_ctx(ctx),
      m_view(view),
      m_model(ctx.document.receipts, ctx.document.groups, FormatOf(ctx)) {
  // The callback the receipt commands use to edit a receipt; it opens the receipt dialog with this
  // view as parent.
  editor = [this](CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                  HomeChargingChoice& homeCharging) {
    return CEreignisDlg::Edit(this, m_ctx, receipt, fuelEntry, tripsOfDay, homeCharging);
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 14);
  layout->setSpacing(8);
  m_heading = new CHtmlTextCtrl(this, kHeading);
  m_heading->setObjectName(QString::number(kHeading));
  m_heading->setMinimumHeight(30);
  layout->addWidget(m_heading);
  m_filter = new CHtmlTextCtrl(this, kFilter);
  m_filter->setObjectName(QString::number(kFilter));
  m_filter->setMinimumHeight(26);
  // The group filter line exists only in costs mode; the fuel list is always limited to the fuel
  // group.
  m_filter->setVisible(view == ReceiptView::kCosts);
  layout->addWidget(m_filter);

  m_list = new CMultiListCtrl(this, kList, 2);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32),
                        kRowImageSize);
  layout->addWidget(m_list, 1);
  m_sums = new CNewListCtrl5(this, kSums);
  m_sums->horizontalHeader()->hide();
  m_sums->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_sums->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_sums->setSelectionMode(QAbstractItemView::NoSelection);
  m_sums->setFocusPolicy(Qt::NoFocus);
  // The sum table has no header and exactly one row, plus 6 pixels of room.
  m_sums->setFixedHeight(m_sums->verticalHeader()->defaultSectionSize() + 6);
  layout->addWidget(m_sums);
  // The wrapped text form of the sums, hidden until ChooseSumLine finds that the sum row does not
  // fit.
  m_sumText = new CHtmlTextCtrl(this);
  m_sumText->setObjectName(QStringLiteral("sumText"));
  m_sumText->hide();
  layout->addWidget(m_sumText);
  // Resizes of the list's visible area are caught in eventFilter, so the choice of sum line can be
  // made again.
  m_list->viewport()->installEventFilter(this);
  m_footer = new CHtmlTextCtrl(this, kFooter);
  m_footer->setObjectName(QString::number(kFooter));
  m_footer->setMinimumHeight(22);
  layout->addWidget(m_footer);

  connect(m_heading, &CHtmlTextCtrl::command, this, [this](int) {
    // Clicking an arrow steps the period and clicking the link opens the period menu; a click that
    // hits neither is ignored.
    const int arrow = m_heading->HitArrow();
    if (arrow < 0 && m_heading->ClickedLink() < 0) return;
    ChoosePeriod(arrow);
  });
  connect(m_filter, &CHtmlTextCtrl::command, this, [this](int) {
    if (m_filter->ClickedLink() >= 0) ChooseFilterGroup();
  });
  connect(m_list, &CListBase::rowActivated, this,
          [this](int) { HandleCommand(receipt_command::kEdit); });
  connect(m_list, &CListBase::keyCommand, this, [this](int key) {
    if (key == Qt::Key_Delete) HandleCommand(receipt_command::kDelete);
    if (key == Qt::Key_Insert || key == Qt::Key_Plus) HandleCommand(receipt_command::kNew);
  });
  m_list->SetContextMenuCallback([this](const QPoint& global, int) {
    QMenu menu(this);
    ApplyMenuStyle(&menu);
    const bool selected = !SelectedReceipts().empty();
    const std::pair<int, const char*> entries[] = {
        {receipt_command::kNew, "&Neue Kosten eintragen"},
        {receipt_command::kEdit, "Kosten &bearbeiten"},
        {receipt_command::kDelete, "Kosten &löschen"},
        {receipt_command::kPrint, "&Drucken"},
        {receipt_command::kTextExport, "Text-Export"}};
    for (const auto& [id, text] : entries) {
      if (id == receipt_command::kTextExport) menu.addSeparator();
      QAction* a = menu.addAction(QString::fromUtf8(text));
      const bool needsRow = id == receipt_command::kEdit || id == receipt_command::kDelete;
      a->setEnabled((!needsRow || selected) && UnavailableCommandNote(id).isEmpty());
      connect(a, &QAction::triggered, this, [this, id] { HandleCommand(id); });
    }
    menu.exec(global);
  });
  // The sum table scrolls sideways with the list, so each sum stays under its column.
  connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, m_sums->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int width) {
            // Each column width is copied to the sum table, and the choice of sum line is made
            // again.
            m_sums->setColumnWidth(section, width);
            ChooseSumLine();
            // A width the user set is kept from now on.
            if (!m_buildingColumns) m_widthsRestored = true;
          });

  m_footer->SetText(Q(m_model.FooterText()));
  // Selects the receipt remembered for this mode: slot 1 for fuel, slot 0 for costs.
  Reload(g_rememberedReceipt[m_view == ReceiptView::kFuel ? 1 : 0]);
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateSums(); });
}

CKostenDlg::~CKostenDlg() {
  // Remembers the first selected receipt for the next view of this mode, or 0 when nothing is
  // selected.
  g_rememberedReceipt[m_view == ReceiptView::kFuel ? 1 : 0] = FirstSelected();
  // Widths that are still default shares are not saved, so they keep following the view's width
  // the next time.
  if (!m_widthsRestored) return;
  std::vector<int> widths;
  for (int c = 0; c < m_model.ColumnCount(); ++c) widths.push_back(m_list->columnWidth(c));
  m_ctx.shell.settings.WriteListWidths(WidthsList(m_view), widths);
}

std::uint32_t CKostenDlg::FuelGroup() const {
  return m_ctx.document.groups.FuelGroupId(m_ctx.shell.localization);
}

void CKostenDlg::BuildColumns() {
  // Stored widths of this mode, else the default shares of the list's width.
  std::vector<int> widths = m_ctx.shell.settings.ReadListWidths(WidthsList(m_view));
  // Stored widths are used only when there is one per column and each is wider than 8 pixels;
  // otherwise the defaults are computed.
  const bool stored = static_cast<int>(widths.size()) == m_model.ColumnCount() &&
                      std::all_of(widths.begin(), widths.end(), [](int w) { return w > 8; });
  if (!stored) {
    widths.clear();
    int shares = 0;
    for (int c = 0; c < m_model.ColumnCount(); ++c) shares += m_model.DefaultShare(c);
    // The view's width less its margins and the list's scroll bar and symbol.
    // Below 7 pixels a share the list scrolls sideways rather than cutting every cell.
    const int available = std::max(shares * 7, width() - 48 - 48);
    // The first column holds the group's symbol besides its text.
    const int symbol = kRowImageSize + 8;
    for (int c = 0; c < m_model.ColumnCount(); ++c) {
      widths.push_back((available - symbol) * m_model.DefaultShare(c) / shares +
                       (c == 0 ? symbol : 0));
    }
  }
  // Once stored widths are in use, resizeEvent stops rebuilding the columns.
  m_widthsRestored = m_widthsRestored || stored;
  // While this flag is set, the sectionResized handler does not treat the programmatic widths as
  // widths the user set.
  m_buildingColumns = true;
  QList<ListColumn> columns;
  for (int c = 0; c < m_model.ColumnCount(); ++c) {
    columns.append({Q(m_model.Header(c)), widths[static_cast<std::size_t>(c)],
                    m_model.RightAligned(c) ? Qt::AlignRight : Qt::AlignLeft});
  }
  m_list->SetColumns(columns);
  m_sums->SetColumns(columns);
  m_buildingColumns = false;
}

void CKostenDlg::resizeEvent(QResizeEvent* event) {
  MainView::resizeEvent(event);
  // Until the user has set widths of their own, the columns share the list's width.
  if (!m_widthsRestored) BuildColumns();
}

// Reloads the model for this mode, the period, the cost filter group and the fuel group. Columns
// are built only on the first load, when the list has none yet. Cells, symbols and receipt ids are
// then fetched on demand through the owner-data callbacks.
void CKostenDlg::Reload(std::uint32_t selectReceipt) {
  const CZeitraum& period = m_ctx.shell.evaluationPeriod;
  m_model.Reload(m_view, period, m_ctx.evaluations.costViewGroup, FuelGroup());
  if (m_list->Model().columnCount() == 0) BuildColumns();
  CListModel::OwnerData owner;
  owner.cell = [this](int row, int column) { return Q(m_model.Cell(row, column)); };
  owner.image = [this](int row) { return m_model.RowSymbol(row); };
  owner.data = [this](int row) { return static_cast<qint64>(m_model.Row(row).id); };
  // The selection is cleared before the row data is replaced, so no stale rows stay selected.
  m_list->clearSelection();
  m_list->Model().SetOwnerData(m_model.RowCount(), owner);
  // The result is -1 when the receipt is not among the reloaded rows, for example id 0, or a
  // receipt outside the period or filter; nothing is then selected.
  const int row = m_model.RowOfReceipt(selectReceipt);
  if (row >= 0) {
    m_list->SelectRow(row);
    m_list->scrollTo(m_list->Model().index(row, 0));
  }
  m_heading->SetText(Q(m_model.HeadingText(period)));
  // The step arrows are shown only when the period is not the whole span.
  m_heading->SetArrows(!period.all);
  if (m_view == ReceiptView::kCosts) m_filter->SetText(Q(m_model.FilterLinkText()));
  UpdateSums();
}

void CKostenDlg::UpdateSums() {
  std::vector<int> rows;
  for (int r : m_list->SelectedRows()) rows.push_back(r);
  QStringList cells;
  // The model's sum cells for the selected rows fill the single row of the sum table.
  for (const std::string& cell : m_model.SumCells(rows)) cells.append(Q(cell));
  m_sums->Model().Clear();
  m_sums->AddRow(cells);
  // The text form: the amounts named by their column headers.
  QStringList parts;
  for (int c = 0; c < cells.size(); ++c) {
    const QString text = Q(toolkit::ParseListCell(cells[c].toStdString()).text);
    if (text.isEmpty()) continue;
    // Column 0 and left-aligned columns are shown bold on their own. A right-aligned amount is put
    // after its column header, as in the header text followed by the bold amount.
    const bool amount = c > 0 && m_model.RightAligned(c);
    parts.append(amount ? Q(m_model.Header(c)) + QStringLiteral(" <b>") + text + "</b>"
                        : "<b>" + text + "</b>");
  }
  m_sumText->SetText(parts.join(QStringLiteral("   ")));
  ChooseSumLine();
}

// The row fits when the total width of the columns is no more than the viewport's width, and every
// sum from column 1 onwards fits inside its column with 3 pixels to spare on each side. For
// example, a bold sum 76 pixels wide in an 80-pixel column needs 82 pixels and so switches to the
// text line.
void CKostenDlg::ChooseSumLine() {
  int columns = 0;
  for (int c = 0; c < m_list->Model().columnCount(); ++c) columns += m_list->columnWidth(c);
  bool fits = columns <= m_list->viewport()->width();
  // The sum row also gives way when a sum is wider than its column: it would be cut short.
  QFont boldFont = m_sums->font();
  boldFont.setBold(true);
  const QFontMetrics plain(m_sums->font()), bold(boldFont);
  for (int c = 1; fits && m_sums->Model().rowCount() > 0 && c < m_sums->Model().columnCount();
       ++c) {
    const auto cell = toolkit::ParseListCell(m_sums->Model().Cell(0, c).toStdString());
    const int textWidth = (cell.bold ? bold : plain).horizontalAdvance(Q(cell.text));
    fits = textWidth + 2 * kCellInset <= m_sums->columnWidth(c);
  }
  m_sums->setVisible(fits);
  m_sumText->setVisible(!fits);
  // The height is measured at the list's width, so the whole wrapped text is visible.
  if (!fits) m_sumText->setFixedHeight(m_sumText->MeasureHeight(m_list->width()));
}

bool CKostenDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::Resize) ChooseSumLine();
  return MainView::eventFilter(watched, event);
}

std::vector<std::uint32_t> CKostenDlg::SelectedReceipts() const {
  std::vector<std::uint32_t> ids;
  // The item data of each selected row is the receipt id that the owner data gave it.
  for (int r : m_list->SelectedRows()) {
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(r)));
  }
  return ids;
}

std::uint32_t CKostenDlg::FirstSelected() const {
  const auto ids = SelectedReceipts();
  return ids.empty() ? 0 : ids.front();
}

// Built fresh for each command over the document's receipts, groups and seals.
ReceiptCommands CKostenDlg::Commands() {
  return ReceiptCommands(m_ctx.files.LogbookFile, m_ctx.document.receipts, m_ctx.document.groups,
                         m_ctx.Messages(), m_ctx.document.seals);
}

void CKostenDlg::ChoosePeriod(int arrow) {
  CZeitraum& period = m_ctx.shell.evaluationPeriod;
  bool changed = false;
  if (arrow >= 0) {
    changed = period.Step(arrow == 1);
  } else {
    const auto entries =
        CZeitraum::MenuEntries(m_ctx.shell.clock.Today(), m_ctx.shell.localization);
    QMenu menu(this);
    ApplyMenuStyle(&menu);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].type == PeriodMenuEntry::Type::Separator) {
        menu.addSeparator();
        continue;
      }
      // Each action's data is its index in entries, which counts the separators too, so the chosen
      // entry can be looked up directly.
      menu.addAction(Q(entries[i].label))->setData(static_cast<int>(i));
    }
    QAction* chosen = menu.exec(m_heading->LinkMenuPoint());
    if (!chosen) return;
    const PeriodMenuEntry& entry = entries[static_cast<std::size_t>(chosen->data().toInt())];
    // A Dialog entry opens the period editor; every other entry is applied directly. The list
    // reloads only when the period has changed, keeping the first selected receipt.
    changed = entry.type == PeriodMenuEntry::Type::Dialog
                  ? CZeitraum2EditDlg::Choose(period, m_ctx.shell.localization.DateFormat(),
                                              m_ctx.shell.clock.Today(), this)
                  : period.ApplyMenuEntry(entry);
  }
  if (changed) Reload(FirstSelected());
}

void CKostenDlg::ChooseFilterGroup() {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const ImageStrip symbols =
      ImageStrip::Load(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 16);
  // Data 0 means "all groups". With no filter set, New falls back to the group used last.
  menu.addAction(Q(m_ctx.shell.localization.Text(msg::kTextAllGroups)))->setData(0);
  menu.addSeparator();
  for (const CGruppenItem& g : m_ctx.document.groups.Items()) {
    // Names are plain menu texts; "&" would become a shortcut.
    QAction* a = menu.addAction(Q(g.name).replace("&", "&&"));
    a->setData(static_cast<qint64>(g.id));
    const QPixmap symbol = symbols.Image(g.symbol);
    if (!symbol.isNull()) a->setIcon(QIcon(symbol));
  }
  QAction* chosen = menu.exec(m_filter->LinkMenuPoint());
  if (!chosen) return;
  // The filter is kept in the shared evaluation state, so it outlives this view.
  m_ctx.evaluations.costViewGroup = static_cast<std::uint32_t>(chosen->data().toLongLong());
  Reload(FirstSelected());
}

void CKostenDlg::ShowEditMenu() {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const bool selected = !SelectedReceipts().empty();
  const std::pair<int, const char*> entries[] = {{receipt_command::kEdit, "Bearbeiten"},
                                                 {receipt_command::kDelete, "Löschen"},
                                                 {receipt_command::kTextExport, "Text-Export"}};
  for (const auto& [id, text] : entries) {
    if (id == receipt_command::kTextExport) menu.addSeparator();
    QAction* a = menu.addAction(QString::fromUtf8(text));
    // Text export is always enabled and the other two entries need a selection. Unlike the context
    // menu, this menu does not ask UnavailableCommandNote.
    a->setEnabled(id == receipt_command::kTextExport || selected);
    connect(a, &QAction::triggered, this, [this, id] { HandleCommand(id); });
  }
  // Below the command-bar button when there is one.
  QPoint at = QCursor::pos();
  if (QWidget* button = window()->findChild<QWidget*>(QString::number(receipt_command::kEditMenu)))
    at = button->mapToGlobal(QPoint(0, button->height()));
  menu.exec(at);
}

// Prints every row of the model, not only the selected ones; the footer is the model's sum cells
// for an empty row list.
void CKostenDlg::PrintReceipts() {
  // Typed text (places, notes, group names) stays literal against the printout's cell prefixes.
  PrintList list;
  for (int c = 0; c < m_model.ColumnCount(); ++c) {
    list.headers.push_back(m_model.Header(c));
    list.align.push_back(m_model.RightAligned(c) ? toolkit::CellAlign::kRight
                                                 : toolkit::CellAlign::kLeft);
  }
  for (int r = 0; r < m_model.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < m_model.ColumnCount(); ++c)
      cells.push_back(LiteralMarkup(m_model.PlainCell(r, c)));
    list.rows.push_back(std::move(cells));
  }
  list.footer = m_model.SumCells({});
  PrintReceiptListOut(m_ctx, list,
                      ReceiptListTitle(m_ctx, m_model.Title(), m_ctx.shell.evaluationPeriod));
  // Signals that the printout is ready to be shown in the print view.
  emit showPrintView();
}

bool CKostenDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case receipt_command::kNew: {
      std::uint32_t group = 0;
      // A fuel receipt goes into the fuel group. A cost receipt goes into the filter group, or
      // into the group used last when no filter is set.
      const bool fuel = m_view == ReceiptView::kFuel;
      if (fuel) {
        group = FuelGroup();
      } else {
        group = m_ctx.evaluations.costViewGroup ? m_ctx.evaluations.costViewGroup
                                                : m_ctx.evaluations.lastReceiptGroup;
      }
      const std::uint32_t id = Commands().New(group, m_ctx.shell.clock.Today(), fuel, editor);
      // An id of 0 means no receipt was created; the command still counts as handled.
      if (id == 0) return true;
      if (!fuel) {
        if (const CEreignisItem* item = m_ctx.document.receipts.Find(id)) {
          // The group is read back from the stored receipt, so a group changed in the editor is
          // the one remembered for the next cost receipt.
          m_ctx.evaluations.lastReceiptGroup = static_cast<std::uint32_t>(item->groupId);
        }
      }
      Reload(id);
      return true;
    }
    case receipt_command::kEdit:
      // Only the first selected receipt is edited.
      if (std::uint32_t id = FirstSelected()) {
        if (Commands().Edit(id, m_view == ReceiptView::kFuel, editor)) Reload(id);
      }
      return true;
    case receipt_command::kDelete: {
      const auto ids = SelectedReceipts();
      if (ids.empty()) return true;
      // After a deletion the list reloads with no receipt selected.
      if (Commands().Delete(ids)) Reload(0);
      return true;
    }
    case receipt_command::kTextExport:
      ExportListText(m_model.ExportContent(), m_ctx.interaction, m_ctx.Messages());
      return true;
    case receipt_command::kEditMenu:
      ShowEditMenu();
      return true;
    case receipt_command::kPrint:
      PrintReceipts();
      return true;
    default:
      // Any other command is reported as not handled.
      return false;
  }
}

}  // namespace odolux::ui

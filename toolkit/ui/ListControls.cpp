/*
 * Implements the table lists. CListModel either holds its own rows (cells, image index, item data,
 * optional sort keys) or reads an owner's callbacks for a given count, and answers Qt's model
 * queries from either source. CListBase is a QTableView over its own model member: it keeps its
 * own sort state, turns header clicks into model sorts and reports double clicks, Enter and some
 * keys as signals. ListCellDelegate draws single-line cells with markup for groups, colours, icons
 * and percent bars, and MultiLineDelegate draws several styled lines per row. Both take the row
 * image from the view's image strip.
 */
#include "toolkit/ui/ListControls.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "toolkit/ListCellMarkup.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

using toolkit::Rgb;

// --- model ---------------------------------------------------------------------------------

void CListModel::SetColumns(const QList<ListColumn>& columns) {
  // A reset makes views drop everything and query again, so a change in the number of columns
  // needs no per-column signals.
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

// Appends at the end and returns the new row's index, which a later sort or Clear can invalidate.
int CListModel::AddRow(const QStringList& cells, int image, qint64 data) {
  int row = rows_.size();
  beginInsertRows({}, row, row);
  rows_.push_back({cells, image, data});
  endInsertRows();
  return row;
}

// Rows out of range are ignored. Item data and sort keys stay as they were; only the cells and the
// image change.
void CListModel::SetRow(int row, const QStringList& cells, int image) {
  if (row < 0 || row >= rows_.size()) return;
  rows_[row].cells = cells;
  rows_[row].image = image;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Keys are only read by sort, so no change is signalled. Rows without keys sort by their cell text
// with the tags stripped.
void CListModel::SetSortKeys(int row, const QStringList& keys) {
  if (row >= 0 && row < rows_.size()) rows_[row].sortKeys = keys;
}

// Repaints a row across all columns in either mode, e.g. after an owner's callbacks return new
// values for it.
void CListModel::RowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Drops the owner callbacks and count as well as the own rows.
void CListModel::Clear() {
  beginResetModel();
  rows_.clear();
  owner_ = {};
  ownerCount_ = 0;
  endResetModel();
}

// Own rows are discarded and cells are fetched through the callbacks on demand; a negative count
// becomes 0.
void CListModel::SetOwnerData(int count, OwnerData owner) {
  beginResetModel();
  rows_.clear();
  owner_ = std::move(owner);
  ownerCount_ = std::max(0, count);
  endResetModel();
}

QString CListModel::Cell(int row, int column) const {
  // Rows outside the range give an empty string in both modes, and so does a missing column of an
  // own row.
  if (IsOwnerData()) return row >= 0 && row < ownerCount_ ? owner_.cell(row, column) : QString();
  if (row < 0 || row >= rows_.size()) return {};
  return rows_[row].cells.value(column);
}

int CListModel::Image(int row) const {
  // -1 means no image: ImageStrip::Image returns an empty pixmap for it, so the delegates draw
  // nothing.
  if (IsOwnerData()) return owner_.image && row >= 0 && row < ownerCount_ ? owner_.image(row) : -1;
  return row >= 0 && row < rows_.size() ? rows_[row].image : -1;
}

qint64 CListModel::ItemData(int row) const {
  // Gives 0 for rows out of range or when the owner has no data callback.
  if (IsOwnerData()) return owner_.data && row >= 0 && row < ownerCount_ ? owner_.data(row) : 0;
  return row >= 0 && row < rows_.size() ? rows_[row].data : 0;
}

int CListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: only the invisible root has children.
  if (parent.isValid()) return 0;
  return IsOwnerData() ? ownerCount_ : rows_.size();
}

int CListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_.size();
}

QVariant CListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column());
    case kItemDataRole:
      return ItemData(index.row());
    case kImageRole:
      return Image(index.row());
    case Qt::TextAlignmentRole:
      // Combines the column's alignment with vertical centring; a column past the list uses a
      // default-constructed ListColumn.
      return QVariant::fromValue(columns_.value(index.column()).align | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CListModel::headerData(int section, Qt::Orientation o, int role) const {
  // Only the horizontal header has captions.
  if (o != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  if (role == Qt::DisplayRole) return columns_[section].caption;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(columns_[section].align | Qt::AlignVCenter);
  return {};
}

namespace {
// A cell without its tags, for sorting.
QString SortKey(const QString& cell) {
  QString s = cell;
  // Removes everything in angle brackets, e.g. "<b>12 km</b>" sorts as "12 km".
  s.remove(QRegularExpression("<[^<>]*>"));
  return s.trimmed();
}
}  // namespace

void CListModel::sort(int column, Qt::SortOrder order) {
  if (IsOwnerData()) return;  // the owner sorts its own data
  // German collation in numeric mode, so "Trip 9" sorts before "Trip 10", and letter case is
  // ignored.
  QCollator coll(QLocale(QLocale::German, QLocale::Germany));
  coll.setNumericMode(true);
  coll.setCaseSensitivity(Qt::CaseInsensitive);
  // Wraps the reordering in layout signals, so attached views query every row again afterwards.
  emit layoutAboutToBeChanged();
  auto key = [column](const Row& r) {
    // Keys set with SetSortKeys win over the cell; a key list shorter than the column index gives
    // an empty key.
    return r.sortKeys.isEmpty() ? SortKey(r.cells.value(column)) : r.sortKeys.value(column);
  };
  // A stable sort keeps equal rows in their previous order, so the previously sorted column acts
  // as a tie-break.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    int c = coll.compare(key(a), key(b));
    // Descending flips the comparison instead of reversing the result, so equal rows keep their
    // order here too.
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  emit layoutChanged();
}

// --- view ----------------------------------------------------------------------------------

CListBase::CListBase(QWidget* parent, int controlId) : QTableView(parent), id_(controlId) {
  // The model is a member, so it lives exactly as long as the view.
  setModel(&model_);
  setShowGrid(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A minimum of 1 lets SetRowHeight make rows smaller than the header's default minimum.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSortIndicatorShown(false);
  // Qt's built-in sorting stays off; the click handler below sorts the model itself.
  setSortingEnabled(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Rows of an owner's data keep the owner's order: no indicator promises another one.
    if (model_.IsOwnerData()) return;
    // The order is kept here: the header flips its own indicator on a mouse click before it
    // reports the click, so its state cannot tell which order the rows have.
    Qt::SortOrder order = sortSection_ == section && sortOrder_ == Qt::AscendingOrder
                              ? Qt::DescendingOrder
                              : Qt::AscendingOrder;
    // A new column starts ascending, and each further click on the same column toggles the order.
    sortSection_ = section;
    sortOrder_ = order;
    horizontalHeader()->setSortIndicator(section, order);
    horizontalHeader()->setSortIndicatorShown(true);
    model_.sort(section, order);
  });
  connect(this, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { emit rowActivated(i.row()); });
  setStyleSheet(
      "QHeaderView::section { background: #f4f6f9; color: #3c4650; border: none;"
      " border-bottom: 1px solid #dfe3e8; border-right: 1px solid #eceff3; padding: 4px 6px; }"
      "QTableView { background: white; selection-background-color: #cde4f7;"
      " selection-color: #141414; }");
  QFont f(UiFace());
  f.setPointSizeF(10);
  setFont(f);
  // Row height is the font's line height plus 9 pixels of padding.
  SetRowHeight(QFontMetrics(f).height() + 9);
}

void CListBase::SetColumns(const QList<ListColumn>& columns) {
  model_.SetColumns(columns);
  // Widths are set after the model reset, which creates the header sections they apply to.
  for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns[i].width);
}

void CListBase::SetImageStrip(int stripId, int size) {
  // Rows keep their image indexes, which then refer to the new strip.
  images_ = ImageStrip::Load(stripId, size);
}

void CListBase::SetRowHeight(int h) {
  // Heights below 1 become 1.
  verticalHeader()->setDefaultSectionSize(std::max(1, h));
}

QList<int> CListBase::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
  // Sorted ascending, so callers get the rows in table order, not in the order they were selected.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CListBase::SelectRow(int row) {
  // An invalid row such as -1 clears the selection instead.
  if (row < 0 || row >= model_.rowCount()) return clearSelection();
  selectRow(row);
  scrollTo(model_.index(row, 0));
}

QString CListBase::SaveColumnWidths() const {
  QStringList parts;
  for (int i = 0; i < model_.columnCount(); ++i) parts << QString::number(columnWidth(i));
  // Widths are saved in pixels and separated by commas, e.g. "120,80,200", in the form
  // RestoreColumnWidths reads.
  return parts.join(',');
}

void CListBase::RestoreColumnWidths(const QString& saved) {
  // Empty parts are dropped before counting, so "120,,80" sets columns 0 and 1. Entries that are
  // not numbers skip their column, extra entries are ignored and missing ones leave their columns
  // unchanged.
  const QStringList parts = saved.split(',', Qt::SkipEmptyParts);
  for (int i = 0; i < parts.size() && i < model_.columnCount(); ++i) {
    bool ok = false;
    int w = parts[i].trimmed().toInt(&ok);
    if (ok) setColumnWidth(i, std::clamp(w, 0, 4000));  // a damaged setting stays harmless
  }
}

void CListBase::contextMenuEvent(QContextMenuEvent* e) {
  QModelIndex i = indexAt(viewport()->mapFromGlobal(e->globalPos()));
  // Right-clicking a row outside the selection selects that row first, so the menu acts on it; a
  // row already selected keeps the selection.
  if (i.isValid() && !selectionModel()->isRowSelected(i.row(), {})) selectRow(i.row());
  // The callback gets -1 when the click hits no row.
  if (contextMenu_) contextMenu_(e->globalPos(), i.isValid() ? i.row() : -1);
}

void CListBase::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is consumed even when there is no current row.
      if (currentIndex().isValid()) emit rowActivated(currentIndex().row());
      return;
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Plus:
      // These keys go to the owner as keyCommand instead of the table's own handling.
      emit keyCommand(e->key());
      return;
    default:
      QTableView::keyPressEvent(e);
  }
}

// --- single-line cells ---------------------------------------------------------------------

void ListCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const CListModel& model = list_->Model();
  int row = index.row();
  QString first = model.Cell(row, 0);
  std::string firstStd = first.toStdString();
  // TakeRowMarker works on firstStd by reference; group captions and column 0 draw firstStd as
  // that call leaves it.
  toolkit::RowKind kind = toolkit::TakeRowMarker(firstStd);
  bool selected = option.state & QStyle::State_Selected;
  QRect r = option.rect;
  p->save();
  if (kind == toolkit::RowKind::kGroup || kind == toolkit::RowKind::kSubGroup) {
    bool group = kind == toolkit::RowKind::kGroup;
    p->fillRect(r, ToQColor(group ? groupBackground : subGroupBackground));
    // The caption runs across all columns: each cell draws its slice of it.
    int x0 = list_->columnViewportPosition(0);
    // The caption rectangle runs from column 0's left edge to the viewport's right edge. Clipped
    // to each cell, it shows that cell's part of one continuous caption.
    QRect whole(x0, r.top(), list_->viewport()->width() - x0, r.height());
    p->setClipRect(r);
    int textLeft = whole.left() + 6;
    // The row image comes before the caption, as in column 0 of ordinary rows.
    QPixmap img = list_->Images().Image(model.Image(row));
    if (!img.isNull()) {
      p->drawPixmap(textLeft, r.top() + (r.height() - img.height()) / 2, img);
      textLeft += img.width() + 6;
    }
    QFont f = option.font;
    f.setBold(group);
    p->setFont(f);
    // Groups use their own text colour; sub-groups use the normal one.
    p->setPen(ToQColor(group ? groupText : text));
    p->drawText(QRect(textLeft, r.top(), whole.right() - textLeft, r.height()),
                int(Qt::AlignLeft | Qt::AlignVCenter), QString::fromStdString(firstStd));
    p->restore();
    return;
  }
  p->fillRect(r, selected ? option.palette.highlight() : QBrush(Qt::white));
  if (kind == toolkit::RowKind::kLine) {
    // A separator row is a 1-pixel grey line through the middle of every cell, with no text.
    p->fillRect(QRect(r.left(), r.center().y(), r.width(), 1), QColor(200, 200, 200));
    p->restore();
    return;
  }
  std::string cellText =
      index.column() == 0 ? firstStd : model.Cell(row, index.column()).toStdString();
  toolkit::Colorref colour = text;
  // Only the kList6 variant reads a leading colour marker from the cell, and only while
  // cellColours is set.
  if (variant_ == Variant::kList6 && cellColours) colour = toolkit::TakeCellColour(cellText, text);
  toolkit::ListCell cell = toolkit::ParseListCell(cellText);
  // A colour in the cell's markup overrides both the default and the marker colour.
  switch (cell.colour) {
    case toolkit::ListCell::Colour::kRed:
      colour = red;
      break;
    case toolkit::ListCell::Colour::kGreen:
      colour = green;
      break;
    case toolkit::ListCell::Colour::kBlue:
      colour = blue;
      break;
    case toolkit::ListCell::Colour::kGray:
      colour = Rgb(110, 110, 110);
      break;
    default:
      break;
  }
  QRect tr = r;
  if (index.column() == 0) {
    QPixmap img = list_->Images().Image(model.Image(row));
    // Column 0 shows the row image before the text only when the cell asks for no repeated icons.
    if (!img.isNull() && cell.iconCount < 0) {
      p->drawPixmap(r.left() + 4, r.top() + (r.height() - img.height()) / 2, img);
      tr.setLeft(tr.left() + img.width() + 8);
    }
  } else {
    tr.adjust(3, 0, -3, 0);
  }
  // Indented cells move 20 pixels to the right.
  if (cell.indent) tr.setLeft(tr.left() + 20);
  // The row image is drawn iconCount times, 16 pixels apart, instead of text, e.g. 3 at left,
  // left+16 and left+32; 0 draws none.
  if (cell.iconCount >= 0) {
    QPixmap img = list_->Images().Image(model.Image(row));
    for (int i = 0; i < cell.iconCount && !img.isNull(); ++i)
      p->drawPixmap(tr.left() + 16 * i, r.top() + (r.height() - img.height()) / 2, img);
  } else if (cell.percentBar) {
    // ListPercentBarWidth gives the bar width; negative percents are red, the others green.
    int w = toolkit::ListPercentBarWidth(cell.percent, tr.width());
    p->fillRect(QRect(tr.left(), r.top() + 2, w, r.height() - 4),
                cell.percent < 0 ? QColor(224, 80, 80) : QColor(50, 224, 100));
  } else {
    QFont f = option.font;
    f.setBold(cell.bold);
    f.setStrikeOut(cell.strike);
    p->setFont(f);
    p->setPen(selected ? option.palette.highlightedText().color() : ToQColor(colour));
    // On a selected row a cell with its own colour keeps it, while plain text takes the highlight
    // text colour.
    if (selected && colour != text) p->setPen(ToQColor(colour));
    Qt::Alignment align = model.Columns().value(index.column()).align;
    // Text too wide for the cell is cut with an ellipsis.
    QString s =
        QFontMetrics(f).elidedText(QString::fromStdString(cell.text), Qt::ElideRight, tr.width());
    p->drawText(tr, int(align | Qt::AlignVCenter | Qt::TextSingleLine), s);
  }
  p->restore();
}

CNewListCtrl5::CNewListCtrl5(QWidget* parent, int controlId) : CListBase(parent, controlId) {
  // Both list variants get the palette's blue and the 16-pixel symbol strip; only the delegate
  // variant differs.
  delegate_ = new ListCellDelegate(this, ListCellDelegate::Variant::kList5);
  delegate_->blue = toolkit::UiAppearance::Current().Palette(toolkit::kPaletteBlue);
  setItemDelegate(delegate_);
  SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols16), 16);
}

CNewListCtrl6::CNewListCtrl6(QWidget* parent, int controlId) : CListBase(parent, controlId) {
  delegate_ = new ListCellDelegate(this, ListCellDelegate::Variant::kList6);
  delegate_->blue = toolkit::UiAppearance::Current().Palette(toolkit::kPaletteBlue);
  setItemDelegate(delegate_);
  SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols16), 16);
}

// --- multi-line rows -----------------------------------------------------------------------

namespace {

class MultiLineDelegate : public QStyledItemDelegate {
 public:
  explicit MultiLineDelegate(CMultiListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const CListModel& model = list_->Model();
    int row = index.row();
    QRect r = option.rect;
    bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(r, selected ? option.palette.highlight() : QBrush(Qt::white));
    // A 1-pixel grey line at the top of every row but the first separates the rows.
    if (row > 0) p->fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(200, 200, 200));
    // A struck trip: "<x>" in the first cell strikes the whole row.
    bool struck = model.Cell(row, 0).contains("<x>");
    QRect cell = r.adjusted(4, 0, -4, 0);
    if (index.column() == 0) {
      QPixmap img = list_->Images().Image(model.Image(row));
      if (!img.isNull()) {
        p->drawPixmap(r.left() + 5, r.top() + (r.height() - img.height()) / 2, img);
        // Text in column 0 starts to the right of the image.
        cell.setLeft(r.left() + 5 + img.width() + 6);
      }
    }
    QFont base = option.font;
    QFontMetrics fm(base);
    Qt::Alignment align = model.Columns().value(index.column()).align;
    // Lines start 5 pixels below the top of the row, and each advances by the base font's height,
    // bold or not.
    int y = r.top() + 5;
    p->setClipRect(r);
    for (const toolkit::RowLine& line :
         toolkit::SplitRowLines(model.Cell(row, index.column()).toStdString())) {
      QFont f = base;
      f.setBold(line.bold);
      f.setStrikeOut(struck);
      QColor c;
      switch (line.colour) {
        case toolkit::RowLine::Colour::kGreen:
          c = QColor(0, 129, 0);
          break;
        case toolkit::RowLine::Colour::kRed:
          c = QColor(192, 0, 0);
          break;
        case toolkit::RowLine::Colour::kBlue:
          c = ToQColor(list_->accent);
          break;
        case toolkit::RowLine::Colour::kOrange:
          c = QColor(255, 107, 0);
          break;
        case toolkit::RowLine::Colour::kGray:
          c = QColor(80, 80, 80);
          break;
        default:
          c = QColor(30, 30, 30);
          break;
      }
      // In a struck row every line is grey, whatever its own colour.
      if (struck) c = QColor(127, 127, 127);
      // Only uncoloured lines switch to the highlight text colour when selected; coloured lines
      // keep their colour.
      if (selected && line.colour == toolkit::RowLine::Colour::kNormal && !struck)
        c = option.palette.highlightedText().color();
      p->setFont(f);
      p->setPen(c);
      QString s = QFontMetrics(f).elidedText(QString::fromStdString(line.text), Qt::ElideRight,
                                             cell.width());
      p->drawText(QRect(cell.left(), y, cell.width(), fm.height()),
                  int(align | Qt::AlignTop | Qt::TextSingleLine), s);
      y += fm.height();
      // Stops once the next line would start at or below the row's bottom; the clip cuts a line
      // that is partly visible.
      if (y >= r.bottom()) break;
    }
    p->restore();
  }

 private:
  CMultiListCtrl* list_;
};

}  // namespace

CMultiListCtrl::CMultiListCtrl(QWidget* parent, int controlId, int linesPerRow)
    : CListBase(parent, controlId),
      accent(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteAccent)) {
  // The delegate is parented to the list, which deletes it.
  setItemDelegate(new MultiLineDelegate(this));
  int dpi = QtTextMeasurer::Instance().Dpi();
  // The height fits linesPerRow lines of the list font plus 11 pixels scaled to the DPI, e.g. 3
  // lines of a 16-pixel font give 48 plus that padding.
  SetRowHeight(linesPerRow * QFontMetrics(font()).height() + toolkit::ScaleSize(11, dpi));
  // The 32-pixel symbol strip, scaled to 24-pixel squares.
  SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 24);
}

}  // namespace odolux::ui

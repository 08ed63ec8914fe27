/*
 * Paints and drives the option list: each row has two cells, title and description joined by a
 * newline and the button caption, with the command as item data. OptionEntryDelegate paints the
 * cells from the model, the image strip and the control's hoverButton_; ButtonRect gives the
 * button geometry that both the painting and the mouse hit tests use, so what is drawn and what is
 * clickable agree. Mouse moves update the hover row, and both a release on a button and row
 * activation end in SendCommandOfRow, which emits entryCommand. resizeEvent splits the width
 * between the two columns.
 */
#include "toolkit/ui/COptionCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

namespace {
constexpr int kTitleColumn = 0;
constexpr int kButtonColumn = 1;
constexpr int kImageSize = 32;
}  // namespace

class OptionEntryDelegate : public QStyledItemDelegate {
 public:
  explicit OptionEntryDelegate(COptionCtrl* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const CListModel& model = list_->Model();
    const int row = index.row();
    const QRect r = option.rect;
    const toolkit::UiAppearance& a = toolkit::UiAppearance::Current();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(r, Qt::white);
    // A one pixel separator at the top of every row but the first.
    if (row > 0) p->fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(235, 238, 242));
    QFontMetrics fm(option.font);
    if (index.column() == kTitleColumn) {
      int x = r.left() + 10;
      QPixmap img = list_->Images().Image(model.Image(row));
      // With no image the text starts at the 10 px left padding.
      if (!img.isNull()) {
        p->drawPixmap(x, r.top() + (r.height() - img.height()) / 2, img);
        x += img.width() + 14;
      }
      const QStringList parts = model.Cell(row, kTitleColumn).split('\n');
      // One title line and two description lines, centred as a block; the constructor's row height
      // is at least three font lines.
      const int top = r.top() + (r.height() - 3 * fm.height()) / 2;
      const int w = r.right() - x - 6;
      QFont bold = option.font;
      bold.setBold(true);
      p->setFont(bold);
      p->setPen(ToQColor(a.Palette(toolkit::kPaletteContentText)));
      p->drawText(QRect(x, top, w, fm.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
                  QFontMetrics(bold).elidedText(parts.value(0), Qt::ElideRight, w));
      p->setFont(option.font);
      p->setPen(QColor(110, 110, 110));
      // The description wraps over up to two lines; only what is left then is cut with "…".
      const QString description = parts.value(1);
      const QRect two(x, top + fm.height(), w, 2 * fm.height());
      // Measures the description wrapped to the width to see whether two lines suffice.
      const QRect need = fm.boundingRect(two, int(Qt::TextWordWrap), description);
      if (need.height() <= two.height()) {
        p->drawText(two, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), description);
      } else {
        // First line as wide as it fits, the rest elided on the second.
        QTextLayout layout(description, option.font);
        // Breaks the first line at width w the way wrapping would; textLength is how many
        // characters fit, and the rest, trimmed of leading spaces, is elided on the second line.
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(w);
        layout.endLayout();
        const int cut = first.textLength();
        p->drawText(QRect(x, two.top(), w, fm.height()), int(Qt::AlignLeft | Qt::AlignTop),
                    description.left(cut));
        p->drawText(QRect(x, two.top() + fm.height(), w, fm.height()),
                    int(Qt::AlignLeft | Qt::AlignTop),
                    fm.elidedText(description.mid(cut).trimmed(), Qt::ElideRight, w));
      }
    } else if (index.column() == kButtonColumn) {
      // Painted at ButtonRect rather than the whole cell, so the hover and click areas match the
      // drawing.
      const QRect b = list_->ButtonRect(row);
      const bool hover = list_->hoverButton_ == row;
      const QColor accent = ToQColor(a.Palette(toolkit::kPaletteAccent));
      p->setPen(hover ? accent : QColor(200, 208, 218));
      p->setBrush(hover ? QColor(225, 240, 255) : QColor(246, 248, 251));
      // The half-pixel inset puts the antialiased 1 px border on pixel centres.
      p->drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
      p->setPen(ToQColor(a.Palette(toolkit::kPaletteLink)));
      p->drawText(b, int(Qt::AlignCenter | Qt::TextSingleLine),
                  fm.elidedText(model.Cell(row, kButtonColumn), Qt::ElideRight, b.width() - 8));
    }
    p->restore();
  }

 private:
  COptionCtrl* list_;
};

COptionCtrl::COptionCtrl(QWidget* parent, int controlId) : CListBase(parent, controlId) {
  // Id 0 leaves the object unnamed.
  setObjectName(controlId ? QString::number(controlId) : QString());
  setItemDelegate(new OptionEntryDelegate(this));
  // The entries keep their given order: no column header to sort by.
  horizontalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setMouseTracking(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the columns follow the width
  int dpi = QtTextMeasurer::Instance().Dpi();
  SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32),
                toolkit::ScaleSize(kImageSize, dpi));
  // E.g. a 16 px font and a 32 px image give max(32, 48) = 48 plus the scaled 22 px padding.
  SetRowHeight(std::max(toolkit::ScaleSize(kImageSize, dpi), 3 * QFontMetrics(font()).height()) +
               toolkit::ScaleSize(22, dpi));
  // These widths are only a start; resizeEvent sets the title column from the viewport width.
  SetColumns({{QString(), 400, Qt::AlignLeft}, {QString(), 200, Qt::AlignCenter}});
  // Activating a row sends the same command as its button.
  connect(this, &CListBase::rowActivated, this, &COptionCtrl::SendCommandOfRow);
}

int COptionCtrl::AddEntry(const QString& text, int image, int commandId) {
  // Missing parts become empty, so "Backup|Saves data" gets an empty caption; parts after the
  // third are dropped.
  QStringList parts = text.split('|');
  while (parts.size() < 3) parts << QString();
  // Title and description share one cell, split again on the newline by the delegate.
  return AddRow({parts[0] + "\n" + parts[1], parts[2]}, image, commandId);
}

QRect COptionCtrl::ButtonRect(int row) const {
  QRect cell = visualRect(model()->index(row, kButtonColumn));
  QFontMetrics fm(font());
  QString caption = model()->index(row, kButtonColumn).data().toString();
  // Caption width plus 36 px padding, capped at the cell width less 20; e.g. an 80 px caption in a
  // 200 px cell gives 116.
  int w = std::min(cell.width() - 20, fm.horizontalAdvance(caption) + 36);
  int h = fm.height() + 14;
  // The right edge sits 12 px inside the cell; the button is centred vertically.
  return QRect(cell.right() - 12 - w, cell.top() + (cell.height() - h) / 2, w, h);
}

void COptionCtrl::SendCommandOfRow(int row) {
  // Rows outside the model, -1 included, send nothing.
  if (row < 0 || row >= Model().rowCount()) return;
  emit entryCommand(static_cast<int>(Model().ItemData(row)));
}

void COptionCtrl::mouseMoveEvent(QMouseEvent* e) {
  QModelIndex i = indexAt(e->position().toPoint());
  int hover = i.isValid() && ButtonRect(i.row()).contains(e->position().toPoint()) ? i.row() : -1;
  // Repaints and changes the cursor only when the hovered button changes.
  if (hover != hoverButton_) {
    hoverButton_ = hover;
    viewport()->setCursor(hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
  }
  CListBase::mouseMoveEvent(e);
}

void COptionCtrl::mouseReleaseEvent(QMouseEvent* e) {
  // The base class handles selection first; a left release over a button then sends its command.
  CListBase::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  QModelIndex i = indexAt(e->position().toPoint());
  if (i.isValid() && ButtonRect(i.row()).contains(e->position().toPoint()))
    SendCommandOfRow(i.row());
}

void COptionCtrl::resizeEvent(QResizeEvent* e) {
  CListBase::resizeEvent(e);
  // The button column is as wide as its longest caption needs (up to half the list); the
  // entries take the rest.
  QFontMetrics fm(font());
  // At least 160; 36 matches the button padding in ButtonRect and 32 covers its cell margins.
  int needed = 160;
  for (int row = 0; row < Model().rowCount(); ++row)
    needed = std::max(needed, fm.horizontalAdvance(Model().Cell(row, kButtonColumn)) + 36 + 32);
  // E.g. a 500 px viewport with a 120 px longest caption gives 188 and a 312 px title column; at
  // 300 px the button side is capped at 150.
  int button = std::min(needed, viewport()->width() / 2);
  setColumnWidth(kTitleColumn, std::max(0, viewport()->width() - button));
}

}  // namespace odolux::ui

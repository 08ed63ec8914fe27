/*
 * Builds the modal symbol chooser: a heading and an icon-mode list of symbols cut from the
 * appearance's 32-pixel symbol strip, on a rounded panel that PaintBackground draws, with OK and
 * Cancel below. Each list item carries its strip index in Qt::UserRole, and accept() copies that
 * index into chosen_ only when a row is selected. A double-click selects its item and goes through
 * the same accept(). The anonymous delegate takes over the list's item drawing, so a cell shows
 * only its icon, its highlight and its focus frame.
 */
#include "toolkit/ui/CSymbolDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "toolkit/SymbolChooserTexts.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CUniBoxDlg.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {

// The side of each symbol; the strip is also cut at this size, so strip images and list icons
// match.
constexpr int kSymbolSize = 32;
// The grid cell; 48 - 32 leaves 8 pixels on each side of a symbol for the highlight and the focus
// frame.
constexpr int kCellSize = 48;

// Draws a symbol cell: the symbol centred on a rounded highlight when selected or under the
// mouse, and a focus frame round the current cell. The list's own item drawing would add an
// empty text box under every selected symbol.
class SymbolCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Inset by 2.5 pixels, so neighbouring highlights keep a gap and the 1-pixel focus line falls
    // on pixel centres under antialiasing.
    const QRectF cell = QRectF(option.rect).adjusted(2.5, 2.5, -2.5, -2.5);
    const bool selected = option.state & QStyle::State_Selected;
    // Selection wins over hover in the choice of fill, so a selected cell keeps its colour while
    // the mouse is over it.
    if (selected || (option.state & QStyle::State_MouseOver)) {
      p->setPen(Qt::NoPen);
      p->setBrush(selected ? QColor(0xcd, 0xe4, 0xf7) : QColor(0xee, 0xf5, 0xfc));
      p->drawRoundedRect(cell, 4, 4);
    }
    // Drawn after the fill and without a brush, so the dotted frame lies over the highlight
    // without hiding it.
    if (option.state & QStyle::State_HasFocus) {
      p->setPen(QPen(QColor(0x56, 0xa2, 0xe0), 1, Qt::DotLine));
      p->setBrush(Qt::NoBrush);
      p->drawRoundedRect(cell, 4, 4);
    }
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QSize size = option.decorationSize;
    // Centres the decoration-size square on the cell: for a cell at (0,0,48,48) QRect::center() is
    // (23,23), so a 32-pixel icon goes to (7,7).
    const QRect target(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    icon.paint(p, target);
    p->restore();
  }
  // Matches the grid size set on the list, so hint and grid agree for every cell.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {kCellSize, kCellSize};
  }
};

}  // namespace

// chosen_ starts as `current`, so Chosen() still returns it after Cancel.
CSymbolDlg::CSymbolDlg(QWidget* parent, int current) : CNewDialog(0, parent), chosen_(current) {
  setWindowTitle(Tr("Symbol wählen"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(14, 14, 14, 12);
  v->setSpacing(10);
  // The heading and the symbols stand on the white panel that PaintBackground draws.
  panel_ = new QWidget(this);
  auto* inner = new QVBoxLayout(panel_);
  inner->setContentsMargins(12, 10, 12, 10);
  auto* head = new CHtmlTextCtrl(panel_);
  head->SetText("<h1>" + Tr("Symbol wählen") + "</h1><br><gray>" +
                Tr("Ein Klick wählt das Symbol."));
  // Measured for a 440-pixel width and fixed, so the list gets all the remaining height.
  head->setFixedHeight(head->MeasureHeight(440));
  inner->addWidget(head);
  list_ = new QListWidget(panel_);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(kSymbolSize, kSymbolSize));
  list_->setGridSize(QSize(kCellSize, kCellSize));
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setFrameShape(QFrame::NoFrame);
  // Without mouse tracking the delegate would never see State_MouseOver, and the hover fill would
  // not appear.
  list_->setMouseTracking(true);
  list_->setItemDelegate(new SymbolCellDelegate(list_));
  ImageStrip strip = ImageStrip::Load(
      toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), kSymbolSize);
  for (int i = 0; i < strip.Count(); ++i) {
    auto* item = new QListWidgetItem(QIcon(strip.Image(i)), QString());
    item->setData(Qt::UserRole, i);
    // Named "Symbol 1", "Symbol 2", ... for the tooltip and for screen readers.
    const QString name = QString::fromStdString(FormatText(Tr("Symbol %d").toStdString(), {i + 1}));
    item->setToolTip(name);
    item->setData(Qt::AccessibleTextRole, name);
    list_->addItem(item);
  }
  // An out-of-range `current`, including the default -1, leaves nothing selected; OK then shows
  // the hint until the user picks a symbol.
  if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
  inner->addWidget(list_, 1);
  v->addWidget(panel_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new CNewButtonCtrl2(Tr("OK"), this);
  ok->setDefault(true);
  auto* cancel = new CNewButtonCtrl2(Tr("Abbrechen"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  v->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CSymbolDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Making the item current first ensures selectedItems() holds it when accept() reads the
  // selection.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    list_->setCurrentItem(item);
    accept();
  });
  resize(520, 420);
}

void CSymbolDlg::accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    // The hint needs a text source; without one the dialog stays open with no message and focus
    // goes back to the list.
    if (const TextSource* texts = Texts()) {
      CUniBoxDlg box(this, texts);
      box.Setup(QString::fromStdString(texts->Text(msg::kTextChooseSymbolHint)),
                MessageStyle::kInformation);
      box.Exec();
    }
    list_->setFocus();
    return;
  }
  // SingleSelection allows at most one selected item, so the front is the chosen symbol.
  chosen_ = selected.front()->data(Qt::UserRole).toInt();
  CNewDialog::accept();
}

void CSymbolDlg::PaintBackground(QPainter& p, const QRect& rect) {
  p.save();
  // An empty rect means no clipping, so the whole dialog is painted.
  if (!rect.isEmpty()) p.setClipRect(rect);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(this->rect(), ToQColor(outerBackground));
  p.setPen(ToQColor(framePen));
  p.setBrush(ToQColor(contentBackground));
  // The half-pixel inset keeps the 1-pixel frame of the panel's rounded rectangle on pixel
  // centres, inside the panel's geometry.
  p.drawRoundedRect(QRectF(panel_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  p.restore();
}

}  // namespace odolux::ui

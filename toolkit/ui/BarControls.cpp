/*
 * Provides three widgets used around lists. The first is a caption strip that paints headings over
 * a bound list's columns, or spreads its own captions evenly when no list is bound. The second is
 * a row of image command buttons that reports clicks as command ids and can switch to an
 * image-only compact form. The third is a selectable list of entries, each with an image, a bold
 * title and a one-line description. The button bar looks up buttons by object name, which
 * AddCommand sets to the command id, so SetEnabled and PopupPosition only reach buttons added that
 * way. The group list keeps its selection and hover as entry indices, with -1 meaning none, and
 * repaints on each change.
 */
#include "toolkit/ui/BarControls.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

using toolkit::UiAppearance;

// --- column strip --------------------------------------------------------------------------

CColumnWnd::CColumnWnd(QWidget* parent) : QWidget(parent) {}

// Repaints follow column resizes and horizontal scrolling of the list, so the captions stay above
// their columns; with a null list the strip keeps its own captions and paints columns of equal
// width.
void CColumnWnd::Bind(CListBase* list, bool takeColumns) {
  list_ = list;
  takeColumns_ = takeColumns;
  if (!list) return;
  connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
  connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  update();
}

QSize CColumnWnd::sizeHint() const {
  return QSize(200, QFontMetrics(font()).height() * 2);
}

void CColumnWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.fillRect(QRect(0, height() - 1, width(), 1),
             ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteFramePen)));
  // The count comes from the list model whenever a list is bound, even with takeColumns false;
  // captions_ entries past its end then read as empty strings through value().
  int columns = list_ ? list_->Model().columnCount() : captions_.size();
  for (int i = 0; i < columns; ++i) {
    QString caption =
        takeColumns_ && list_ ? list_->Model().Columns().value(i).caption : captions_.value(i);
    QFont f = font();
    QColor colour(40, 40, 40);
    // Prefixes are stripped in a fixed order: "<big>", then "<h1>" (anywhere) or "<b>", then a
    // colour. So "<big><b><red>Total" is big, bold and red, while "<red><b>Total" keeps the "<b>"
    // as text.
    if (caption.startsWith("<big>")) {
      caption.remove(0, 5);
      f.setPointSizeF(f.pointSizeF() + 2);
    }
    if (caption.contains("<h1>")) {
      caption.remove("<h1>");
      // The heading size setting is divided by ten to give points, e.g. 140 gives 14.0, and it
      // overrides any "<big>" increase.
      f.setPointSizeF(UiAppearance::Current().Setting(toolkit::kSettingHeadingSize) / 10.0);
    } else if (caption.startsWith("<b>")) {
      caption.remove(0, 3);
      f.setBold(true);
    }
    if (caption.startsWith("<red>")) {
      caption.remove(0, 5);
      colour = QColor(192, 0, 0);
    } else if (caption.startsWith("<green>")) {
      caption.remove(0, 7);
      colour = QColor(0, 129, 0);
    }
    QRect r;
    if (list_) {
      // The column's left edge in strip coordinates moves with the list's horizontal scroll
      // position, which is why Bind repaints on scroll changes.
      int x = list_->columnViewportPosition(i) + list_->viewport()->mapTo(this, QPoint(0, 0)).x();
      r = QRect(x, 0, list_->columnWidth(i), height());
    } else {
      // Unbound, the width is shared evenly: 300 pixels over 3 captions gives 100 each; max(1, …)
      // keeps the division defined.
      int w = width() / std::max(1, columns);
      r = QRect(i * w, 0, w, height());
    }
    Qt::Alignment align = list_ ? list_->Model().Columns().value(i).align : Qt::AlignLeft;
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter | Qt::TextSingleLine),
               caption);
  }
}

// --- button bar ----------------------------------------------------------------------------

CButtonBar::CButtonBar(QWidget* parent, int imageSize) : QWidget(parent), imageSize_(imageSize) {
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(4, 2, 4, 2);
  h->setSpacing(2);
  h->addStretch();
}

namespace {
constexpr const char* kCaptionProperty = "barCaption";
constexpr const char* kTooltipProperty = "barTooltip";
}  // namespace

// With imageSize_ 24 a compact button is 40 wide, and a full one is the wider of 40 and the
// caption advance plus 14.
QSize CButtonBar::ButtonSize(const QString& caption, bool compact) const {
  QFontMetrics fm(font());
  const int width =
      compact ? imageSize_ + 16 : std::max(imageSize_ + 16, fm.horizontalAdvance(caption) + 14);
  // The height stays: the bar does not jump when it turns compact.
  return QSize(width, imageSize_ + fm.height() + 12);
}

void CButtonBar::AddCommand(int commandId, const QString& caption, const QString& tooltip) {
  const UiAppearance& a = UiAppearance::Current();
  auto* b = new CImagelistButton(toolkit::strips::kCommands, a.CommandImages().ImageOf(commandId),
                                 imageSize_, this);
  // The object name is the command id in decimal; SetEnabled and PopupPosition find buttons by it.
  b->setObjectName(QString::number(commandId));
  b->SetImageOnTop(true);
  // Caption and tooltip are kept as properties so SetCompact and WidthFor can rebuild text and
  // size later.
  b->setProperty(kCaptionProperty, caption);
  b->setProperty(kTooltipProperty, tooltip);
  b->setAccessibleName(caption);
  // A button without an image keeps its caption: it would show nothing otherwise.
  const bool compact = compact_ && b->HasImage();
  b->setText(compact ? QString() : caption);
  // In compact form a missing tooltip falls back to the caption, so the button still tells what it
  // does.
  b->setToolTip(compact && tooltip.isEmpty() ? caption : tooltip);
  b->setFixedSize(ButtonSize(caption, compact));
  auto* h = static_cast<QHBoxLayout*>(layout());
  // Inserting before the last item, the stretch added by the constructor, keeps buttons in the
  // order added and packed at the left.
  h->insertWidget(h->count() - 1, b);
  connect(b, &QPushButton::clicked, this, [this, commandId] { emit command(commandId); });
}

void CButtonBar::SetEnabled(int commandId, bool on) {
  if (auto* b = findChild<QWidget*>(QString::number(commandId))) b->setEnabled(on);
}

void CButtonBar::SetCompact(bool compact) {
  if (compact == compact_) return;
  compact_ = compact;
  for (auto* b : findChildren<CImagelistButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Buttons without an image keep their caption and size, matching AddCommand.
    if (!b->HasImage()) continue;
    const QString caption = b->property(kCaptionProperty).toString();
    b->setText(compact ? QString() : caption);
    b->setFixedSize(ButtonSize(caption, compact));
    // A note set on a disabled button replaces the tooltip; it stays.
    const QString tooltip = b->property(kTooltipProperty).toString();
    // before is the tooltip this code set in the previous mode, and only a button still showing it
    // gets the new one. E.g. caption "Save" without tooltip: going compact sets "Save", and going
    // back clears it only if it still reads "Save".
    const QString before = !compact && tooltip.isEmpty() ? caption : tooltip;
    if (b->toolTip() == before) b->setToolTip(compact && tooltip.isEmpty() ? caption : tooltip);
  }
}

// Only buttons are counted: margins, each button's width in the requested form and the spacing
// between neighbours. E.g. imageSize_ 24 with two image buttons, compact: 4+4 + 40+40 + 2 = 90.
int CButtonBar::WidthFor(bool compact) const {
  const QMargins m = layout()->contentsMargins();
  int width = m.left() + m.right();
  int count = 0;
  for (auto* b : findChildren<CImagelistButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    width += ButtonSize(b->property(kCaptionProperty).toString(), compact && b->HasImage()).width();
    ++count;
  }
  return width + std::max(0, count - 1) * layout()->spacing();
}

QPoint CButtonBar::PopupPosition(int commandId, int popupWidth, bool rightAligned) const {
  const QWidget* b = findChild<QWidget*>(QString::number(commandId));
  // An unknown id falls back to the bar's own bottom-left corner.
  if (!b) return mapToGlobal(QPoint(0, height()));
  // Right-aligned, the popup's right edge meets the button's: a 30-wide button and a 100-wide
  // popup give x = -70.
  int x = rightAligned ? b->width() - popupWidth : 0;
  return b->mapToGlobal(QPoint(x, b->height()));
}

// --- group list ----------------------------------------------------------------------------

CNewGroupList::CNewGroupList(QWidget* parent) : QWidget(parent) {
  // Mouse tracking delivers moves without a pressed button, which the hover highlight needs;
  // strong focus lets the arrow keys reach keyPressEvent.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  SetImageStrip(UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 32);
}

void CNewGroupList::SetImageStrip(int stripId, int size) {
  images_ = ImageStrip::Load(stripId, size);
  update();
}

int CNewGroupList::AddEntry(const QString& title, const QString& description, int image) {
  entries_.push_back({title, description, image});
  updateGeometry();
  update();
  return entries_.size() - 1;
}

void CNewGroupList::Clear() {
  entries_.clear();
  // Clearing resets the selection without emitting selectionChanged.
  selected_ = hover_ = -1;
  update();
}

void CNewGroupList::SetSelected(int index) {
  // -1 clears the selection, and out-of-range or unchanged indices are ignored, so
  // selectionChanged fires only on a real change.
  if (index < -1 || index >= entries_.size() || index == selected_) return;
  selected_ = index;
  update();
  emit selectionChanged(index);
}

int CNewGroupList::EntryHeight() const {
  // An entry is tall enough for its image plus 12 or for two text lines plus 14, whichever is
  // larger.
  return std::max(images_.Size() + 12, 2 * QFontMetrics(font()).height() + 14);
}

int CNewGroupList::EntryAt(QPoint p) const {
  int i = p.y() / EntryHeight();
  // Integer division truncates toward zero, so y = -5 with height 50 would give entry 0; the y >=
  // 0 test rejects it.
  return p.y() >= 0 && i < entries_.size() ? i : -1;
}

QSize CNewGroupList::sizeHint() const {
  return QSize(240, EntryHeight() * entries_.size());
}

void CNewGroupList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  int h = EntryHeight();
  QColor accent = ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteAccent));
  for (int i = 0; i < entries_.size(); ++i) {
    QRect r(0, i * h, width(), h);
    // Selection outranks hover and adds a 3-pixel accent bar at the left edge.
    if (i == selected_) {
      p.fillRect(r, QColor(225, 238, 252));
      p.fillRect(QRect(0, r.top(), 3, h), accent);
    } else if (i == hover_) {
      p.fillRect(r, QColor(245, 248, 252));
    }
    int x = 10;
    QPixmap img = images_.Image(entries_[i].image);
    if (!img.isNull()) {
      p.drawPixmap(x, r.top() + (h - img.height()) / 2, img);
      x += img.width() + 10;
    }
    QFont bold = font();
    bold.setBold(true);
    QFontMetrics fm(font());
    // Title and description are centred vertically as a two-line block within the entry.
    int top = r.top() + (h - 2 * fm.height()) / 2;
    p.setFont(bold);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRect(x, top, width() - x - 6, fm.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
               entries_[i].title);
    p.setFont(font());
    p.setPen(QColor(110, 110, 110));
    p.drawText(QRect(x, top + fm.height(), width() - x - 6, fm.height()),
               int(Qt::AlignLeft | Qt::AlignVCenter),
               fm.elidedText(entries_[i].description, Qt::ElideRight, width() - x - 6));
    // Separators run only between entries and start where the text starts, not under the image.
    if (i + 1 < entries_.size())
      p.fillRect(QRect(x, r.bottom(), width() - x, 1), QColor(235, 238, 242));
  }
}

void CNewGroupList::mousePressEvent(QMouseEvent* e) {
  int i = EntryAt(e->position().toPoint());
  // A click below the last entry keeps the current selection.
  if (i >= 0) SetSelected(i);
}

void CNewGroupList::mouseMoveEvent(QMouseEvent* e) {
  int i = EntryAt(e->position().toPoint());
  if (i != hover_) {
    hover_ = i;
    // The cursor and repaint change only when the hovered entry changes, e.g. moving from an entry
    // into the empty space below.
    setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
}

void CNewGroupList::leaveEvent(QEvent*) {
  hover_ = -1;
  update();
}

void CNewGroupList::keyPressEvent(QKeyEvent* e) {
  // Down stops at the last entry; with no entries the target is -1, which SetSelected ignores as
  // the unchanged empty selection.
  if (e->key() == Qt::Key_Down)
    return SetSelected(std::min<int>(selected_ + 1, entries_.size() - 1));
  // Up from no selection goes to the first entry, since max(0, -2) is 0.
  if (e->key() == Qt::Key_Up) return SetSelected(std::max(0, selected_ - 1));
  QWidget::keyPressEvent(e);
}

}  // namespace odolux::ui

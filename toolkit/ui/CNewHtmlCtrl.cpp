/*
 * Draws markup text into an offscreen pixmap once per change and copies the scrolled slice of it
 * on each paint. The setters store into text_ or style_ and set dirty_; EnsureBuilt compares
 * dirty_, the built text and the viewport size and calls Rebuild when any differ, which lays the
 * text out with the shared measurer, sets the scroll range and paints the whole text height into
 * bitmap_. Mouse handling turns viewport positions into text positions by adding the scroll value
 * and hit-tests the hot areas of the last layout. Drag selection collects word indices into
 * selected_, which Rebuild hands to the layout through style_.selectedWords.
 */
#include "toolkit/ui/CNewHtmlCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <QWheelEvent>

#include "common/CommandIds.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitPainter.h"

namespace odolux::ui {

CNewHtmlCtrl::CNewHtmlCtrl(QWidget* parent, int controlId)
    : QAbstractScrollArea(parent), id_(controlId) {
  setFrameShape(QFrame::NoFrame);
  // Text wraps to the viewport width, so there is never anything to scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets mouseMoveEvent run with no button held, so the cursor can change over hot areas.
  viewport()->setMouseTracking(true);
  style_.baseFont = ToFontSpec(font());
  style_.line = toolkit::UiAppearance::Current().Palette(toolkit::kPaletteFramePen);
  // Addresses open in the desktop's programs, started without a shell.
  web_ = [](const QString& a) { QDesktopServices::openUrl(QUrl::fromUserInput(a)); };
  mail_ = [](const QString& a) { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + a)); };
  // Scrolling only changes which slice of bitmap_ paintEvent copies, so a repaint is enough and
  // nothing is rebuilt.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          [this] { viewport()->update(); });
}

void CNewHtmlCtrl::SetText(const QString& text) {
  // Setting the same text keeps the selection and the built bitmap.
  if (text == text_) return;
  text_ = text;
  // The selection holds word indices of the old layout, so it cannot carry over.
  selected_.clear();
  dirty_ = true;
  viewport()->update();
}

void CNewHtmlCtrl::SetBaseFont(const QFont& f) {
  // No repaint is requested here; the new font shows at the next paint.
  setFont(f);
  style_.baseFont = ToFontSpec(f);
  dirty_ = true;
}

void CNewHtmlCtrl::SetBackground(toolkit::Colorref c) {
  style_.background = c;
  // Lets the next Rebuild test the new background's luminance again.
  darkChecked_ = false;
  dirty_ = true;
  viewport()->update();
}

void CNewHtmlCtrl::SetTextColor(toolkit::Colorref c) {
  style_.textColor = c;
  dirty_ = true;
}

void CNewHtmlCtrl::LoadImageList(int stripId, int size) {
  images_ = ImageStrip::Load(stripId, size);
  // The size also goes into the style so the layout reserves that much room per image.
  style_.imageSize = size;
  dirty_ = true;
}

void CNewHtmlCtrl::SetPanelBitmap(const QPixmap& pm) {
  panelBitmap_ = pm;
  style_.panelBitmapSize = {pm.width(), pm.height()};
  dirty_ = true;
}

int CNewHtmlCtrl::MeasureHeight(int width) const {
  // A fresh layout that leaves layout_ and bitmap_ untouched; e.g. width 300 with a 16 px scroll
  // bar lays the text out 284 wide.
  int w = width - QWidget::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return toolkit::LayoutRichText(text_.toStdString(), w, style_, QtTextMeasurer::Instance()).height;
}

void CNewHtmlCtrl::AdaptToDarkBackground() {
  // Runs once per background; only a look setting above 0 and a luminance below 140 switch red,
  // blue and headings to light colours.
  if (darkChecked_) return;
  darkChecked_ = true;
  if (toolkit::UiAppearance::Current().Setting(toolkit::kSettingLook) > 0 &&
      toolkit::Luminance(style_.background) < 140) {
    style_.red = toolkit::Rgb(255, 200, 200);
    style_.blue = toolkit::Rgb(200, 200, 255);
    style_.heading = style_.textColor;
  }
}

void CNewHtmlCtrl::Rebuild() {
  AdaptToDarkBackground();
  const auto& m = QtTextMeasurer::Instance();
  std::string text = text_.toStdString();
  int width = viewport()->width();
  style_.selectedWords = &selected_;
  // Sizes come from loading ":/images/<id>.png"; a missing resource gives a null pixmap and so a 0
  // x 0 size.
  style_.bitmapSize = [](int id) {
    QPixmap pm(QStringLiteral(":/images/%1.png").arg(id));
    return toolkit::Point{pm.width(), pm.height()};
  };
  layout_ = toolkit::LayoutRichText(text, width, style_, m);
  // The scroll range follows the text height; the bar is laid out before the bitmap is drawn.
  int range = std::max(0, layout_.height - viewport()->height());
  verticalScrollBar()->setRange(0, range);
  verticalScrollBar()->setSingleStep(std::max(1, layout_.lineStep));
  verticalScrollBar()->setPageStep(std::max(1, layout_.lineStep));
  // Setting the range can show the scroll bar, which narrows the viewport; the text is then laid
  // out again at the narrower width.
  if (viewport()->width() != width) {
    layout_ = toolkit::LayoutRichText(text, viewport()->width(), style_, m);
  }
  // At least the viewport height, so a short text still has background under the whole viewport.
  int h = std::max(viewport()->height(), layout_.height);
  // The pixmap is allocated in device pixels while the painter works in logical pixels.
  qreal dpr = devicePixelRatioF();
  bitmap_ = QPixmap(QSize(std::max(1, viewport()->width()), std::max(1, h)) * dpr);
  bitmap_.setDevicePixelRatio(dpr);
  bitmap_.fill(ToQColor(style_.background));
  QPainter p(&bitmap_);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  RichPaintResources res;
  res.images = &images_;
  res.bitmap = [](int id) { return QPixmap(QStringLiteral(":/images/%1.png").arg(id)); };
  res.panelBitmap = panelBitmap_;
  PaintRichOps(p, layout_, res);
  // builtText_ and builtSize_ record what bitmap_ shows, for EnsureBuilt's comparison.
  builtText_ = text_;
  builtSize_ = viewport()->size();
  dirty_ = false;
}

void CNewHtmlCtrl::EnsureBuilt() {
  if (dirty_ || builtText_ != text_ || builtSize_ != viewport()->size()) Rebuild();
}

int CNewHtmlCtrl::ScrollRange() const {
  // Builds first so the range belongs to the current text and size.
  const_cast<CNewHtmlCtrl*>(this)->EnsureBuilt();
  return verticalScrollBar()->maximum();
}
int CNewHtmlCtrl::ScrollPosition() const {
  return verticalScrollBar()->value();
}

void CNewHtmlCtrl::paintEvent(QPaintEvent*) {
  EnsureBuilt();
  QPainter p(viewport());
  // The fill covers any part the copied slice does not reach.
  p.fillRect(viewport()->rect(), ToQColor(style_.background));
  int y = verticalScrollBar()->value();
  // The source rectangle is in device pixels, hence the scroll offset and size are multiplied by
  // the pixel ratio.
  p.drawPixmap(QPoint(0, 0), bitmap_,
               QRect(QPoint(0, y) * bitmap_.devicePixelRatio(),
                     viewport()->size() * bitmap_.devicePixelRatio()));
}

void CNewHtmlCtrl::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // Only marks dirty; the rebuild happens lazily at the next paint or hit test.
  dirty_ = true;
}

QPoint CNewHtmlCtrl::ToText(const QPoint& pos) const {
  return pos + QPoint(0, verticalScrollBar()->value());
}

void CNewHtmlCtrl::mousePressEvent(QMouseEvent* e) {
  EnsureBuilt();
  QPoint t = ToText(e->position().toPoint());
  int hot = layout_.HotAreaAt({t.x(), t.y()});
  // A left press on a hot area leaves the selection alone; elsewhere it starts a new one when
  // selection is enabled.
  if (e->button() == Qt::LeftButton && hot < 0 && selectable_) {
    anchor_ = t;
    dragging_ = true;
    selected_.clear();
    dirty_ = true;
    viewport()->update();
  }
  // Ignored right presses propagate to the parent widget.
  if (e->button() == Qt::RightButton) e->ignore();
}

void CNewHtmlCtrl::mouseMoveEvent(QMouseEvent* e) {
  EnsureBuilt();
  QPoint t = ToText(e->position().toPoint());
  viewport()->setCursor(layout_.HotAreaAt({t.x(), t.y()}) >= 0 ? Qt::PointingHandCursor
                                                               : Qt::ArrowCursor);
  if (dragging_ && (e->buttons() & Qt::LeftButton)) {
    // The box runs from the anchor to the pointer, one pixel wider and taller so a click without
    // movement still covers 1 x 1; every word rectangle touching it is selected.
    toolkit::Rect sel{std::min(anchor_.x(), t.x()), std::min(anchor_.y(), t.y()),
                      std::max(anchor_.x(), t.x()) + 1, std::max(anchor_.y(), t.y()) + 1};
    selected_.clear();
    for (size_t i = 0; i < layout_.wordRects.size(); ++i)
      if (layout_.wordRects[i].Intersects(sel)) selected_.insert(static_cast<int>(i));
    dirty_ = true;
    viewport()->update();
  }
}

void CNewHtmlCtrl::mouseReleaseEvent(QMouseEvent* e) {
  // Every left release ends a drag; web and mail areas go to their handlers and return, any other
  // release, a drag's end included, stores the hit area (or -1) and emits clicked.
  if (e->button() != Qt::LeftButton) return;
  dragging_ = false;
  EnsureBuilt();
  QPoint t = ToText(e->position().toPoint());
  int hot = layout_.HotAreaAt({t.x(), t.y()});
  if (hot >= 0 && layout_.hotAreas[hot].kind == toolkit::HotAreaKind::kWeb) {
    if (web_) web_(QString::fromStdString(layout_.hotAreas[hot].address));
    return;
  }
  if (hot >= 0 && layout_.hotAreas[hot].kind == toolkit::HotAreaKind::kMail) {
    if (mail_) mail_(QString::fromStdString(layout_.hotAreas[hot].address));
    return;
  }
  clickedButton_ = hot;
  emit clicked(id_);
}

void CNewHtmlCtrl::wheelEvent(QWheelEvent* e) {
  // Deltas accumulate; each full 120 (one wheel notch) moves one single step, positive deltas
  // upward, and the remainder is kept, so two events of 60 make one step.
  wheelRemainder_ += e->angleDelta().y();
  while (std::abs(wheelRemainder_) >= 120) {
    int step = wheelRemainder_ > 0 ? -1 : 1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                  step * verticalScrollBar()->singleStep());
    wheelRemainder_ += step * 120;
  }
  // Always accepted, so the parent never scrolls from this panel's wheel events, even at the ends.
  e->accept();
}

QString CNewHtmlCtrl::PlainText() const {
  const_cast<CNewHtmlCtrl*>(this)->EnsureBuilt();
  QString out;
  int lastTop = INT_MIN;
  for (size_t i = 0; i < layout_.words.size(); ++i) {
    // Words are joined as they stand within a line; a space is added only where a word starts
    // lower than the one before.
    if (lastTop != INT_MIN && layout_.wordRects[i].top > lastTop && !out.endsWith(' ')) out += ' ';
    out += QString::fromStdString(layout_.words[i]);
    lastTop = layout_.wordRects[i].top;
  }
  return out.simplified();
}

QString CNewHtmlCtrl::SelectedText() const {
  QString out;
  // The set iterates in ascending word index, i.e. layout order; every pair of words is joined
  // with one space.
  for (int i : selected_) {
    if (!out.isEmpty() && !out.endsWith(' ')) out += ' ';
    out += QString::fromStdString(layout_.words[i]);
  }
  return out.simplified();
}

void CNewHtmlCtrl::keyPressEvent(QKeyEvent* e) {
  bool copy = (e->modifiers() & Qt::ControlModifier) &&
              (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert);
  // Ctrl+C and Ctrl+Insert copy the whole text, not the selection; other keys go to the scroll
  // area.
  if (copy && copyable_) {
    QApplication::clipboard()->setText(PlainText());
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void CNewHtmlCtrl::contextMenuEvent(QContextMenuEvent* e) {
  // Without selection there is no menu here; the chosen action copies only the selected words.
  if (!selectable_) return QAbstractScrollArea::contextMenuEvent(e);
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("Text kopieren"));
  copy->setData(command::kCopyText);
  if (menu.exec(e->globalPos()) == copy) QApplication::clipboard()->setText(SelectedText());
}

}  // namespace odolux::ui

/*
 * Implements the markup label. Each paint lays the text out again inside the area left after the
 * optional icon and two arrows, shifted for the chosen alignment, and keeps that layout in layout_
 * for link hit tests and LinkMenuPoint. A cached height avoids re-measuring unchanged text at an
 * unchanged width, and the arrow and inline image strips are reloaded only when their size or tint
 * changes. Arrows step through command() at once and then on a timer while held. Links with a menu
 * signal on press and pop the menu, while other links, or a label without links, signal on
 * release.
 */
#include "toolkit/ui/CHtmlTextCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitPainter.h"

namespace odolux::ui {

using toolkit::Colorref;

CHtmlTextCtrl::CHtmlTextCtrl(QWidget* parent, int controlId)
    : QWidget(parent), id_(controlId), style_(toolkit::LabelStyle::FromAppearance()) {
  // The style's font starts as the widget's font; SetBaseFont keeps the two in step.
  style_.baseFont = ToFontSpec(font());
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // The timer drives arrow auto-repeat: mousePressEvent starts it, and RepeatTick or
  // mouseReleaseEvent stops it.
  connect(&repeat_, &QTimer::timeout, this, &CHtmlTextCtrl::RepeatTick);
}

void CHtmlTextCtrl::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  // updateGeometry lets layouts ask again for sizeHint and heightForWidth, which depend on the
  // text.
  updateGeometry();
}

void CHtmlTextCtrl::SetBaseFont(const QFont& font) {
  setFont(font);
  style_.baseFont = ToFontSpec(font);
  measuredText_.clear();
  update();
}

void CHtmlTextCtrl::SetFocusable(bool on) {
  focusable_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void CHtmlTextCtrl::SetIcon(int stripId, int index, int size) {
  iconStrip_ = stripId;
  iconIndex_ = index;
  iconSize_ = size;
  // A strip id of 0 means no icon, and the resulting empty strip makes paint skip it.
  icons_ = stripId ? ImageStrip::Load(stripId, size) : ImageStrip();
  update();
}

void CHtmlTextCtrl::SetArrows(bool on, bool linkColoured) {
  arrows_ = on;
  arrowsLinkColoured_ = linkColoured;
  // Resetting the arrow strip makes the next paint load it again in the tint chosen here.
  arrowImages_ = ImageStrip();
  update();
}

void CHtmlTextCtrl::SetLinkMenus(const QVector<QMenu*>& menus) {
  linkMenus_.clear();
  for (QMenu* m : menus) linkMenus_.push_back(m);
}

int CHtmlTextCtrl::ArrowSide() const {
  // The line height of an empty layout gives the arrow side, capped at the widget height but never
  // below 16: a line of 20 in a 14-high widget gives 16.
  int line =
      toolkit::LayoutLabelMarkup("", {0, 0, 100, 100}, style_, QtTextMeasurer::Instance(), false)
          .lineHeight;
  return std::max(16, std::min(line, height()));
}

QRect CHtmlTextCtrl::TextArea() const {
  QRect r = rect();
  // The icon reserves its size plus a fifth, e.g. 32 + 6 = 38 pixels, and the arrows reserve two
  // squares.
  if (iconIndex_ >= 0 && iconStrip_) r.setLeft(r.left() + iconSize_ + iconSize_ / 5);
  if (arrows_) r.setLeft(r.left() + 2 * ArrowSide());
  return r;
}

int CHtmlTextCtrl::MeasureHeight(int width) const {
  QRect area = TextArea();
  // The reserved left part is kept: with 38 reserved, a request for 300 measures a 262-wide area.
  if (width > 0) area.setWidth(width - (rect().width() - area.width()));
  return toolkit::LayoutLabelMarkup(text_.toStdString(), ToRect(area), style_,
                                    QtTextMeasurer::Instance(), false)
      .height;
}

int CHtmlTextCtrl::MeasureWidth() const {
  // A box 2^20 pixels wide keeps lines from wrapping, so widestLine is the natural width.
  return toolkit::LayoutLabelMarkup(text_.toStdString(), {0, 0, 1 << 20, 1 << 20}, style_,
                                    QtTextMeasurer::Instance(), false)
      .widestLine;
}

QSize CHtmlTextCtrl::sizeHint() const {
  // Adds the margins and the reserved left part to the widest line, caps the width at 600 and asks
  // for the height at that width.
  int w = std::min(MeasureWidth() + 2 * style_.margin + (rect().width() - TextArea().width()), 600);
  return QSize(w, MeasureHeight(w));
}

void CHtmlTextCtrl::resizeEvent(QResizeEvent*) {
  // Resizing drops the text cache and loads the icon strip again at the same size.
  measuredText_.clear();
  icons_ = iconStrip_ ? ImageStrip::Load(iconStrip_, iconSize_) : ImageStrip();
}

void CHtmlTextCtrl::Relayout() {
  const auto& m = QtTextMeasurer::Instance();
  QRect area = TextArea();
  std::string text = text_.toStdString();
  // The height is re-measured only when the text (or the size) changed.
  if (measuredText_ != text_ || measuredWidth_ != area.width()) {
    measuredHeight_ = toolkit::LayoutLabelMarkup(text, ToRect(area), style_, m, false).height;
    measuredText_ = text_;
    measuredWidth_ = area.width();
  }
  int dy = 0;
  // Bottom alignment leaves one pixel free below the text, while centring splits the free height,
  // which goes negative and moves the text up when it overflows.
  if (valign_ == VAlign::kBottom)
    dy = area.height() - 1 - measuredHeight_;
  else if (valign_ == VAlign::kCenter)
    dy = (area.height() - measuredHeight_) / 2;
  int dx = 0;
  // Horizontal offsets need the widest line, so a second layout pass runs only for right or centre
  // alignment, and both clamp at 0 to keep wide text at the left. E.g. area 200 wide, margin 4,
  // widest 120: right gives 72, centre 36.
  if (halign_ != HAlign::kLeft) {
    int widest = toolkit::LayoutLabelMarkup(text, ToRect(area), style_, m, false).widestLine;
    if (halign_ == HAlign::kRight)
      dx = std::max(0, area.right() + 1 - 2 * style_.margin - widest - area.left());
    else
      dx = std::max(0, (area.width() - 2 * style_.margin - widest) / 2);
  }
  toolkit::Rect target = ToRect(area).Translated(dx, dy);
  // This final layout, with its last argument true, is what paint draws and what link hit tests
  // read.
  layout_ = toolkit::LayoutLabelMarkup(text, target, style_, m, true);
}

void CHtmlTextCtrl::paintEvent(QPaintEvent*) {
  // Laying out on each paint keeps layout_ matching what is on screen, and clicks are tested
  // against it.
  Relayout();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Background: flat, gradient, or the parent shows through (transparent).
  if (background_ != toolkit::kTransparent) {
    if (gradient_) {
      QLinearGradient g(0, 0, 0, height());
      g.setColorAt(0, ToQColor(background_));
      g.setColorAt(1, Qt::white);
      p.fillRect(rect(), g);
    } else {
      p.fillRect(rect(), ToQColor(background_));
    }
  }
  int x = 0;
  if (iconIndex_ >= 0 && !icons_.IsEmpty()) {
    int y = iconAlign_ == 4   ? (height() - iconSize_) / 2
            : iconAlign_ == 8 ? height() - iconSize_
                              : 0;
    p.drawPixmap(0, y, icons_.Image(iconIndex_));
    x += iconSize_ + iconSize_ / 5;
  }
  if (arrows_) {
    int side = ArrowSide();
    // A transparent background counts as white when picking the arrow tint.
    Colorref base =
        background_ == toolkit::kTransparent ? toolkit::Rgb(255, 255, 255) : background_;
    Colorref tint = arrowsLinkColoured_
                        ? style_.link
                        : toolkit::Shade(base, toolkit::Luminance(base) >= 221 ? -30 : 30);
    // The arrow strip is reloaded when the side changes, e.g. after the widget height drops below
    // the line height.
    if (arrowImages_.IsEmpty() || arrowImages_.Size() != side)
      arrowImages_ = ImageStrip::Load(toolkit::strips::kArrows, side, true, tint);
    int y = (height() - side) / 2;
    p.drawPixmap(x, y, arrowImages_.Image(0));
    p.drawPixmap(x + side, y, arrowImages_.Image(1));
  }
  // The inline images follow the contrast colour of the background; recomputed on change only.
  Colorref contrast = toolkit::ContrastTextColor(
      background_ == toolkit::kTransparent ? toolkit::Rgb(255, 255, 255) : background_);
  if (contrast != inlineTint_) {
    inlineImages_ = ImageStrip::Load(toolkit::strips::kInlineIcons, 32, true, contrast);
    inlineTint_ = contrast;
  }
  PaintLabelOps(p, layout_, inlineImages_, rect());
  if (border_) {
    p.setPen(ToQColor(toolkit::Rgb(230, 230, 230)));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The dotted focus frame in the link colour shows only on labels made focusable.
  if (focusable_ && hasFocus()) {
    QPen pen(ToQColor(style_.link));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void CHtmlTextCtrl::Notify() {
  emit command(id_);
}

int CHtmlTextCtrl::ArrowAt(QPoint pos) const {
  if (!arrows_) return -1;
  int side = ArrowSide();
  // Arrows start after the icon's reserved width, as in TextArea.
  int x0 = (iconIndex_ >= 0 && iconStrip_) ? iconSize_ + iconSize_ / 5 : 0;
  QRect first(x0, (height() - side) / 2, side, side);
  if (first.contains(pos)) return 0;
  if (first.translated(side, 0).contains(pos)) return 1;
  return -1;
}

void CHtmlTextCtrl::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  if (focusable_) setFocus();
  QPoint pos = e->position().toPoint();
  // hitArrow_ stays readable through HitArrow() when command() reaches the owner: 0 for the first
  // arrow, 1 for the second.
  hitArrow_ = ArrowAt(pos);
  if (hitArrow_ >= 0) {
    // The arrow steps at once and then repeats while the button stays down over it.
    clickedLink_ = -1;
    held_ = true;
    lastPos_ = pos;
    // Grabbing the mouse delivers the release here even after the pointer has left the label, so
    // the repeat ends.
    grabMouse();
    Notify();
    firstRepeat_ = true;
    repeat_.start(repeatDelay_);
    return;
  }
  // A pressed link with its own menu signals at once and pops the menu, and the release then does
  // nothing for it.
  clickedLink_ = layout_.LinkAt({pos.x(), pos.y()});
  if (clickedLink_ >= 0 && clickedLink_ < linkMenus_.size() && linkMenus_[clickedLink_]) {
    emit command(id_);
    linkMenus_[clickedLink_]->popup(LinkMenuPoint(halign_ == HAlign::kRight));
  }
}

void CHtmlTextCtrl::RepeatTick() {
  // The first tick follows repeatDelay_; restarting here switches the timer to repeatInterval_ for
  // the ticks after it.
  if (firstRepeat_) {
    firstRepeat_ = false;
    repeat_.start(repeatInterval_);
  }
  if (!held_ || hitArrow_ < 0) {
    repeat_.stop();
    releaseMouse();
    return;
  }
  // Steps pause while the held pointer is away from the arrows and resume when it returns, because
  // the timer keeps running.
  if (ArrowAt(lastPos_) >= 0) Notify();
}

void CHtmlTextCtrl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  // Ending an arrow hold signals nothing more, because the press already stepped once.
  if (held_) {
    held_ = false;
    repeat_.stop();
    releaseMouse();
    return;
  }
  QPoint pos = e->position().toPoint();
  int link = layout_.LinkAt({pos.x(), pos.y()});
  if (clickedLink_ >= 0 && clickedLink_ < linkMenus_.size() && linkMenus_[clickedLink_]) return;
  // A plain link fires only when pressed and released on the same link, so pressing link 1 and
  // releasing on link 2 does nothing. A label without links fires on any release inside it.
  if ((clickedLink_ >= 0 && link == clickedLink_) ||
      (layout_.links.empty() && rect().contains(pos)))
    Notify();
}

void CHtmlTextCtrl::mouseMoveEvent(QMouseEvent* e) {
  QPoint pos = e->position().toPoint();
  // lastPos_ lets RepeatTick tell whether the held pointer is still over an arrow.
  if (held_) lastPos_ = pos;
  bool hot = layout_.LinkAt({pos.x(), pos.y()}) >= 0 || ArrowAt(pos) >= 0;
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CHtmlTextCtrl::keyPressEvent(QKeyEvent* e) {
  // Return, Enter and Down act like a click, but only on a label made focusable.
  if (focusable_ &&
      (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down)) {
    Notify();
    return;
  }
  QWidget::keyPressEvent(e);
}

QPoint CHtmlTextCtrl::LinkMenuPoint(bool rightEnd) const {
  // Without links the menu opens at the label's bottom-left corner.
  if (layout_.links.empty()) return mapToGlobal(QPoint(0, height()));
  const toolkit::LabelLink& l = layout_.links.front();
  // For a link that wraps, the point sits under its first line, using endX for the right end.
  int x = rightEnd ? (l.multiLine ? l.endX : l.bounds.right) : l.bounds.left;
  int y = (l.multiLine ? l.firstLineBottom : l.bounds.bottom) + 4;
  return mapToGlobal(QPoint(x, y));
}

}  // namespace odolux::ui

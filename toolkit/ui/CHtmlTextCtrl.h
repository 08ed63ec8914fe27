#pragma once
// The markup label: lays out and draws a markup text with word wrap, headings, colours, links,
// colour squares and small images; reports clicks on links (and on its arrows) to its owner
// through command(), and measures the height or width a text needs.
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/ui/ImageStrip.h"

#include <QMenu>

namespace odolux::ui {

class CHtmlTextCtrl : public QWidget {
  Q_OBJECT
 public:
  enum class VAlign { kTop, kCenter, kBottom };
  enum class HAlign { kLeft, kRight, kCenter };

  explicit CHtmlTextCtrl(QWidget* parent = nullptr, int controlId = 0);

  void SetText(const QString& text);
  QString Text() const { return text_; }
  int ControlId() const { return id_; }

  // Owner settings (fields of the label); colours are 0x00BBGGRR, kTransparent lets the parent
  // show through.
  toolkit::LabelStyle& Style() { return style_; }
  void SetBaseFont(const QFont& font);
  void SetBackground(toolkit::Colorref c) {
    background_ = c;
    update();
  }
  toolkit::Colorref Background() const { return background_; }
  void SetTextColor(toolkit::Colorref c) {
    style_.textColor = c;
    update();
  }
  void SetGradient(bool on) {
    gradient_ = on;
    update();
  }
  void SetBorder(bool on) {
    border_ = on;
    update();
  }
  void SetFocusable(bool on);
  void SetVAlign(VAlign a) {
    valign_ = a;
    update();
  }
  void SetHAlign(HAlign a) {
    halign_ = a;
    update();
  }
  // Icon from an image strip resource; index -1 = none. Alignment 4 centred, 8 bottom, else top.
  void SetIcon(int stripId, int index, int size = 32);
  void SetIconIndex(int index) {
    iconIndex_ = index;
    update();
  }
  void SetIconAlign(int align) {
    iconAlign_ = align;
    update();
  }
  // Two arrow images at the left; in the link colour or a shade of the background.
  void SetArrows(bool on, bool linkColoured = true);
  // Auto-repeat of the arrows: first delay and then the interval, in milliseconds (defaults:
  // keyboard delay 1 = 500 ms, keyboard speed 31 = 28 ms).
  void SetRepeatTimings(int delayMs, int intervalMs) {
    repeatDelay_ = delayMs;
    repeatInterval_ = intervalMs;
  }
  // Per link index, a menu that pops up under the link when it is pressed.
  void SetLinkMenus(const QVector<QMenu*>& menus);

  // Measuring: the height the text needs at `width` (0 = current width), the widest line.
  int MeasureHeight(int width = 0) const;
  int MeasureWidth() const;

  // Queries for the owner after command().
  int ClickedLink() const { return clickedLink_; }
  int HitArrow() const { return hitArrow_; }
  // Screen point 4 pixels below the first link, at its left or right end.
  QPoint LinkMenuPoint(bool rightEnd = false) const;
  // The link areas of the last paint (widget coordinates), for tests and owners.
  const toolkit::LabelLayout& LastLayout() const { return layout_; }

  QSize sizeHint() const override;
  // A text that wraps asks its layout for the height it needs at the width it gets, so that
  // nothing is cut off below the last line a narrower window leaves room for.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return MeasureHeight(width); }

 signals:
  // A click on a link (or anywhere when the text has no links), Return/Down on a focusable
  // label, or an auto-repeat step of an arrow.
  void command(int controlId);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QRect TextArea() const;
  int ArrowSide() const;
  int ArrowAt(QPoint p) const;
  void Relayout();
  void Notify();
  void RepeatTick();

  int id_;
  QString text_;
  toolkit::LabelStyle style_;
  toolkit::Colorref background_ = toolkit::Rgb(255, 255, 255);
  bool gradient_ = false, border_ = false, focusable_ = false;
  VAlign valign_ = VAlign::kTop;
  HAlign halign_ = HAlign::kLeft;
  int iconStrip_ = 0, iconIndex_ = -1, iconSize_ = 32, iconAlign_ = 4;
  ImageStrip icons_;
  bool arrows_ = false, arrowsLinkColoured_ = true;
  ImageStrip arrowImages_;
  ImageStrip inlineImages_;
  toolkit::Colorref inlineTint_ = 0xFFFFFFFF;
  QVector<QPointer<QMenu>> linkMenus_;
  toolkit::LabelLayout layout_;
  QString measuredText_;
  int measuredWidth_ = -1, measuredHeight_ = 0;
  int clickedLink_ = -1, hitArrow_ = -1;
  QTimer repeat_;
  bool firstRepeat_ = true;
  bool held_ = false;
  QPoint lastPos_;
  int repeatDelay_ = (1 + 1) * 250;
  int repeatInterval_ = 400 - 12 * 31;
};

}  // namespace odolux::ui

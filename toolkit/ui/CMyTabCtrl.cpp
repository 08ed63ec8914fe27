#include "toolkit/ui/CMyTabCtrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

CMyTabCtrl::CMyTabCtrl(const QStringList& captions, QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  SetCaptions(captions);
}

void CMyTabCtrl::SetCaptions(const QStringList& captions) {
  captions_ = captions;
  selected_ = std::clamp(selected_, 0, std::max(0, int(captions_.size()) - 1));
  update();
  updateGeometry();
}

void CMyTabCtrl::SetSelected(int index) {
  if (index < 0 || index >= captions_.size()) return;
  selected_ = index;
  update();
}

QList<int> CMyTabCtrl::CaptionWidths() const {
  QFont bold = font();
  bold.setBold(true);
  QFontMetrics fm(bold);
  QList<int> widths;
  for (const QString& c : captions_) widths.push_back(fm.horizontalAdvance(c));
  return widths;
}

int CMyTabCtrl::WidthWithPadding(const QList<int>& captionWidths, int padding) {
  int total = 0;
  for (int w : captionWidths) total += w + padding;
  return total + kGap * std::max(0, int(captionWidths.size()) - 1);
}

QList<QRect> CMyTabCtrl::TabRects() const {
  const QList<int> widths = CaptionWidths();
  int padding = kPadding;
  if (!widths.isEmpty() && width() < WidthWithPadding(widths, kPadding)) {
    const int spare = width() - WidthWithPadding(widths, 0);
    padding = std::clamp(spare / int(widths.size()), kMinimumPadding, kPadding);
  }
  QList<QRect> rects;
  int x = 0;
  for (int w : widths) {
    rects.push_back(QRect(x, 0, w + padding, height()));
    x += w + padding + kGap;
  }
  return rects;
}

int CMyTabCtrl::TabAt(QPoint p) const {
  QList<QRect> rects = TabRects();
  for (int i = 0; i < rects.size(); ++i)
    if (rects[i].contains(p)) return i;
  return -1;
}

QSize CMyTabCtrl::sizeHint() const {
  return QSize(captions_.isEmpty() ? 100 : WidthWithPadding(CaptionWidths(), kPadding),
               QFontMetrics(font()).height() + 16);
}

QSize CMyTabCtrl::minimumSizeHint() const {
  return QSize(captions_.isEmpty() ? 100 : WidthWithPadding(CaptionWidths(), kMinimumPadding),
               sizeHint().height());
}

void CMyTabCtrl::mousePressEvent(QMouseEvent* e) {
  int i = TabAt(e->position().toPoint());
  if (i < 0) return;
  selected_ = i;
  update();
  emit clicked();
}

void CMyTabCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor accent = ToQColor(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteAccent));
  p.fillRect(QRect(0, height() - 1, width(), 1),
             ToQColor(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteFramePen)));
  QList<QRect> rects = TabRects();
  for (int i = 0; i < rects.size(); ++i) {
    QFont f = font();
    f.setBold(i == selected_);
    p.setFont(f);
    p.setPen(i == selected_ ? QColor(20, 20, 20) : QColor(90, 96, 104));
    p.drawText(rects[i], int(Qt::AlignCenter), captions_[i]);
    if (i == selected_)
      p.fillRect(QRect(rects[i].left(), height() - 3, rects[i].width(), 3), accent);
  }
}

}  // namespace odolux::ui

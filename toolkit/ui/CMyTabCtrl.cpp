#include "toolkit/ui/CMyTabCtrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

CMyTabCtrl::CMyTabCtrl(const QStringList& captions, QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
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

QList<QRect> CMyTabCtrl::TabRects() const {
  QList<QRect> rects;
  QFont bold = font();
  bold.setBold(true);
  QFontMetrics fm(bold);
  int x = 0;
  for (const QString& c : captions_) {
    int w = fm.horizontalAdvance(c) + 28;
    rects.push_back(QRect(x, 0, w, height()));
    x += w + 2;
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
  QList<QRect> r = TabRects();
  return QSize(r.isEmpty() ? 100 : r.back().right() + 1, QFontMetrics(font()).height() + 16);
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

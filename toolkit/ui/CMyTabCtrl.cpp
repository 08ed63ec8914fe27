/*
 * Draws a row of tab captions as a button: a press on a tab selects it and emits clicked().
 * Captions are measured in bold, so a tab keeps its width whether or not it is selected. TabRects
 * shrinks the padding between kPadding and kMinimumPadding to fit the width, and where even the
 * minimum padding does not fit, each caption splits at its best space into two lines.
 * Height-for-width in the size policy lets the layout give the strip that second line.
 */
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
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  SetCaptions(captions);
}

void CMyTabCtrl::SetCaptions(const QStringList& captions) {
  captions_ = captions;
  // The selection is clamped into the new list, and with no captions it becomes 0.
  selected_ = std::clamp(selected_, 0, std::max(0, int(captions_.size()) - 1));
  update();
  updateGeometry();
}

void CMyTabCtrl::SetSelected(int index) {
  if (index < 0 || index >= captions_.size()) return;
  selected_ = index;
  update();
}

QString CMyTabCtrl::Shown(const QString& caption, bool twoLines) const {
  if (!twoLines) return caption;
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  QString best = caption;
  int bestWidth = fm.horizontalAdvance(caption);
  // Each space after the first character is tried, and the split with the narrower longer half
  // wins; the caption stays whole unless splitting makes it narrower. E.g. "Open file list"
  // compares "Open" and "file list" with "Open file" and "list".
  for (qsizetype at = caption.indexOf(' '); at > 0; at = caption.indexOf(' ', at + 1)) {
    const int wider =
        std::max(fm.horizontalAdvance(caption.left(at)), fm.horizontalAdvance(caption.mid(at + 1)));
    if (wider < bestWidth) {
      bestWidth = wider;
      best = caption.left(at) + '\n' + caption.mid(at + 1);
    }
  }
  return best;
}

QList<int> CMyTabCtrl::CaptionWidths(bool twoLines) const {
  QFont bold = font();
  bold.setBold(true);
  QFontMetrics fm(bold);
  QList<int> widths;
  for (const QString& c : captions_) {
    int widest = 0;
    for (const QString& line : Shown(c, twoLines).split('\n'))
      widest = std::max(widest, fm.horizontalAdvance(line));
    widths.push_back(widest);
  }
  return widths;
}

bool CMyTabCtrl::TwoLines(int width) const {
  // Two lines are chosen when the widths from CaptionWidths() at minimum padding, plus gaps,
  // exceed the given width.
  return !captions_.isEmpty() && width < WidthWithPadding(CaptionWidths(), kMinimumPadding);
}

int CMyTabCtrl::WidthWithPadding(const QList<int>& captionWidths, int padding) {
  int total = 0;
  for (int w : captionWidths) total += w + padding;
  return total + kGap * std::max(0, int(captionWidths.size()) - 1);
}

QList<QRect> CMyTabCtrl::TabRects() const {
  const QList<int> widths = CaptionWidths(TwoLines(width()));
  int padding = kPadding;
  if (!widths.isEmpty() && width() < WidthWithPadding(widths, kPadding)) {
    // spare is the width left after captions and gaps, shared equally as padding and clamped: 60
    // spare over three tabs gives 20 each, unless that lies outside kMinimumPadding to kPadding.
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
  return QSize(captions_.isEmpty() ? 100 : WidthWithPadding(CaptionWidths(true), kMinimumPadding),
               sizeHint().height());
}

int CMyTabCtrl::heightForWidth(int width) const {
  // Doubles the text height when two-line captions are needed at that width, then adds 16.
  return QFontMetrics(font()).height() * (TwoLines(width) ? 2 : 1) + 16;
}

void CMyTabCtrl::mousePressEvent(QMouseEvent* e) {
  int i = TabAt(e->position().toPoint());
  if (i < 0) return;
  // A press on the selected tab still emits clicked(), while a press between tabs or past the last
  // does nothing.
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
  const bool twoLines = TwoLines(width());
  for (int i = 0; i < rects.size(); ++i) {
    QFont f = font();
    f.setBold(i == selected_);
    p.setFont(f);
    p.setPen(i == selected_ ? QColor(20, 20, 20) : QColor(90, 96, 104));
    // The text box stops 3 pixels short of the bottom, above the accent bar of the selected tab.
    p.drawText(rects[i].adjusted(0, 0, 0, -3), int(Qt::AlignCenter), Shown(captions_[i], twoLines));
    if (i == selected_)
      p.fillRect(QRect(rects[i].left(), height() - 3, rects[i].width(), 3), accent);
  }
}

}  // namespace odolux::ui

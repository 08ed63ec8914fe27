/*
 * Shows a report as rows of text whose cells are separated by tabs, painted row by row with
 * whole-row vertical scrolling. rows_ and data_ hold each row's text and value; Relayout turns
 * them into geometry_ (row heights and total width) and caches it by row count and width, and
 * UpdateScrollRanges derives lastFirstRow_ and the scroll bar ranges from that. firstRow_ is the
 * top row, moved by ScrollTo or the scroll bar. Each paint records the link rectangles it draws
 * into links_, which the mouse handlers hit-test; mouse and keys select only rows whose data is
 * non-zero.
 */
#include "toolkit/ui/CReportCtrl.h"

#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextStream>

#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitPainter.h"

namespace odolux::ui {

CReportCtrl::CReportCtrl(QWidget* parent, int controlId)
    : QAbstractScrollArea(parent), id_(controlId) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
}

int CReportCtrl::AddRow(const QString& text, int data) {
  QString t = text;
  // '|' separates cells here; AddCells takes tab-separated text as it is.
  t.replace('|', '\t');
  // No layout here; the changed row count makes the next Relayout rebuild.
  return AddCells(t, data);
}

int CReportCtrl::AddCells(const QString& text, int data) {
  rows_.push_back(text);
  data_.push_back(data);
  return rows_.size() - 1;
}

void CReportCtrl::Clear() {
  rows_.clear();
  data_.clear();
  geometry_ = {};
  // -1 never matches a row count, so the next Relayout always rebuilds.
  cachedRowCount_ = -1;
  selected_ = -1;
  firstRow_ = 0;
  lastFirstRow_ = 0;
  viewport()->update();
}

bool CReportCtrl::Load(const QString& fileName) {
  QFile f(fileName);
  // A file that cannot be opened leaves the current rows untouched.
  if (!f.open(QIODevice::ReadOnly)) return false;
  Clear();
  QTextStream in(&f);
  while (!in.atEnd()) {
    QString line = in.readLine();
    line.remove('\r').remove('\n');
    // Loaded rows get data 0, so neither mouse nor keys can select them.
    AddRow(line, 0);
  }
  RefreshLayout();
  return true;
}

int CReportCtrl::SelectedData() const {
  return selected_ >= 0 && selected_ < data_.size() ? data_[selected_] : 0;
}

void CReportCtrl::SetHorizontalScrolling(bool on) {
  hScroll_ = on;
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  UpdateScrollRanges();
}

int CReportCtrl::AvailableHeight() const {
  return viewport()->height() - 2 * kMarginY;
}

void CReportCtrl::Relayout(bool force) {
  // Only a cache key; together with the row count it decides whether a new layout is needed.
  int width = viewport()->width() - 25 - 2 * kMarginX;
  if (!force && cachedRowCount_ == rows_.size() && cachedWidth_ == width) return;
  std::vector<std::string> rows;
  rows.reserve(rows_.size());
  for (const QString& r : rows_) rows.push_back(r.toStdString());
  geometry_ = toolkit::LayoutReport(rows, style_, QtTextMeasurer::Instance());
  cachedRowCount_ = rows_.size();
  cachedWidth_ = width;
  UpdateScrollRanges();
}

void CReportCtrl::RefreshLayout() {
  Relayout(false);
  viewport()->update();
}

void CReportCtrl::UpdateScrollRanges() {
  int avail = AvailableHeight();
  int n = static_cast<int>(geometry_.rowHeights.size());
  int sum = 0;
  lastFirstRow_ = 0;
  // Sums heights from the bottom; lastFirstRow_ is the smallest first row from which all remaining
  // rows fit, e.g. ten 20 px rows in 70 px give 7, rows 7..9 using 60 px; if everything fits it
  // stays 0.
  for (int i = n - 1; i >= 0; --i) {
    sum += geometry_.rowHeights[i];
    if (sum > avail) {
      lastFirstRow_ = i + 1;
      break;
    }
  }
  lastFirstRow_ = std::min(lastFirstRow_, std::max(0, n - 1));
  firstRow_ = std::clamp(firstRow_, 0, lastFirstRow_);
  hRange_ = hScroll_ ? std::max(0, geometry_.width + 2 * kMarginX - viewport()->width()) : 0;
  // An offset beyond the new range goes back to the left edge.
  if (hOffset_ >= hRange_) hOffset_ = 0;
  // Not blocked: the scroll area shows or hides its bars on the range signals.
  int first = firstRow_, offset = hOffset_;
  verticalScrollBar()->setRange(0, lastFirstRow_);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(3);
  horizontalScrollBar()->setRange(0, std::max(0, hRange_ - 1));
  horizontalScrollBar()->setSingleStep(10);
  horizontalScrollBar()->setPageStep(30);
  verticalScrollBar()->setValue(first);
  horizontalScrollBar()->setValue(offset);
  firstRow_ = first;
  hOffset_ = offset;
}

void CReportCtrl::scrollContentsBy(int, int) {
  // The bar value is a row index, not pixels, so nothing is scrolled; the next paint simply starts
  // at firstRow_.
  firstRow_ = std::clamp(verticalScrollBar()->value(), 0, lastFirstRow_);
  hOffset_ = horizontalScrollBar()->value();
  viewport()->update();
}

void CReportCtrl::ScrollTo(int first) {
  firstRow_ = std::clamp(first, 0, lastFirstRow_);
  // Blocked so scrollContentsBy does not run; firstRow_ is already set.
  QSignalBlocker b(verticalScrollBar());
  verticalScrollBar()->setValue(firstRow_);
  viewport()->update();
}

void CReportCtrl::EnsureVisible(int row) {
  if (row < 0) return;
  if (row < firstRow_) {
    ScrollTo(row);
    return;
  }
  // The row becomes the lowest visible one: move the first row back while the rows fit.
  int sum = 0;
  for (int i = firstRow_; i <= row && i < static_cast<int>(geometry_.rowHeights.size()); ++i)
    sum += geometry_.rowHeights[i];
  int first = firstRow_;
  while (sum > AvailableHeight() && first < row) sum -= geometry_.rowHeights[first++];
  ScrollTo(first);
}

void CReportCtrl::SetSelected(int row) {
  // selectionChanged fires only on a real change; -1 clears the selection.
  if (row == selected_) return;
  selected_ = row;
  emit selectionChanged(row);
  viewport()->update();
}

void CReportCtrl::SelectRow(int index) {
  // Lays out first so EnsureVisible has row heights; the index is clamped (99 with ten rows
  // selects 9) and its data is not checked.
  Relayout(false);
  if (rows_.isEmpty()) return;
  index = std::clamp(index, 0, static_cast<int>(rows_.size()) - 1);
  EnsureVisible(index);
  SetSelected(index);
}

bool CReportCtrl::viewportEvent(QEvent* e) {
  // Scroll bars that appear or vanish resize only the viewport: the ranges follow it.
  if (e->type() == QEvent::Resize) Relayout(true);
  return QAbstractScrollArea::viewportEvent(e);
}

void CReportCtrl::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  Relayout(true);
}

void CReportCtrl::paintEvent(QPaintEvent*) {
  Relayout(false);
  QPainter p(viewport());
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(viewport()->rect(), ToQColor(style_.background));
  // links_ is rebuilt on every paint, so it holds only the links of rows currently drawn, in
  // viewport coordinates.
  links_.clear();
  const auto& m = QtTextMeasurer::Instance();
  int y = kMarginY;
  int x = kMarginX - hOffset_;
  for (int i = firstRow_; i < rows_.size() && y < viewport()->height(); ++i) {
    int h = geometry_.rowHeights[i];
    if (i == selected_) {
      // The highlight reaches 6 px beyond the report width on both sides, with a 3 px bar at its
      // left edge.
      p.fillRect(QRect(x - 6, y, geometry_.width + 12, h), QColor(225, 238, 252));
      p.fillRect(QRect(x - 6, y, 3, h), ToQColor(toolkit::Rgb(86, 162, 224)));
    }
    std::vector<toolkit::Rect> links;
    PaintReportOps(
        p, toolkit::ReportRowOps(rows_[i].toStdString(), {x, y}, h, geometry_, style_, m, &links));
    for (const auto& r : links) links_.push_back(ToQRect(r));
    y += h;
  }
}

int CReportCtrl::RowAt(QPoint pos) const {
  // -1 left or right of the report width, and below the last row; rows above firstRow_ are never
  // hit.
  if (pos.x() < kMarginX - hOffset_ || pos.x() > kMarginX - hOffset_ + geometry_.width) return -1;
  int y = kMarginY;
  for (int i = firstRow_; i < static_cast<int>(geometry_.rowHeights.size()); ++i) {
    int h = geometry_.rowHeights[i];
    if (pos.y() >= y && pos.y() < y + h) return i;
    y += h;
  }
  return -1;
}

int CReportCtrl::LinkAt(QPoint pos) const {
  for (int i = 0; i < links_.size(); ++i)
    if (links_[i].contains(pos)) return i;
  return -1;
}

void CReportCtrl::mousePressEvent(QMouseEvent* e) {
  // Takes focus so the key handling works after a click.
  setFocus();
  QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    pressedLink_ = LinkAt(pos);
    // A left press on a link is only remembered; selection stays as it was.
    if (pressedLink_ >= 0) return;
  }
  if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
    int row = RowAt(pos);
    // A row with data 0 clears the selection instead of selecting it.
    SetSelected(row >= 0 && data_[row] != 0 ? row : -1);
  }
  // The menu opens after the row under the pointer was selected.
  if (e->button() == Qt::RightButton && contextMenu_)
    contextMenu_->popup(e->globalPosition().toPoint());
}

void CReportCtrl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The link fires only when released over the same link it was pressed on.
  if (pressedLink_ >= 0 && LinkAt(e->position().toPoint()) != pressedLink_) pressedLink_ = -1;
  if (pressedLink_ >= 0) emit linkClicked(pressedLink_);
}

void CReportCtrl::mouseMoveEvent(QMouseEvent* e) {
  viewport()->setCursor(LinkAt(e->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
}

void CReportCtrl::wheelEvent(QWheelEvent* e) {
  // Ignored when everything fits, so the parent gets the wheel; otherwise each 120 moves one row,
  // e.g. -240 scrolls down two, and smaller deltas divide to 0.
  if (lastFirstRow_ == 0) return e->ignore();
  ScrollTo(firstRow_ + e->angleDelta().y() / -120);
  e->accept();
}

void CReportCtrl::keyPressEvent(QKeyEvent* e) {
  Relayout(false);
  int n = rows_.size();
  auto selectable = [this](int i) { return data_[i] != 0; };
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return and Delete only emit their command when one is set.
      if (enterCommand_) emit command(enterCommand_);
      return;
    case Qt::Key_Delete:
      if (deleteCommand_) emit command(deleteCommand_);
      return;
    case Qt::Key_Home:
      ScrollTo(0);
      // Home and End scroll to the top or bottom and select the first or last selectable row.
      for (int i = 0; i < n; ++i)
        if (selectable(i)) return SetSelected(i);
      return;
    case Qt::Key_End:
      ScrollTo(lastFirstRow_);
      for (int i = n - 1; i >= 0; --i)
        if (selectable(i)) return SetSelected(i);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      int step = e->key() == Qt::Key_Up ? -1 : 1;
      // With nothing selected Down starts before the first row and Up after the last, so they
      // select the first or last selectable row.
      int i = selected_ < 0 ? (step > 0 ? -1 : n) : selected_;
      for (i += step; i >= 0 && i < n; i += step)
        if (selectable(i)) break;
      // With no selectable row in that direction the list just scrolls one row.
      if (i < 0 || i >= n) {
        ScrollTo(firstRow_ + step);
        return;
      }
      SetSelected(i);
      // Brought into view one row at a time.
      while (selected_ < firstRow_ && firstRow_ > 0) ScrollTo(firstRow_ - 1);
      int before = -1;
      // Scrolls down one row at a time until rows firstRow_..selected_ fit; ends when ScrollTo no
      // longer moves firstRow_, e.g. at lastFirstRow_.
      while (before != firstRow_) {
        before = firstRow_;
        int sum = 0;
        for (int r = firstRow_; r <= selected_; ++r) sum += geometry_.rowHeights[r];
        if (sum > AvailableHeight()) ScrollTo(firstRow_ + 1);
      }
      return;
    }
    default:
      QAbstractScrollArea::keyPressEvent(e);
  }
}

}  // namespace odolux::ui

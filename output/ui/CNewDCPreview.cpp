/*
 * Shows one page of a print document, either fitted into the whole control or, with zoom,
 * stretched to the client width with a vertical scroll bar at the right. A PreviewScroll model
 * holds the scroll position and its limits. The scroll bar, the wheel and resizes all go through
 * that model, and the bar is then set back to the model's position. Setters store their value and
 * repaint; those that change the page's size on screen (document, zoom, resize) first recompute
 * the scroll range. Each paint draws the page items afresh into an off-screen buffer.
 */
#include "output/ui/CNewDCPreview.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include "output/PrintDocument.h"
#include "output/ui/PrintPainter.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

CNewDCPreview::CNewDCPreview(QWidget* parent, int controlId) : QWidget(parent) {
  setObjectName(QString::number(controlId));
  setAttribute(Qt::WA_OpaquePaintEvent);
  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setSingleStep(PreviewScroll::kLineStep);
  bar_->setPageStep(PreviewScroll::kPageStep);
  bar_->hide();
  // Every bar action becomes a step of the scroll model, and the bar is then moved to the model's
  // position, so the model's limits win over where the slider was dragged.
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        scroll_.LineDown();
        break;
      case QAbstractSlider::SliderSingleStepSub:
        scroll_.LineUp();
        break;
      case QAbstractSlider::SliderPageStepAdd:
        scroll_.PageDown();
        break;
      case QAbstractSlider::SliderPageStepSub:
        scroll_.PageUp();
        break;
      default:
        scroll_.SetPosition(bar_->sliderPosition());
        break;
    }
    bar_->setSliderPosition(scroll_.Position());
    update();
  });
}

void CNewDCPreview::SetDocument(CPrintDocument* document) {
  document_ = document;
  // A new document starts on its first page and may have another page size, hence the new scroll
  // range.
  page_ = 0;
  UpdateScrollRange();
  update();
}

void CNewDCPreview::SetPage(int page) {
  page_ = page;
  update();
}

void CNewDCPreview::SetZoom(bool zoom) {
  zoom_ = zoom;
  UpdateScrollRange();
  update();
}

void CNewDCPreview::SetBackground(toolkit::Colorref colour) {
  background_ = colour;
  update();
}

int CNewDCPreview::ClientWidth() const {
  // With zoom the scroll bar covers the right edge, so the page gets only the width left of it.
  return zoom_ ? width() - bar_->sizeHint().width() : width();
}

QRect CNewDCPreview::Target() const {
  if (!zoom_) return rect();
  const int w = ClientWidth();
  // Without a document both sizes are 0 and the page counts as upright.
  const bool landscape = document_ && document_->pageRect.Width() > document_->pageRect.Height();
  const int h = ZoomedPageHeight(w, document_ ? document_->pageRect.Width() : 0,
                                 document_ ? document_->pageRect.Height() : 0, landscape);
  // The page is shifted up by the scroll position: at position 200 its top lies 200 pixels above
  // the control.
  return QRect(0, -scroll_.Position(), w, h);
}

void CNewDCPreview::UpdateScrollRange() {
  // Unzoomed, the page fits the control, so there is nothing to scroll.
  if (!zoom_) {
    scroll_.Reset();
    bar_->hide();
    return;
  }
  const QRect target = Target();
  scroll_.SetTarget(target.width(), target.height(), height());
  const int barWidth = bar_->sizeHint().width();
  // The bar runs the full height at the right edge, taking the width that ClientWidth leaves out.
  bar_->setGeometry(width() - barWidth, 0, barWidth, height());
  bar_->setRange(0, scroll_.Maximum());
  bar_->setValue(scroll_.Position());
  bar_->show();
}

void CNewDCPreview::resizeEvent(QResizeEvent*) {
  UpdateScrollRange();
}

void CNewDCPreview::wheelEvent(QWheelEvent* event) {
  if (!zoom_) return;
  // Only a zoomed page scrolls with the wheel.
  scroll_.Wheel(event->angleDelta().y());
  bar_->setValue(scroll_.Position());
  update();
}

void CNewDCPreview::paintEvent(QPaintEvent*) {
  // Drawn off-screen first, then copied, so that the page never flickers.
  QPixmap buffer(size() * devicePixelRatioF());
  // The buffer is sized in device pixels and marked with the same ratio, so the page stays sharp
  // on high-density screens.
  buffer.setDevicePixelRatio(devicePixelRatioF());
  buffer.fill(ToQColor(background_));
  if (document_) {
    QPainter p(&buffer);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawPrintPage(p, *document_, page_, kAlignFlags, Target());
  }
  QPainter(this).drawPixmap(0, 0, buffer);
}

}  // namespace odolux::ui

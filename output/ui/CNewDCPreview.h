#pragma once
// The page preview: one page of a print document, centred in the control, or zoomed to the
// control's width and scrolled vertically. The page is drawn from its items on every paint.
#include <QWidget>

#include "output/PreviewModel.h"
#include "toolkit/Color.h"

class QScrollBar;

namespace odolux {
class CPrintDocument;
}

namespace odolux::ui {

class CNewDCPreview : public QWidget {
  Q_OBJECT
 public:
  CNewDCPreview(QWidget* parent, int controlId);

  void SetDocument(CPrintDocument* document);
  void SetPage(int page);
  void SetZoom(bool zoom);
  void SetBackground(toolkit::Colorref colour);

  CPrintDocument* Document() const { return document_; }
  int Page() const { return page_; }
  bool Zoom() const { return zoom_; }
  const PreviewScroll& Scroll() const { return scroll_; }
  // Where the page is drawn in the control: the whole client area, or with zoom the client
  // width and the page's proportional height, moved up by the scroll position.
  QRect Target() const;

  static constexpr unsigned kAlignFlags = 5;  // centred both ways

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  void UpdateScrollRange();
  int ClientWidth() const;

  CPrintDocument* document_ = nullptr;
  int page_ = 0;
  bool zoom_ = false;
  toolkit::Colorref background_ = 0xFFFFFF;
  PreviewScroll scroll_;
  QScrollBar* bar_;
};

}  // namespace odolux::ui

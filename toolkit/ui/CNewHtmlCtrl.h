#pragma once
// The rich text panel: a scrolling markup panel with separators, tab stops, images, buttons in
// the text and detected web and mail addresses that open when clicked.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <functional>
#include <set>

#include "toolkit/RichTextLayout.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {

class CNewHtmlCtrl : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CNewHtmlCtrl(QWidget* parent = nullptr, int controlId = 0);

  void SetText(const QString& text);
  QString Text() const { return text_; }
  int ControlId() const { return id_; }

  toolkit::RichTextStyle& Style() { return style_; }
  void SetBaseFont(const QFont& font);
  void SetBackground(toolkit::Colorref c);
  void SetTextColor(toolkit::Colorref c);
  // The images of "<img" n ">": an image strip resource at a square size.
  void LoadImageList(int stripId, int size);
  void SetPanelBitmap(const QPixmap& pm);
  void EnableSelection(bool on) { selectable_ = on; }
  void EnableCopy(bool on) { copyable_ = on; }
  // Where mail addresses go; by default a new message through the desktop's mail program.
  void SetMailHandler(std::function<void(const QString&)> handler) { mail_ = std::move(handler); }
  // Where web addresses go; by default the desktop's browser.
  void SetWebHandler(std::function<void(const QString&)> handler) { web_ = std::move(handler); }

  // Height the text needs in a panel `width` wide (a vertical scroll bar's width is left out).
  int MeasureHeight(int width) const;
  int ClickedButton() const { return clickedButton_; }
  int ScrollRange() const;
  int ScrollPosition() const;
  const toolkit::RichTextLayout& LastLayout() const { return layout_; }
  // The text without tags, words separated as laid out (what Ctrl+C copies).
  QString PlainText() const;
  QString SelectedText() const;

 signals:
  // A click that is not on an address; ClickedButton() tells which button area, or -1.
  void clicked(int controlId);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void contextMenuEvent(QContextMenuEvent*) override;

 private:
  void Rebuild();
  void EnsureBuilt();
  void AdaptToDarkBackground();
  QPoint ToText(const QPoint& viewportPos) const;

  int id_;
  QString text_;
  toolkit::RichTextStyle style_;
  ImageStrip images_;
  QPixmap panelBitmap_;
  toolkit::RichTextLayout layout_;
  QPixmap bitmap_;
  QString builtText_;
  QSize builtSize_;
  bool dirty_ = true;
  bool darkChecked_ = false;
  bool selectable_ = false, copyable_ = true;
  std::set<int> selected_;
  QPoint anchor_;
  bool dragging_ = false;
  int clickedButton_ = -1;
  int wheelRemainder_ = 0;
  std::function<void(const QString&)> mail_, web_;
};

}  // namespace odolux::ui

#pragma once
// Tab strip: flat tabs with an accent underline; a click selects a tab and is passed on as the
// control's click (clicked()); the parent reads the selected index.
#include <QAbstractButton>
#include <QStringList>

namespace odolux::ui {

class CMyTabCtrl : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CMyTabCtrl(const QStringList& captions = {}, QWidget* parent = nullptr);
  void SetCaptions(const QStringList& captions);
  int Selected() const { return selected_; }
  void SetSelected(int index);
  int TabAt(QPoint p) const;
  QSize sizeHint() const override;
  // Narrower than the hint, the tabs give up part of their padding rather than their captions;
  // narrower still, captions of two words or more break into two lines and the strip grows.
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override {}
  bool hitButton(const QPoint&) const override { return true; }

 private:
  static constexpr int kPadding = 28;
  static constexpr int kMinimumPadding = 8;
  static constexpr int kGap = 2;
  QList<QRect> TabRects() const;
  // The widths of the captions in one line, or broken into two lines at a blank.
  QList<int> CaptionWidths(bool twoLines = false) const;
  // True when the captions need two lines at this width.
  bool TwoLines(int width) const;
  // The caption as drawn: in two lines at the blank that makes the wider line the narrowest.
  QString Shown(const QString& caption, bool twoLines) const;
  static int WidthWithPadding(const QList<int>& captionWidths, int padding);
  QStringList captions_;
  int selected_ = 0;
};

}  // namespace odolux::ui

#pragma once
// The chart controls of the statistics and the trip list: the line and bar chart, the 3-D pie
// with its title and the flat pie. All draw vectors with antialiasing straight into the widget,
// so they stay crisp at any size and screen scale.
#include <QWidget>

#include "toolkit/ChartData.h"

namespace odolux::ui {

class CLineStatCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit CLineStatCtrl(QWidget* parent = nullptr, int controlId = 0);
  void SetChart(const Stat::LineChartData& chart);
  const Stat::LineChartData& Chart() const { return chart_; }
  // Draws the chart into `rect` of any paint device (screen, image, printer); with
  // `legendOnTop` the series' legend takes the top line, else it is left to the caller.
  void Draw(QPainter& p, const QRect& rect, bool legendOnTop = true) const;
  // The legend alone, centred in `rect`: a colour box and the name of each series.
  void DrawLegend(QPainter& p, const QRect& rect) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;

 private:
  struct Geometry;
  Geometry Layout(const QRect& rect, const QFontMetrics& fm, bool legendOnTop) const;
  void DrawLegendLine(QPainter& p, const QFontMetrics& fm, double left, int top) const;
  int LegendWidth(const QFontMetrics& fm) const;
  Stat::LineChartData chart_;
};

class C3DStatCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit C3DStatCtrl(QWidget* parent = nullptr, int controlId = 0);
  void SetTitle(const QString& title);
  // At most 20 items are drawn.
  void SetItems(const Stat::ChartArray& items);
  const Stat::ChartArray& Items() const { return items_; }
  void Draw(QPainter& p, const QRect& rect) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_;
  Stat::ChartArray items_;
};

}  // namespace odolux::ui

namespace odolux::Stat {

// The flat pie of the trip list: margins, a background and slices of each value's share.
class StatCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit StatCtrl(QWidget* parent = nullptr);
  void SetItems(const ChartArray& items);
  void SetMargins(int left, int top, int right, int bottom);
  void SetBackground(toolkit::Colorref colour);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ChartArray items_;
  QMargins margins_;
  toolkit::Colorref background_ = 0xFFFFFF;
};

}  // namespace odolux::Stat

/*
 * Draws the statistics charts with QPainter. CLineStatCtrl keeps a copy of the line-chart data,
 * cut to kMaxSeries series and kMaxPoints values. Layout turns the data, the font and a rectangle
 * into a Geometry of plot area, axis steps and label spacing; Draw uses it for grid, labels, bars,
 * lines and legend, and the tooltip handler recomputes it to find the x position under the mouse.
 * Draw and DrawLegend take any painter and rectangle, not only the widget's own. C3DStatCtrl draws
 * a titled pie with depth from up to 20 items, and StatCtrl a flat pie inside margins; both get
 * their slices from SliceFractions.
 */
#include "toolkit/ui/ChartControls.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kGrid(0xE0, 0xE0, 0xE0);
const QColor kFrame(0xA0, 0xA0, 0xA0);
const QColor kText(0x1E, 0x1E, 0x1E);
const QColor kCurrent(0xEE, 0xF4, 0xFB);

// Every style except kLine is drawn in the bar pass.
bool IsBar(Stat::SeriesStyle s) {
  return s != Stat::SeriesStyle::kLine;
}

}  // namespace

// --- line and bar chart --------------------------------------------------------------------

struct CLineStatCtrl::Geometry {
  QRect plot;          // the framed area
  int points = 0;      // x positions
  double xStep = 0;    // pixels per x position
  double yStep = 0;    // pixels per axis step
  double zeroY = 0;    // y of the axis bottom
  int labelEvery = 1;  // an x label on every n-th position
  int legendTop = 0;
  Stat::ChartAxis axis;

  // The centre of slot i: with plot.left() 50 and xStep 20, slot 2 lies at 50 + 2.5 * 20 = 100.
  double X(int i) const { return plot.left() + (i + 0.5) * xStep; }
  // axis.bottom maps to zeroY, and each axis step rises by one yStep: with bottom 0, step 10,
  // yStep 20 and zeroY 230, the value 25 gives 180. A step below 1 is treated as 1.
  double Y(double v) const { return zeroY - (v - axis.bottom) / std::max(1, axis.step) * yStep; }
};

CLineStatCtrl::CLineStatCtrl(QWidget* parent, int controlId) : QWidget(parent) {
  if (controlId) setObjectName(QString::number(controlId));
  setMouseTracking(true);
  setMinimumSize(200, 150);
}

void CLineStatCtrl::SetChart(const Stat::LineChartData& chart) {
  chart_ = chart;
  if (chart_.series.size() > static_cast<std::size_t>(Stat::kMaxSeries))
    chart_.series.resize(Stat::kMaxSeries);
  for (auto& s : chart_.series) {
    if (s.values.size() > static_cast<std::size_t>(Stat::kMaxPoints))
      s.values.resize(Stat::kMaxPoints);
  }
  update();
}

CLineStatCtrl::Geometry CLineStatCtrl::Layout(const QRect& rect, const QFontMetrics& fm,
                                              bool legendOnTop) const {
  Geometry g;
  g.axis = Stat::AxisFor(chart_);
  // points is the longer of the longest series and the label list, and at least 1, so xStep is
  // never a division by zero.
  for (const auto& s : chart_.series) g.points = std::max<int>(g.points, s.values.size());
  g.points = std::max<int>(g.points, chart_.xLabels.size());
  g.points = std::max(g.points, 1);

  bool bars = std::any_of(chart_.series.begin(), chart_.series.end(),
                          [](const auto& s) { return IsBar(s.style); });
  // Starts from the width of four zeros (with bars) or six, then widens for every axis value.
  int yLabelWidth = fm.horizontalAdvance(QString(bars ? 4 : 6, '0'));
  for (int v = g.axis.bottom; v <= g.axis.top; v += std::max(1, g.axis.step)) {
    yLabelWidth = std::max(yLabelWidth, fm.horizontalAdvance(QString::number(v)));
  }
  const int margin = std::max(8, fm.height() / 2);
  // Height is kept for the legend only when it is drawn on top and there is a series to show.
  const int legendHeight = chart_.series.empty() || !legendOnTop ? 0 : fm.height() + margin;
  g.legendTop = rect.top() + margin;
  QRect plot(rect.left() + margin + yLabelWidth + margin / 2, g.legendTop + legendHeight, 0, 0);
  plot.setRight(rect.right() - margin);
  plot.setBottom(rect.bottom() - margin - fm.height() - 4);
  g.plot = plot;
  // Ten steps plus half a step above and below.
  g.yStep = plot.height() / 11.0;
  g.zeroY = plot.top() + 10.5 * g.yStep;
  g.xStep = plot.width() / static_cast<double>(g.points);
  int widest = 1;
  for (const auto& l : chart_.xLabels) {
    widest =
        std::max(widest, fm.horizontalAdvance(QString::fromStdString(l)) + fm.averageCharWidth());
  }
  while (g.labelEvery < g.points && g.xStep * g.labelEvery < widest) ++g.labelEvery;
  return g;
}

void CLineStatCtrl::Draw(QPainter& p, const QRect& rect, bool legendOnTop) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect, Qt::white);
  const QFontMetrics fm(p.font(), p.device());
  const Geometry g = Layout(rect, fm, legendOnTop);
  // Too small to plot: only the white background is drawn.
  if (g.plot.width() < 10 || g.plot.height() < 10) {
    p.restore();
    return;
  }

  if (chart_.currentIndex >= 0 && chart_.currentIndex < g.points) {
    p.fillRect(QRectF(g.plot.left() + chart_.currentIndex * g.xStep, g.plot.top(), g.xStep,
                      g.plot.height()),
               kCurrent);
  }
  // Grid: eleven horizontal lines with their values, one vertical line per x position.
  p.setPen(QPen(kGrid, 1));
  for (int i = 0; i <= 10; ++i) {
    double y = g.zeroY - i * g.yStep;
    p.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
  }
  for (int i = 0; i < g.points; ++i)
    p.drawLine(QPointF(g.X(i), g.plot.top()), QPointF(g.X(i), g.plot.bottom()));
  p.setPen(kText);
  for (int i = 0; i <= 10; ++i) {
    double y = g.zeroY - i * g.yStep;
    // The value labels sit right-aligned in the band left of the plot, 6 pixels from it.
    QRectF r(rect.left(), y - fm.height() / 2.0, g.plot.left() - rect.left() - 6, fm.height());
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
               QString::number(g.axis.bottom + i * g.axis.step));
  }
  for (int i = 0; i < static_cast<int>(chart_.xLabels.size()); i += g.labelEvery) {
    QFont f = p.font();
    f.setBold(i == chart_.currentIndex);
    p.setFont(f);
    QRectF r(g.X(i) - g.xStep * g.labelEvery / 2.0, g.plot.bottom() + 3, g.xStep * g.labelEvery,
             fm.height());
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop,
               QString::fromStdString(chart_.xLabels[static_cast<std::size_t>(i)]));
  }
  QFont normal = p.font();
  normal.setBold(false);
  p.setFont(normal);

  // Bars: stacked series share one bar, other bar series stand side by side.
  int sideBySide = 0;
  bool anyStacked = false;
  for (const auto& s : chart_.series) {
    if (s.style == Stat::SeriesStyle::kBars) ++sideBySide;
    if (s.style == Stat::SeriesStyle::kStacked) anyStacked = true;
  }
  // Two kBars series plus any stacked one make 3 slots; with xStep 50 the group is 32 pixels wide
  // and each bar about 10.67.
  const int barSlots = sideBySide + (anyStacked ? 1 : 0);
  const double groupWidth = g.xStep * 0.64;
  const double barWidth = barSlots ? groupWidth / barSlots : 0;
  // Side-by-side bars grow from 0, or from the axis bottom when it lies above 0, so they never
  // reach below the plot.
  const double baseValue = std::max(0, g.axis.bottom);
  for (int i = 0; i < g.points; ++i) {
    int slot = 0;
    double stacked = 0;  // the axis of stacked series starts at 0
    const double left = g.X(i) - groupWidth / 2;
    for (const auto& s : chart_.series) {
      if (!IsBar(s.style) || i >= static_cast<int>(s.values.size())) continue;
      double v = s.values[static_cast<std::size_t>(i)];
      QColor c = ToQColor(s.colour);
      double x, from, to;
      if (s.style == Stat::SeriesStyle::kStacked) {
        // The stacked bar takes the slot after all side-by-side bars, and each stacked value
        // starts where the previous one ended.
        x = left + sideBySide * barWidth;
        from = stacked;
        to = stacked + v;
        stacked = to;
      } else {
        x = left + slot++ * barWidth;
        from = baseValue;
        to = v;
      }
      if (v == 0) continue;
      // Taking the larger and the smaller end keeps the rectangle upright for negative values too.
      QRectF bar(QPointF(x + 1, g.Y(std::max(from, to))),
                 QPointF(x + barWidth - 1, g.Y(std::min(from, to))));
      p.fillRect(bar, c);
      p.setPen(QPen(c.darker(125), 1));
      p.drawRect(bar);
    }
  }
  // Lines with round markers.
  for (const auto& s : chart_.series) {
    if (IsBar(s.style) || s.values.empty()) continue;
    QColor c = ToQColor(s.colour);
    QPolygonF line;
    for (std::size_t i = 0; i < s.values.size(); ++i)
      line << QPointF(g.X(static_cast<int>(i)), g.Y(s.values[i]));
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setBrush(Qt::white);
    for (const QPointF& pt : line) p.drawEllipse(pt, 3.5, 3.5);
    p.setBrush(Qt::NoBrush);
  }
  p.setPen(QPen(kFrame, 1));
  p.drawRect(g.plot);

  // Legend: a colour box and the name of each series, from the left of the plot.
  if (legendOnTop) DrawLegendLine(p, fm, g.plot.left(), g.legendTop);
  p.restore();
}

void CLineStatCtrl::DrawLegendLine(QPainter& p, const QFontMetrics& fm, double x, int top) const {
  for (const auto& s : chart_.series) {
    QString name = QString::fromStdString(s.name);
    const int box = fm.ascent() - 2;
    p.fillRect(QRectF(x, top + (fm.height() - box) / 2.0, box, box), ToQColor(s.colour));
    p.setPen(kText);
    p.drawText(QPointF(x + box + 6, top + fm.ascent()), name);
    // Each item advances by box, 6-pixel gap, name and three average characters; LegendWidth adds
    // up the same widths.
    x += box + 6 + fm.horizontalAdvance(name) + 3 * fm.averageCharWidth();
  }
}

int CLineStatCtrl::LegendWidth(const QFontMetrics& fm) const {
  int width = 0;
  for (const auto& s : chart_.series) {
    // The three-character gap is added only between items, not after the last one.
    if (width > 0) width += 3 * fm.averageCharWidth();
    width += fm.ascent() - 2 + 6 + fm.horizontalAdvance(QString::fromStdString(s.name));
  }
  return width;
}

void CLineStatCtrl::DrawLegend(QPainter& p, const QRect& rect) const {
  p.save();
  const QFontMetrics fm(p.font(), p.device());
  // Centred in the rectangle, or flush left when the legend is wider than it.
  const int left = rect.left() + std::max(0, (rect.width() - LegendWidth(fm)) / 2);
  DrawLegendLine(p, fm, left, rect.top() + (rect.height() - fm.height()) / 2);
  p.restore();
}

void CLineStatCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  Draw(p, rect());
}

bool CLineStatCtrl::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const Geometry g = Layout(rect(), fontMetrics(), true);
    // For x = 95, plot.left() 50 and xStep 20, the position is 2.
    int i = g.xStep > 0 ? static_cast<int>((help->pos().x() - g.plot.left()) / g.xStep) : -1;
    // Truncation toward zero would turn points just left of the plot into position 0, so the x
    // test comes first.
    if (help->pos().x() < g.plot.left() || i < 0 || i >= g.points) {
      QToolTip::hideText();
      return true;
    }
    QStringList lines;
    if (i < static_cast<int>(chart_.xLabels.size()))
      lines << "<b>" +
                   QString::fromStdString(chart_.xLabels[static_cast<std::size_t>(i)])
                       .toHtmlEscaped() +
                   "</b>";
    for (const auto& s : chart_.series) {
      if (i < static_cast<int>(s.values.size())) {
        lines << QString::fromStdString(s.name).toHtmlEscaped() + ": " +
                     QString::asprintf("%.2lf", s.values[static_cast<std::size_t>(i)]);
      }
    }
    QToolTip::showText(help->globalPos(), lines.join("<br>"), this);
    return true;
  }
  return QWidget::event(e);
}

// --- 3-D pie -------------------------------------------------------------------------------

C3DStatCtrl::C3DStatCtrl(QWidget* parent, int controlId) : QWidget(parent) {
  if (controlId) setObjectName(QString::number(controlId));
  setMinimumSize(120, 120);
}

void C3DStatCtrl::SetTitle(const QString& title) {
  title_ = title;
  update();
}

void C3DStatCtrl::SetItems(const Stat::ChartArray& items) {
  items_ = items;
  // Only the first 20 items are kept.
  if (items_.size() > 20) items_.resize(20);
  update();
}

void C3DStatCtrl::Draw(QPainter& p, const QRect& rect) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect, Qt::white);
  QRect area = rect.adjusted(8, 8, -8, -8);
  if (!title_.isEmpty()) {
    QFont f = p.font();
    f.setBold(true);
    f.setPointSizeF(14);
    p.setFont(f);
    QRect titleRect =
        p.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
    p.setPen(kText);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
    area.setTop(titleRect.bottom() + 8);
  }
  QFont normal = p.font();
  normal.setBold(false);
  // Falls back to 9 points when the widget font has no point size.
  normal.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() : 9);
  p.setFont(normal);
  const QFontMetricsF fm(normal, p.device());
  const std::vector<double> fractions = Stat::SliceFractions(items_);
  const int side = std::min(area.width(), area.height());
  if (fractions.empty() || side < 20) {
    p.restore();
    return;
  }
  // The rim depth is 5/3 of a line, and the ellipse is 2/5 as high as it is wide.
  const double depth = fm.height() * 5.0 / 3.0;
  const double w = side, h = side * 2.0 / 5.0;
  const QPointF centre = area.center();
  // The top ellipse and its copy shifted down by `depth` are centred together in the area.
  const QRectF top(centre.x() - w / 2, centre.y() - (h + depth) / 2, w, h);
  const QRectF bottom = top.translated(0, depth);

  // Rims of the front half (Qt angles 180°..360°), then the tops.
  double start = 0;
  struct Span {
    double from, sweep;
  };
  std::vector<Span> spans;
  for (double f : fractions) {
    spans.push_back({start, f * 360.0});
    start += f * 360.0;
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Each slice is clipped to Qt's 180°..360°, the half below the centre, since only that rim is
    // seen: a span of 150°..210° keeps 180°..210°.
    double a = std::max(spans[i].from, 180.0), b = std::min(spans[i].from + spans[i].sweep, 360.0);
    if (b <= a) continue;
    QPainterPath rim;
    // The outline runs along the top arc, down to the lower ellipse, back along its arc and
    // closes.
    rim.arcMoveTo(top, a);
    rim.arcTo(top, a, b - a);
    rim.arcTo(bottom, b, 0);
    rim.arcTo(bottom, b, -(b - a));
    rim.closeSubpath();
    QColor fill = ToQColor(Stat::SideColour(items_[i].colour));
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(130), 1));
    p.drawPath(rim);
  }
  // The tops come after the rims, so they cover the rims' upper edges.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].sweep <= 0) continue;
    QColor fill = ToQColor(items_[i].colour);
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(130), 1));
    if (spans[i].sweep >= 359.999) {
      p.drawEllipse(top);
    } else {
      // QPainter takes pie angles in sixteenths of a degree: 90° becomes 1440.
      p.drawPie(top, static_cast<int>(std::lround(spans[i].from * 16)),
                static_cast<int>(std::lround(spans[i].sweep * 16)));
    }
  }
  // Percentages at two thirds of the radius on the middle angle; a sliver too thin for its
  // label (below 4 %) goes without, so that neighbouring labels stay readable.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // 14.4° is 4 % of 360°.
    if (spans[i].sweep < 14.4) continue;
    double mid = (spans[i].from + spans[i].sweep / 2) * kPi / 180.0;
    // The point lies at 2/3 of both radii; the sine is subtracted because screen y grows downward.
    QPointF at(top.center().x() + std::cos(mid) * w / 2 * 2 / 3,
               top.center().y() - std::sin(mid) * h / 2 * 2 / 3);
    QString text = QString::asprintf("%.0lf%%", fractions[i] * 100);
    QRectF box(at.x() - fm.horizontalAdvance(text) / 2 - 2, at.y() - fm.height() / 2,
               fm.horizontalAdvance(text) + 4, fm.height());
    p.setPen(ToQColor(toolkit::ContrastTextColor(items_[i].colour)));
    p.drawText(box, Qt::AlignCenter, text);
  }
  p.restore();
}

void C3DStatCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  Draw(p, rect());
}

}  // namespace odolux::ui

namespace odolux::Stat {

StatCtrl::StatCtrl(QWidget* parent) : QWidget(parent) {}

void StatCtrl::SetItems(const ChartArray& items) {
  items_ = items;
  update();
}

void StatCtrl::SetMargins(int left, int top, int right, int bottom) {
  margins_ = QMargins(left, top, right, bottom);
  update();
}

void StatCtrl::SetBackground(toolkit::Colorref colour) {
  background_ = colour;
  update();
}

void StatCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ui::ToQColor(background_));
  QRect area = rect().marginsRemoved(margins_);
  const std::vector<double> fractions = SliceFractions(items_);
  // An area of 9 pixels or less, or no slices, leaves only the background.
  if (area.width() <= 9 || area.height() <= 9 || fractions.empty()) return;
  // Antialiasing gives the smooth edges that drawing at twice the size and halving gave.
  p.setRenderHint(QPainter::Antialiasing);
  const int side = std::min(area.width(), area.height());
  // The half-pixel offsets and side - 1 keep the pie's edge inside the square area.
  const QRectF square(area.center().x() - side / 2.0 + 0.5, area.center().y() - side / 2.0 + 0.5,
                      side - 1, side - 1);
  double start = 0;
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    const double sweep = fractions[i] * 360.0;
    if (sweep <= 0) continue;
    QColor fill = ui::ToQColor(items_[i].colour);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    if (sweep >= 359.999) {
      p.drawEllipse(square);
    } else {
      p.drawPie(square, static_cast<int>(std::lround(start * 16)),
                static_cast<int>(std::lround(sweep * 16)));
    }
    start += sweep;
  }
}

}  // namespace odolux::Stat

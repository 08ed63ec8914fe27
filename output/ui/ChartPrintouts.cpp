#include "output/ui/ChartPrintouts.h"

#include <algorithm>

#include "output/ChartPrintLayout.h"
#include "output/ui/CPrintJob.h"
#include "toolkit/ui/ChartControls.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitPainter.h"

namespace odolux::ui {

namespace {

const QColor kTitleColour(0x1E, 0x1E, 0x1E);
const QColor kNoteColour(0x64, 0x64, 0x64);

QFont UiFont(qreal points, bool bold = false) {
  QFont f(UiFace());
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// One line, centred; elided rather than cut when it is wider than the sheet.
void DrawTitle(QPainter& p, const QRect& rect, const QString& title) {
  p.setFont(UiFont(16, true));
  p.setPen(kTitleColour);
  const QFontMetrics fm(p.font(), p.device());
  p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
             fm.elidedText(title, Qt::ElideMiddle, rect.width()));
}

void DrawNote(QPainter& p, const QRect& rect, const QString& note, Qt::Alignment align) {
  if (note.isEmpty()) return;
  p.setFont(UiFont(8));
  p.setPen(kNoteColour);
  p.drawText(rect, align | Qt::TextSingleLine, note);
}

}  // namespace

bool PrintLineChart(CPrintJob& job, const Stat::LineChartData& chart,
                    const ChartPrintTexts& texts) {
  if (!job.Start(texts.jobName) || !job.NewPage()) return false;
  QPainter& p = job.Painter();
  const LineChartSheet sheet =
      LayOutLineChartSheet(ToRect(job.MarginRect(kLineChartMarginsMm)), job.LineHeight());
  DrawTitle(p, ToQRect(sheet.title), texts.title);

  CLineStatCtrl control;
  control.SetChart(chart);
  p.setFont(UiFont(9));
  control.Draw(p, ToQRect(sheet.chart), false);

  // The legend in the middle of the band below the chart, the unit under it at the right.
  const QRect band = ToQRect(sheet.legend);
  const int third = band.height() / 3;
  p.setFont(UiFont(11));
  control.DrawLegend(p, band.adjusted(0, 0, 0, -third));
  DrawNote(p, band.adjusted(0, 2 * third, 0, 0), texts.note, Qt::AlignRight | Qt::AlignVCenter);
  return job.End();
}

bool PrintPieChart(CPrintJob& job, const Stat::ChartArray& slices,
                   const std::vector<std::string>& legendRows,
                   const toolkit::ReportStyle& legendStyle, const ChartPrintTexts& texts,
                   const std::array<int, 4>& marginsMm) {
  if (!job.Start(texts.jobName) || !job.NewPage()) return false;
  QPainter& p = job.Painter();
  // The title over the whole sheet as on the line chart sheets; pie and legend below it.
  toolkit::Rect area = ToRect(job.MarginRect(marginsMm));
  const toolkit::Rect title = LayOutLineChartSheet(area, job.LineHeight()).title;
  DrawTitle(p, ToQRect(title), texts.title);
  area.top = title.bottom;
  const PieChartSheet sheet = LayOutPieChartSheet(area);

  C3DStatCtrl pie;
  pie.SetItems(slices);
  p.setFont(UiFont(10));
  pie.Draw(p, ToQRect(sheet.pie));

  // The legend list, centred in its column's height; a legend wider than its column is set
  // smaller, down to 7 points, and clipped only beyond that.
  const QRect column = ToQRect(sheet.legend);
  const QtTextMeasurer& m = QtTextMeasurer::Instance();
  toolkit::ReportStyle style = legendStyle;
  toolkit::ReportGeometry g = toolkit::LayoutReport(legendRows, style, m);
  while (g.width > column.width() && style.baseSize10 > 70) {
    style.baseSize10 -= 5;
    g = toolkit::LayoutReport(legendRows, style, m);
  }
  int height = 0;
  for (int h : g.rowHeights) height += h;
  const QFontMetrics noteMetrics(UiFont(8), p.device());
  int y = column.top() + std::max(0, (column.height() - height) / 2);
  p.save();
  p.setClipRect(column);
  for (std::size_t i = 0; i < legendRows.size() && i < g.rowHeights.size(); ++i) {
    const int h = g.rowHeights[i];
    PaintReportOps(
        p, toolkit::ReportRowOps(legendRows[i], {column.left(), y}, h, g, style, m, nullptr));
    y += h;
  }
  DrawNote(p, QRect(column.left(), y + noteMetrics.height(), column.width(), noteMetrics.height()),
           texts.note, Qt::AlignLeft | Qt::AlignVCenter);
  p.restore();
  return job.End();
}

}  // namespace odolux::ui

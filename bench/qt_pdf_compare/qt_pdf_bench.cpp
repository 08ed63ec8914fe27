// The PDF of the printed logbook (10,000 trips, portrait) written twice from the same print
// document: by the program's own PDF writer and, for comparison, by Qt's QPdfWriter drawing every
// item with QPainter as the preview does. Each benchmark reports the file size.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "bench/gen/BenchLogbooks.h"
#include "common/Zeitraum.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"
#include "output/PrintDocument.h"
#include "toolkit/ui/DrawTextAdapter.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux {
namespace {

// A lambda that runs once opens the logbook and lays out the report, and both benchmarks share the
// result. If the open fails, no layout is done, so callers test IsEmpty.
const CPrintDocument& PortraitReport() {
  static bench::BenchInteraction ui;
  static ApplicationContext ctx(bench::BenchEnvironment("qtpdf"), ui);
  static const bool laidOut = [] {
    if (!ctx.document.Open(bench::CachedLogbook(10000, 500), false)) return false;
    LayOutLogbookReport(ctx, CZeitraum(true, {}, {}), VisibleTripListColumns(ctx.options));
    return true;
  }();
  (void)laidOut;
  return ctx.printPortrait;
}

// Each output file goes straight into the system temp directory.
std::string OutputPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Draws the document page by page on a QPdfWriter at 600 dpi.
void WriteWithQt(const CPrintDocument& doc, const std::string& path) {
  // The page is A4 with zero margins, so the whole sheet is the paint device. At 600 dpi,
  // writer.width() and writer.height() come to about 4961 × 7016 device pixels.
  QPdfWriter writer(QString::fromStdString(path));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(600);
  // The painter ends when it is destroyed at the close of the function, and that finishes the
  // file.
  QPainter painter(&writer);
  // FitPage centres the document's page rectangle in the device rectangle both ways. fit.Map and
  // fit.scale then turn document coordinates into pixels for every item.
  const PageFit fit = FitPage(doc.pageRect, toolkit::DT_CENTER | toolkit::DT_VCENTER,
                              {0, 0, writer.width(), writer.height()});
  // Items are drawn in document order, and a page-break item starts a new page, so every later
  // item lands on the new page.
  for (std::size_t i = 0; i < doc.ItemCount(); ++i) {
    const PrintItemView item = doc.Item(i);
    const QColor color = ui::ToQColor(item.color);
    switch (item.kind) {
      case kPrintItemPageBreak:
        writer.newPage();
        break;
      case kPrintItemLine: {
        const toolkit::Rect r = fit.Map(item.rect);
        // The pen is at least one pixel wide, so a zero or negative line width still draws a line.
        painter.setPen(QPen(color, std::max(1, item.lineWidth)));
        // The item's rectangle holds the two end points of the line, from its top-left to its
        // bottom-right corner.
        painter.drawLine(r.left, r.top, r.right, r.bottom);
        break;
      }
      case kPrintItemFilledRect:
        painter.fillRect(ui::ToQRect(fit.Map(item.rect)), color);
        break;
      case kPrintItemFramedRect: {
        const QRect r = ui::ToQRect(fit.Map(item.rect));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(r);
        // The fill is inset by one pixel on each side so it does not paint over the one-pixel
        // black frame.
        painter.fillRect(r.adjusted(1, 1, -1, -1), color);
        break;
      }
      case kPrintItemText: {
        QFont font(QString::fromUtf8(item.face.data(), static_cast<int>(item.face.size())));
        // The font size is item.size × 254 / 72 × scale: size 10 at scale 1.0 gives 35 pixels. The
        // max keeps it at 1 pixel or more.
        font.setPixelSize(std::max(1, static_cast<int>(item.size * 254.0 / 72 * fit.scale)));
        font.setBold(item.bold);
        font.setStrikeOut(item.decoration == kDecorationStrikeOut);
        painter.setFont(font);
        painter.setPen(color);
        ui::DrawTextDT(painter, ui::ToQRect(fit.Map(item.rect)),
                       QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())),
                       item.flags | toolkit::DT_NOPREFIX);
        break;
      }
      // Any other item kind draws nothing.
      default:
        break;
    }
  }
}

void BM_WritePdfOwn(benchmark::State& state) {
  const CPrintDocument& doc = PortraitReport();
  if (doc.IsEmpty()) state.SkipWithError("no report");
  const std::string path = OutputPath("odolux-bench-own.pdf");
  // The same path is overwritten on each iteration.
  for (auto _ : state) SavePrintDocumentAsPdf(doc, false, path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["pages"] = doc.PageCount();
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePdfOwn)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_WritePdfQt(benchmark::State& state) {
  const CPrintDocument& doc = PortraitReport();
  if (doc.IsEmpty()) state.SkipWithError("no report");
  const std::string path = OutputPath("odolux-bench-qt.pdf");
  // The Qt path writes the same file name on each iteration, just as the benchmark above does with
  // its own writer.
  for (auto _ : state) WriteWithQt(doc, path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["pages"] = doc.PageCount();
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePdfQt)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
}  // namespace odolux

int main(int argc, char** argv) {
  // The offscreen platform is used unless the caller has already set one, so the benchmarks run
  // without a display. QGuiApplication has to exist before QFont or QPainter are used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Initialize removes the benchmark library's own flags from argc and argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

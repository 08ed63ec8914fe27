/*
 * Renders the items of a print document with QPainter, either one page scaled into a preview
 * rectangle or a chosen set of pages onto printer sheets. Both paths get a PageFit from the
 * document, map each item's rectangle or points through it and pass the item to DrawPrintItem,
 * which switches on the item kind. PrintOnPrinter sets the document's printing flag only while its
 * pages are drawn. DrawPrintItem's own printing argument decides whether item line widths count.
 */
#include "output/ui/PrintPainter.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "output/PrintDocument.h"
#include "output/PrintSheets.h"
#include "toolkit/ui/DrawTextAdapter.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

namespace {

QRect Mapped(const PageFit& fit, const toolkit::Rect& r) {
  return ToQRect(fit.Map(r));
}

QPoint Mapped(const PageFit& fit, toolkit::Point p) {
  toolkit::Point m = fit.Map(p);
  return {m.x, m.y};
}

}  // namespace

void DrawPrintItem(QPainter& p, const PrintItemView& item, const PageFit& fit, bool printing) {
  const QColor colour = ToQColor(item.color);
  QPen pen(colour);
  // In the preview every line is one pixel wide. On paper the item's own width is used, raised to
  // 1 so that a zero or negative width still draws.
  pen.setWidth(printing ? std::max(1, item.lineWidth) : 1);
  switch (item.kind) {
    case kPrintItemLine:
      p.setPen(pen);
      // A line item keeps its end points in its rectangle: left/top is one end and right/bottom
      // the other, so the rectangle need not be normalised.
      p.drawLine(Mapped(fit, toolkit::Point{item.rect.left, item.rect.top}),
                 Mapped(fit, toolkit::Point{item.rect.right, item.rect.bottom}));
      break;
    case kPrintItemFilledRect:
      p.fillRect(Mapped(fit, item.rect), colour);
      break;
    case kPrintItemFramedRect: {
      const QRect r = Mapped(fit, item.rect);
      // The border comes from the black fill showing around the inner fill, which is shrunk by one
      // pixel on every side.
      p.fillRect(r, Qt::black);
      p.fillRect(r.adjusted(1, 1, -1, -1), colour);
      break;
    }
    case kPrintItemText: {
      QFont font(QString::fromUtf8(item.face.data(), static_cast<qsizetype>(item.face.size())));
      font.setStyleHint(QFont::SansSerif);
      // The item size is scaled by 254/72 (about 3.53) and by fit.scale, then rounded and kept at
      // least 1. Example: 10 at scale 0.5 gives 10 × 3.528 × 0.5 = 17.6, rounded to 18 pixels.
      font.setPixelSize(
          std::max(1, static_cast<int>(std::lround(item.size * 254.0 / 72.0 * fit.scale))));
      font.setBold(item.bold);
      font.setStrikeOut(item.decoration == kDecorationStrikeOut);
      p.setFont(font);
      p.setPen(colour);
      p.setBackgroundMode(Qt::TransparentMode);
      DrawTextDT(p, Mapped(fit, item.rect),
                 QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size())),
                 item.flags | toolkit::DT_NOPREFIX);
      break;
    }
    default:
      break;  // page breaks draw nothing
  }
}

void DrawPrintPage(QPainter& p, CPrintDocument& document, int page, unsigned flags,
                   const QRect& target) {
  // fit.fitted is the page rectangle placed inside target according to the alignment flags.
  const PageFit& fit = document.Fit(flags, ToRect(target));
  const QRect paper = ToQRect(fit.fitted);
  p.save();
  p.fillRect(paper, ToQColor(document.pageBackground));
  p.setPen(ToQColor(document.pageOutlineColor));
  // The outline rectangle is one pixel smaller so that the frame stays inside the paper area.
  p.drawRect(paper.adjusted(0, 0, -1, -1));
  // Items reaching past the page are cut at its edge instead of drawing over the surroundings.
  p.setClipRect(paper);
  auto [begin, end] = document.PageRange(page);
  for (std::size_t i = begin; i < end; ++i) DrawPrintItem(p, document.Item(i), fit, false);
  p.setClipping(false);
  p.setPen(ToQColor(document.pageOutlineColor));
  p.setBrush(Qt::NoBrush);
  // The outline is framed again after the items so that a filled item at the edge cannot hide it.
  p.drawRect(paper.adjusted(0, 0, -1, -1));
  p.restore();
}

bool PrintOnPrinter(CPrintDocument& document, QPrinter& printer, int first, int last) {
  const std::vector<int> pages = PrintedPages(document, first, last);
  if (pages.empty()) return true;  // nothing to put on paper
  // Coordinates from the paper's edge: the page is fitted into the whole sheet.
  printer.setFullPage(true);
  QPainter p;
  if (!p.begin(&printer)) return false;
  // The fit target starts at 0,0 because in full-page mode the painter's origin is the paper's
  // corner.
  const QRect sheet = printer.paperRect(QPrinter::DevicePixel).toRect();
  const PageFit fit = document.Fit(toolkit::DT_CENTER | toolkit::DT_VCENTER,
                                   ToRect(QRect(0, 0, sheet.width(), sheet.height())));
  // The flag is on only while the pages are drawn and is cleared before any return below.
  document.printing = true;
  bool ok = true;
  for (std::size_t n = 0; n < pages.size() && ok; ++n) {
    // Every page after the first opens a new sheet. A failed newPage ends the loop with ok false.
    if (n > 0) ok = printer.newPage();
    if (!ok) break;
    auto [begin, end] = document.PageRange(pages[n]);
    for (std::size_t i = begin; i < end; ++i) DrawPrintItem(p, document.Item(i), fit, true);
  }
  document.printing = false;
  if (!ok) {
    // A failed sheet aborts the whole job rather than ending it with the pages drawn so far.
    printer.abort();
    p.end();
    return false;
  }
  // The job's result is whatever ending the painter reports.
  return p.end();
}

}  // namespace odolux::ui

#pragma once
// Draws print documents with QPainter: a page into the preview, every page onto a printer.
#include <QRect>

class QPainter;
class QPrinter;

namespace odolux {
class CPrintDocument;
struct PageFit;
struct PrintItemView;
}  // namespace odolux

namespace odolux::ui {

// One item at the document's fit; line widths count only while printing.
void DrawPrintItem(QPainter& p, const PrintItemView& item, const PageFit& fit, bool printing);

// Fits the page into `target` with the alignment flags, fills and frames it, draws its items
// clipped to the page and frames it again.
void DrawPrintPage(QPainter& p, CPrintDocument& document, int page, unsigned flags,
                   const QRect& target);

// Sends the pages first … last (1-based; 0 = all) to a printer that has been set up; pages
// without items give no sheet. False when a page could not be started.
bool PrintOnPrinter(CPrintDocument& document, QPrinter& printer, int first = 0, int last = 0);

}  // namespace odolux::ui

/*
 * Runs a print job directly on a QPrinter. ChoosePrinter shows the print dialog, or uses a given
 * chooser instead. CPrintJob owns the printer and one painter over it; calls go Start, then
 * NewPage before each page, then End, and the destructor ends a painter that is still active.
 * NewPage also measures the current font. MarginRect turns millimetre margins into painter
 * coordinates from the printer's paper and page rectangles.
 */
#include "output/ui/CPrintJob.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "output/ChartPrintLayout.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

bool ChoosePrinter(QPrinter& printer, QWidget* owner, const PrinterChooser& chooser, bool pageRange,
                   bool selection) {
  // A chooser replaces the dialog and its option flags entirely.
  if (chooser) return chooser(printer);
  QPrintDialog dialog(&printer, owner);
  // Printing to a file, choosing the page size and collating copies are always offered.
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                     QAbstractPrintDialog::PrintShowPageSize |
                                                     QAbstractPrintDialog::PrintCollateCopies;
  if (pageRange) options |= QAbstractPrintDialog::PrintPageRange;
  if (selection) options |= QAbstractPrintDialog::PrintSelection;
  dialog.setOptions(options);
  return dialog.exec() == QDialog::Accepted;
}

CPrintJob::CPrintJob(QWidget* owner, PrinterChooser chooser)
    : owner_(owner), chooser_(std::move(chooser)) {}

CPrintJob::~CPrintJob() {
  if (painter_.isActive()) painter_.end();
}

bool CPrintJob::Start(const QString& jobName) {
  // Each Start makes a new printer, so settings from an earlier job do not carry over.
  printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  printer_->setPageOrientation(QPageLayout::Landscape);
  printer_->setDocName(jobName);  // also names the file when printing to one
  if (!ChoosePrinter(*printer_, owner_, chooser_, false)) return false;
  // -1 means the page that begin() opens has not been counted yet; the first NewPage turns it into
  // 0 without calling newPage.
  page_ = -1;
  return painter_.begin(printer_.get());
}

bool CPrintJob::NewPage() {
  if (!painter_.isActive()) return false;
  // The painter opened the first page when the job started.
  if (page_ >= 0 && !printer_->newPage()) {
    painter_.end();
    return false;
  }
  ++page_;
  const QFontMetrics fm(painter_.font(), printer_.get());
  const QRect abq = fm.boundingRect(QStringLiteral("Abq"));
  // For example, "Abq" 30 pixels wide gives a unit of 10.
  charUnit_ = fm.horizontalAdvance(QStringLiteral("Abq")) / 3;
  // The taller of the font's line height and the text's bounding box, so descenders fit.
  lineHeight_ = std::max(fm.height(), abq.height());
  return true;
}

bool CPrintJob::End() {
  if (!painter_.isActive()) return false;
  return painter_.end();
}

QRect CPrintJob::Printable() const {
  // Before Start there is no printer and the rectangle is empty.
  if (!printer_) return {};
  return QRect(0, 0, printer_->width(), printer_->height());
}

QRect CPrintJob::MarginRect(const std::array<int, 4>& marginsMm) const {
  if (!printer_) return {};
  const QRect paper = printer_->paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer_->pageRect(QPrinter::DevicePixel).toRect();
  PrinterPage p;
  p.dpiX = printer_->logicalDpiX();
  p.dpiY = printer_->logicalDpiY();
  p.width = printer_->width();
  p.height = printer_->height();
  p.physicalWidth = paper.width();
  p.physicalHeight = paper.height();
  // The offset of the printable area from the paper's edge lets PrintMarginRect measure the
  // margins from the sheet's edges instead of from the printable area.
  p.offsetX = page.left() - paper.left();
  p.offsetY = page.top() - paper.top();
  return ToQRect(PrintMarginRect(p, marginsMm));
}

}  // namespace odolux::ui

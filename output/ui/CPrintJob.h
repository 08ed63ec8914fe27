#pragma once
// A print job straight to a printer, for printouts drawn without a print document (the
// statistics charts): the print dialog, the pages, the margin rectangle.
//
// The printer works at the screen's resolution: what is laid out and measured in screen pixels
// prints at the size it has on the screen, and the output stays vector (CUPS receives PDF).
#include <QPainter>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace odolux::ui {

// Chooses the printer instead of the print dialog (tests print into a PDF file); false cancels.
using PrinterChooser = std::function<bool(QPrinter&)>;

// The print dialog over `owner` (the chooser instead when there is one), with page numbers only
// when `pageRange`; a selection can be chosen only when `selection`. False when cancelled.
bool ChoosePrinter(QPrinter& printer, QWidget* owner, const PrinterChooser& chooser, bool pageRange,
                   bool selection = false);

class CPrintJob {
 public:
  // An empty chooser shows the print dialog over `owner`.
  explicit CPrintJob(QWidget* owner, PrinterChooser chooser = {});
  ~CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  // The print dialog (no page numbers, no selection) with the printer preset to landscape,
  // then the job named `jobName`; false when the dialog was cancelled or the job did not start.
  bool Start(const QString& jobName);
  // Ends the open page if any and starts the next; measures "Abq" in the painter's font.
  bool NewPage();
  // Ends the open page and the job.
  bool End();

  // Margins in millimetres (left, top, right, bottom) from the sheet's edges, in the painter's
  // coordinates.
  QRect MarginRect(const std::array<int, 4>& marginsMm) const;
  // The printable area (0, 0, HORZRES, VERTRES).
  QRect Printable() const;

  QPainter& Painter() { return painter_; }
  int Page() const { return page_; }
  int CharUnit() const { return charUnit_; }      // a third of the width of "Abq"
  int LineHeight() const { return lineHeight_; }  // the height of "Abq"

 private:
  QWidget* owner_;
  PrinterChooser chooser_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  int page_ = -1;
  int charUnit_ = 0;
  int lineHeight_ = 0;
};

}  // namespace odolux::ui

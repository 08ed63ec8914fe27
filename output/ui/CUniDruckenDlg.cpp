/*
 * Shows the last printout as a preview and acts on it. The application context holds both
 * documents and the view state (orientation, zoom, page). After every change, ShowState brings the
 * stacked previews, the heading and the command states in line with that state. Two previews share
 * one stacked area, one per document, and only the upright one zooms. Print, SavePdf and
 * MailPdfFile all act on the document currently shown, in its orientation. The file chooser and
 * the mail handoff are replaceable functions.
 */
#include "output/ui/CUniDruckenDlg.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <thread>

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "common/CommandIds.h"
#include "common/TextFormat.h"
#include "output/Mail.h"
#include "output/PdfOutput.h"
#include "output/PdfWriter.h"
#include "output/PrintDocument.h"
#include "output/ui/CNewDCPreview.h"
#include "output/ui/PrintPainter.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::ui {

namespace {

// A grey outline given to the pages of both documents in this view.
constexpr toolkit::Colorref kPageOutline = 0xA0A0A0;

}  // namespace

CUniDruckenDlg::CUniDruckenDlg(ApplicationContext& ctx, QWidget* parent)
    : MainView(kTemplateId, parent), ctx_(ctx) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 12);
  layout->setSpacing(8);
  heading_ = new CHtmlTextCtrl(this, kHeading);
  heading_->setObjectName(QString::number(kHeading));
  heading_->setMinimumHeight(30);
  heading_->SetArrows(true);
  heading_->SetHAlign(CHtmlTextCtrl::HAlign::kCenter);
  layout->addWidget(heading_);
  auto* pages = new QWidget(this);
  auto* stack = new QStackedLayout(pages);
  portrait_ = new CNewDCPreview(pages, kPortraitPreview);
  landscape_ = new CNewDCPreview(pages, kLandscapePreview);
  stack->addWidget(portrait_);
  stack->addWidget(landscape_);
  layout->addWidget(pages, 1);

  // Both documents get the outline, and severalPages becomes true for two or more pages; Print
  // offers a page range only then.
  for (CPrintDocument* document : {&ctx_.printPortrait, &ctx_.printLandscape}) {
    document->pageOutlineColor = kPageOutline;
    document->severalPages = document->PageCount() > 1;
  }
  portrait_->SetDocument(&ctx_.printPortrait);
  portrait_->SetZoom(ctx_.printView.Zoom());
  landscape_->SetDocument(&ctx_.printLandscape);
  // The lying preview is never zoomed, which matches the zoom command being disabled in landscape.
  landscape_->SetZoom(false);
  for (CNewDCPreview* preview : {portrait_, landscape_}) preview->SetBackground(contentBackground);
  // A click on the heading turns the page only when it hit an arrow; otherwise HitArrow is
  // negative.
  connect(heading_, &CHtmlTextCtrl::command, this, [this](int) {
    const int arrow = heading_->HitArrow();
    if (arrow >= 0) StepPage(arrow);
  });
  choosePdfFile = [this](QWidget* parent, const std::string& suggested) {
    const QString filter = QString::fromStdString(
        FormatText("%s (*.pdf)", {ctx_.shell.localization.Text(msg::kTextPdfFile)}));
    // The dialog itself appends ".pdf" to a name typed without it, so that its question before
    // replacing a file is asked for the file that is really written.
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QString::fromStdString(suggested));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::string();
    // The chosen name goes through PdfFileName before it is returned; an empty string means
    // cancelled.
    return PdfFileName(dialog.selectedFiles().front().toStdString());
  };
  ShowState();
}

CPrintDocument& CUniDruckenDlg::ShownDocument() const {
  return ctx_.printView.Landscape() ? ctx_.printLandscape : ctx_.printPortrait;
}

CNewDCPreview* CUniDruckenDlg::ShownPreview() const {
  return ctx_.printView.Landscape() ? landscape_ : portrait_;
}

QString CUniDruckenDlg::HeadingText() const {
  return heading_->Text();
}

void CUniDruckenDlg::ShowState() {
  const bool lying = ctx_.printView.Landscape();
  // The stacked layout belongs to the widget both previews sit in, so it is reached through the
  // upright preview's parent.
  static_cast<QStackedLayout*>(portrait_->parentWidget()->layout())
      ->setCurrentWidget(lying ? static_cast<QWidget*>(landscape_) : portrait_);
  ShownPreview()->SetPage(ctx_.printView.Page());
  const CPrintDocument& shown = ShownDocument();
  // The arrows are always there; they page only through a document of several pages.
  heading_->SetArrows(true, shown.PageCount() > 1);
  heading_->SetText(QString::fromStdString(
      PrintPageHeading(ctx_.shell.localization, ctx_.printView.Page(), shown.PageCount())));
  // Lets the surrounding window query CommandEnabled and CommandChecked again, since orientation,
  // zoom or page may have changed.
  emit commandStatesChanged();
}

void CUniDruckenDlg::StepPage(int arrow) {
  // A one-page document has nothing to page through.
  if (ShownDocument().PageCount() <= 1) return;
  if (ctx_.printView.StepPage(arrow, ShownDocument().PageCount())) ShowState();
}

bool CUniDruckenDlg::CommandEnabled(int commandId) const {
  switch (commandId) {
    case command::kZoom:
      return !ctx_.printView.Landscape();
    case command::kLandscape:
      // Landscape can be chosen only when the lying document has content.
      return !ctx_.printLandscape.IsEmpty();
    default:
      return true;
  }
}

bool CUniDruckenDlg::CommandChecked(int commandId) const {
  if (commandId == command::kZoom) return ctx_.printView.Zoom();
  if (commandId == command::kLandscape) return ctx_.printView.Landscape();
  return false;
}

bool CUniDruckenDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case command::kPrint:
    // Both print commands print the document currently shown.
    case command::kPrintShown:
      Print();
      return true;
    case command::kSavePdf:
      SavePdf();
      return true;
    case command::kMailPdf:
      MailPdfFile();
      return true;
    case command::kZoom:
      // Only the upright preview follows the zoom; the heading and the commands are refreshed even
      // when the zoom did not change.
      if (ctx_.printView.ToggleZoom()) portrait_->SetZoom(ctx_.printView.Zoom());
      ShowState();
      return true;
    case command::kLandscape:
      // With an empty lying document, switching from upright only refreshes the state; switching
      // back from lying stays possible.
      if (ctx_.printLandscape.IsEmpty() && !ctx_.printView.Landscape()) {
        ShowState();
        return true;
      }
      ctx_.printView.ToggleOrientation();
      // After the switch the upright preview is given the view's zoom again, so it shows whatever
      // zoom the state now holds.
      portrait_->SetZoom(ctx_.printView.Zoom());
      ShowState();
      return true;
    default:
      return false;
  }
}

void CUniDruckenDlg::Print() {
  CPrintDocument& document = ShownDocument();
  // High resolution for the real printout, unlike the screen-resolution CPrintJob; the orientation
  // follows the shown document.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(ctx_.printView.Landscape() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
  printer.setDocName(QString::fromStdString(ctx_.shell.localization.Text(msg::kTextProductName)));
  QPrintDialog dialog(&printer, this);
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  if (document.severalPages) {
    options |= QAbstractPrintDialog::PrintPageRange;
    // The page numbers that can be chosen run from 1 to the document's page count.
    dialog.setMinMax(1, document.PageCount());
  }
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return;
  // Both stay 0 unless the user chose a page range.
  int first = 0, last = 0;
  if (printer.printRange() == QPrinter::PageRange) {
    first = printer.fromPage();
    last = printer.toPage();
  }
  PrintOnPrinter(document, printer, first, last);  // printer errors end the job silently
}

bool CUniDruckenDlg::WriteShownPdf(const std::string& path) const {
  return SavePrintDocumentAsPdf(ShownDocument(), ctx_.printView.Landscape(), path);
}

void CUniDruckenDlg::SavePdf() {
  const std::string suggested = ProposedPdfName(
      ctx_.shell.localization, ctx_.options.GetText(OptionKey::kPlate), ctx_.shell.tripPeriod);
  // Without a chooser the save is skipped, just as when it is cancelled.
  const std::string path = choosePdfFile ? choosePdfFile(this, suggested) : std::string();
  if (path.empty()) return;
  // A full or write-protected folder is told (29126), not passed over in silence.
  WritePdfOrTell(ShownDocument(), ctx_.printView.Landscape(), path, ctx_.Messages());
}

void CUniDruckenDlg::MailPdfFile() {
  class Launcher : public platform::MailLauncher {
   public:
    explicit Launcher(CUniDruckenDlg& view) : view_(view) {}
    int Send(const platform::MailMessage& message) override {
      // When mailFile is set, the file is handed to it instead, and the result becomes 0 on
      // success and 4 on failure.
      if (view_.mailFile) return view_.mailFile(message.attachments.front()) ? 0 : 4;
      // The mail program may keep xdg-email waiting until it closes: hand the file over from
      // a thread of its own.
      std::thread([message] {
        // The lambda captured the message by value, so the thread works on its own copy after Send
        // has returned.
        platform::XdgEmailLauncher launcher;
        launcher.Send(message);
      }).detach();
      // Success is reported at once, without waiting for the mail program.
      return 0;
    }

   private:
    CUniDruckenDlg& view_;
  } launcher(*this);
  // MailPdf gets a writer that saves the shown document to the given path and reports write
  // failures, plus this launcher to send the result.
  MailPdf(
      ctx_.shell.paths, ctx_.shell.localization,
      [this](const std::string& path) {
        return WritePdfOrTell(ShownDocument(), ctx_.printView.Landscape(), path, ctx_.Messages());
      },
      launcher);
}

}  // namespace odolux::ui

#pragma once
// The print view (view 101, template 24658): the page preview of the last printout with paging,
// zoom and the switch between the upright and the lying document; prints the shown document,
// saves it as a PDF file or mails it as one.
#include <functional>

#include "app/ui/Views.h"
#include "output/PdfOutput.h"

namespace odolux {
class ApplicationContext;
class CPrintDocument;
}  // namespace odolux

namespace odolux::ui {

class CHtmlTextCtrl;
class CNewDCPreview;

class CUniDruckenDlg : public MainView {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 24658;
  enum ControlId : int { kHeading = 49170, kPortraitPreview = 49318, kLandscapePreview = 49319 };

  CUniDruckenDlg(ApplicationContext& ctx, QWidget* parent);

  bool HandleCommand(int commandId) override;
  bool CommandEnabled(int commandId) const override;
  bool CommandChecked(int commandId) const override;

  // Where "Pdf erstellen" asks for the file (empty: cancelled); replaced in tests.
  std::function<std::string(QWidget* parent, const std::string& suggested)> choosePdfFile;
  // Hands a mail request to the mail program; replaced in tests.
  std::function<bool(const std::string& path)> mailFile;

  CPrintDocument& ShownDocument() const;
  CNewDCPreview* ShownPreview() const;
  QString HeadingText() const;

  // An arrow of the heading: 0 the previous page, 1 the next (within the shown document).
  void StepPage(int arrow);

  // Writes the shown document as PDF to `path`.
  bool WriteShownPdf(const std::string& path) const;

 private:
  void ShowState();
  void Print();
  void SavePdf();
  void MailPdfFile();

  ApplicationContext& ctx_;
  CHtmlTextCtrl* heading_;
  CNewDCPreview* portrait_;
  CNewDCPreview* landscape_;
};

}  // namespace odolux::ui

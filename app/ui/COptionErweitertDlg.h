#pragma once
// "Erweiterte Optionen" of the new-logbook wizard (template 203): currency, VAT rate, per-day
// numbering, drive type and the logbook whose standard destinations are taken over.
#include <QString>
#include <functional>
#include <optional>

#include "app/LogbookCreation.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class ApplicationContext;
class DocumentDialogs;
class MessageService;
}  // namespace odolux

class QLineEdit;

namespace odolux::ui {

class CHtmlTextCtrl;

// The VAT rate field: hundredths of a percent as "19" or "7,5" (read back with ParseVatRate).
QString VatRateText(int hundredths);

class COptionErweitertDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 203;
  enum ControlId : int {
    kCurrency = 1135,
    kVatRate = 1088,
    kDayNumbering = 1133,
    kDriveType = 1092,
    kSourceLogbook = 1063,
  };

  // Shows `values`; passwords of a source logbook are asked through `passwords`.
  COptionErweitertDlg(ApplicationContext& ctx, MessageService& messages, DocumentDialogs& passwords,
                      const NewLogbookValues& values, QWidget* parent = nullptr);

  // Runs the dialog on `values`; true and the five values changed on OK.
  static bool Edit(QWidget* parent, ApplicationContext& ctx, MessageService& messages,
                   NewLogbookValues& values);

  // The values with currency, VAT rate, numbering, drive type and source logbook as entered.
  const NewLogbookValues& Values() const { return values_; }

  // Takes a logbook file as the source when its password (if any) is entered correctly.
  bool ChooseSourceLogbook(const std::string& path);
  // The file chooser behind "Übernehmen von:" (a file dialog unless replaced).
  std::function<QString()> chooseLogbookFile;

  void accept() override;

 private:
  void ShowSource();

  ApplicationContext& ctx_;
  MessageService& messages_;
  DocumentDialogs& passwords_;
  NewLogbookValues values_;
  QLineEdit *currency_ = nullptr, *vat_ = nullptr;
  CHtmlTextCtrl* source_ = nullptr;
};

}  // namespace odolux::ui

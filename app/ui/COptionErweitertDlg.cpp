/*
 * Edits the advanced options of a new logbook on a private copy of NewLogbookValues. The
 * constructor fills the template-203 controls from that copy, and the "Übernehmen von:" link picks
 * a source logbook, which is taken only once its password check passes. accept checks currency and
 * VAT, then writes the entered currency, VAT rate, numbering and drive type into the copy. Edit
 * runs the dialog modally and copies the values back to the caller only on OK, so a cancelled
 * dialog leaves the caller's values untouched.
 */
#include "app/ui/COptionErweitertDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <cmath>

#include "app/ApplicationContext.h"
#include "app/LogbookOptions.h"
#include "app/ShellMessages.h"
#include "app/ui/CNeuDlg.h"
#include "common/Messages.h"
#include "common/StringIds.h"
#include "data/Password.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/LiteralText.h"
#include "ui_203.h"

namespace odolux::ui {

// Builds the text from the whole percent plus a trimmed two-digit remainder. For example, 1900
// gives "19" with no remainder; 750 gives "7" and remainder 50, which becomes "7,5"; 5 gives "0"
// and remainder 5, which becomes "0,05". The remainder is taken as an absolute value.
QString VatRateText(int hundredths) {
  QString text = QString::number(hundredths / 100);
  if (int rest = std::abs(hundredths % 100); rest != 0) {
    // Padding to two digits keeps 5 hundredths as "05", so the result reads "0,05" and not "0,5".
    QString cents = QString::number(rest).rightJustified(2, '0');
    while (cents.endsWith('0')) cents.chop(1);
    text += ',' + cents;
  }
  return text;
}

COptionErweitertDlg::COptionErweitertDlg(ApplicationContext& ctx, MessageService& messages,
                                         DocumentDialogs& passwords, const NewLogbookValues& values,
                                         QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      ctx_(ctx),
      messages_(messages),
      passwords_(passwords),
      values_(values) {
  // The form is set up before any ControlAs lookup below, because those lookups find controls by
  // their template id.
  Ui::Dlg203 ui;
  ui.setupUi(this);
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  const TextSource& texts = ctx.shell.localization;

  currency_ = ControlAs<QLineEdit>(kCurrency);
  currency_->setText(QString::fromStdString(values_.currency));
  currency_->setMaxLength(kMaxCurrencyLength);
  vat_ = ControlAs<QLineEdit>(kVatRate);
  // The field shows the rate followed by " %". accept hands the whole field text to
  // CheckCurrencyAndVat and ParseVatRate.
  vat_->setText(VatRateText(values_.vatRate) + " %");
  auto* unit = ControlAs<QComboBox>(kDriveType);
  unit->addItem(QString::fromStdString(texts.Text(msg::kTextLitres)));
  unit->addItem(QString::fromStdString(texts.Text(msg::kTextKilowattHours)));
  // Only drive type 1 selects kilowatt hours (index 1). Every other stored value shows litres.
  unit->setCurrentIndex(values_.driveType == 1 ? 1 : 0);
  ControlAs<QAbstractButton>(kDayNumbering)->setChecked(values_.dayNumbering);
  source_ = ControlAs<CHtmlTextCtrl>(kSourceLogbook);
  ShowSource();

  // A replaced chooseLogbookFile takes precedence. Otherwise a file dialog opens in the data
  // folder, filtered to *.km2 logbooks or all files.
  connect(source_, &CHtmlTextCtrl::command, this, [this] {
    QString path =
        chooseLogbookFile
            ? chooseLogbookFile()
            : QFileDialog::getOpenFileName(
                  this, QString(), QString::fromStdString(ctx_.shell.paths.DataFolder()),
                  FileDialogFilter(QStringLiteral("%1|*.km2|%2 (*.*)|*.*||")
                                       .arg(QString::fromStdString(
                                                ctx_.shell.localization.Text(msg::kTextLogbooks)),
                                            QString::fromStdString(ctx_.shell.localization.Text(
                                                msg::kTextAllFiles)))));
    // An empty path (the chooser was cancelled) leaves the current source unchanged.
    if (!path.isEmpty()) ChooseSourceLogbook(path.toStdString());
  });
  // Template buttons 1 and 2 are wired to the overridden accept and to reject.
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this,
          &COptionErweitertDlg::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this,
          &COptionErweitertDlg::reject);
}

bool COptionErweitertDlg::Edit(QWidget* parent, ApplicationContext& ctx, MessageService& messages,
                               NewLogbookValues& values) {
  COptionErweitertDlg dialog(ctx, messages, ctx.interaction, values, parent);
  // The caller's values are overwritten only when the dialog was accepted.
  if (dialog.exec() != QDialog::Accepted) return false;
  values = dialog.Values();
  return true;
}

void COptionErweitertDlg::ShowSource() {
  // With no source yet, the link reads as the localized "choose logbook" prompt. Both branches
  // keep the text a link, so clicking again picks another file.
  if (values_.sourceLogbook.empty()) {
    source_->SetText("<link>" +
                     QString::fromStdString(ctx_.shell.localization.Text(msg::kTextChooseLogbook)) +
                     "</link>");
    return;
  }
  QString name = QFileInfo(QString::fromStdString(values_.sourceLogbook)).fileName();
  // Only the file name is shown, passed through LiteralMarkupText before it is wrapped in the link
  // markup.
  source_->SetText("<link>" + LiteralMarkupText(name) + "</link>");
}

bool COptionErweitertDlg::ChooseSourceLogbook(const std::string& path) {
  // If the password is not confirmed, the previous source and its display stay as they were, and
  // the result is false.
  if (!AskFilePassword(ctx_.files, path, passwords_,
                       MessageContext{messages_, ctx_.shell.localization})) {
    return false;
  }
  values_.sourceLogbook = path;
  ShowSource();
  return true;
}

void COptionErweitertDlg::accept() {
  const std::string currency = currency_->text().trimmed().toStdString();
  const std::string vat = vat_->text().toStdString();
  // CheckCurrencyAndVat yields the control id of the first wrong field, or 0 when both fields are
  // acceptable.
  const int focus =
      CheckCurrencyAndVat(currency, vat, MessageContext{messages_, ctx_.shell.localization});
  if (focus != 0) {
    // A nonzero id other than kCurrency focuses the VAT field. The dialog stays open.
    auto* field = focus == kCurrency ? currency_ : vat_;
    field->setFocus();
    field->selectAll();
    return;
  }
  // The dereference relies on CheckCurrencyAndVat having already accepted this VAT text.
  values_.vatRate = *ParseVatRate(vat);
  values_.currency = currency;
  values_.dayNumbering = ControlAs<QAbstractButton>(kDayNumbering)->isChecked();
  values_.driveType = ControlAs<QComboBox>(kDriveType)->currentIndex() == 1 ? 1 : 0;
  CNewDialog::accept();
}

}  // namespace odolux::ui

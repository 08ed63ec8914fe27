/*
 * Runs the password prompt built from template 137, with the file name as heading and the focus in
 * the entry field. OK goes through the overridden accept, which asks the optional check and keeps
 * the prompt open after a refused entry. Ask and AskUntilAccepted run the prompt modally and
 * return the typed text, or nothing when it is cancelled.
 */
#include "app/ui/CKennwortAbfrageDlg.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/LiteralText.h"
#include "ui_137.h"

namespace odolux::ui {

CKennwortAbfrageDlg::CKennwortAbfrageDlg(const std::string& fileName, QWidget* parent,
                                         PasswordCheck accepts)
    : CNewDialog(kTemplateId, parent), accepts_(std::move(accepts)) {
  Ui::Dlg137 ui;
  ui.setupUi(this);
  setModal(true);
  InitDialog();
  // The file name is passed through LiteralMarkupText so that characters in it are shown as text
  // instead of being read as markup.
  ControlAs<CHtmlTextCtrl>(1001)->SetText(
      QStringLiteral("<h1><blue>%1").arg(LiteralMarkupText(fileName)));
  password_ = ControlAs<QLineEdit>(kPassword);
  password_->setFocus();
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this,
          &CKennwortAbfrageDlg::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this, &QDialog::reject);
}

std::string CKennwortAbfrageDlg::Entered() const {
  return password_->text().toStdString();
}

void CKennwortAbfrageDlg::accept() {
  // Without a check, any entry, the empty one included, closes the prompt as accepted.
  if (accepts_ && !accepts_(Entered())) {
    // A wrong entry is typed over, not typed again into a new empty prompt.
    password_->setFocus();
    password_->selectAll();
    return;
  }
  CNewDialog::accept();
}

std::optional<std::string> CKennwortAbfrageDlg::Ask(QWidget* parent, const std::string& fileName) {
  CKennwortAbfrageDlg dialog(fileName, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Entered();
}

std::optional<std::string> CKennwortAbfrageDlg::AskUntilAccepted(QWidget* parent,
                                                                 const std::string& fileName,
                                                                 const PasswordCheck& accepts) {
  CKennwortAbfrageDlg dialog(fileName, parent, accepts);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Entered();
}

}  // namespace odolux::ui

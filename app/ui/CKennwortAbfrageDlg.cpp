#include "app/ui/CKennwortAbfrageDlg.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/LiteralText.h"
#include "ui_137.h"

namespace odolux::ui {

CKennwortAbfrageDlg::CKennwortAbfrageDlg(const std::string& fileName, QWidget* parent)
    : CNewDialog(kTemplateId, parent) {
  Ui::Dlg137 ui;
  ui.setupUi(this);
  setModal(true);
  InitDialog();
  ControlAs<CHtmlTextCtrl>(1001)->SetText(
      QStringLiteral("<h1><blue>%1").arg(LiteralMarkupText(fileName)));
  password_ = ControlAs<QLineEdit>(kPassword);
  password_->setFocus();
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this, &QDialog::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this, &QDialog::reject);
}

std::string CKennwortAbfrageDlg::Entered() const {
  return password_->text().toStdString();
}

std::optional<std::string> CKennwortAbfrageDlg::Ask(QWidget* parent, const std::string& fileName) {
  CKennwortAbfrageDlg dialog(fileName, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Entered();
}

}  // namespace odolux::ui

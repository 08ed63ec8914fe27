#include "app/ui/CKennwortFestlegenDlg.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "app/ShellMessages.h"
#include "common/Messages.h"
#include "common/TextCase.h"
#include "ui_207.h"

namespace odolux::ui {

namespace {
// Stands for the stored password in the masked fields; only its length shows.
const QString kPlaceholder = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
}  // namespace

CKennwortFestlegenDlg::CKennwortFestlegenDlg(bool hasPassword, MessageService& messages,
                                             const TextSource& texts, QWidget* parent)
    : CNewDialog(kTemplateId, parent), messages_(messages), texts_(texts) {
  Ui::Dlg207 ui;
  ui.setupUi(this);
  setModal(true);
  SetTextSource(&texts);
  InitDialog();
  password_ = ControlAs<QLineEdit>(kPassword);
  repeat_ = ControlAs<QLineEdit>(kRepeat);
  if (hasPassword) {
    password_->setText(kPlaceholder);
    repeat_->setText(kPlaceholder);
    password_->selectAll();
  } else {
    edited_ = true;  // no password to keep: the fields say what the logbook gets
  }
  for (QLineEdit* field : {password_, repeat_}) {
    connect(field, &QLineEdit::textEdited, this, [this, field] {
      if (edited_) return;
      edited_ = true;
      // The first key ends the placeholder: the other field is emptied, this one keeps only
      // what was typed.
      QLineEdit* other = field == password_ ? repeat_ : password_;
      other->clear();
      field->setText(field->text().remove(kPlaceholder.front()));
    });
  }
  password_->setFocus();
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this,
          &CKennwortFestlegenDlg::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this, &QDialog::reject);
}

void CKennwortFestlegenDlg::accept() {
  if (!edited_) {
    change_ = {PasswordChange::kUnchanged, {}};
    CNewDialog::accept();
    return;
  }
  std::string first = password_->text().toStdString();
  std::string second = repeat_->text().toStdString();
  if (!EqualsIgnoreCase(first, second)) {
    MessageContext{messages_, texts_}.Show(msg::kPasswordsDiffer, MessageStyle::kWarning);
    password_->setFocus();
    password_->selectAll();
    return;
  }
  change_ = first.empty() ? PasswordChange{PasswordChange::kRemove, {}}
                          : PasswordChange{PasswordChange::kSet, first};
  CNewDialog::accept();
}

}  // namespace odolux::ui

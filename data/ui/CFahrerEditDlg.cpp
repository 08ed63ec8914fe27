/*
 * Edits one driver's name and symbol. The constructor fills the controls from the given values,
 * SetSymbol keeps the symbol and its image in step, and Edit runs the dialog and copies name and
 * symbol back only on OK.
 */
#include "data/ui/CFahrerEditDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/LogbookCreation.h"
#include "common/TextSource.h"
#include "data/CFahrer.h"
#include "data/DataMessages.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/ImageStrip.h"
#include "ui_156.h"

namespace odolux::ui {

namespace {
constexpr int kSymbolStripSlot = 8;
constexpr int kSymbolSize = 32;
}  // namespace

CFahrerEditDlg::CFahrerEditDlg(const std::string& name, int symbol, const TextSource* texts,
                               QWidget* parent)
    : CNewDialog(kTemplateId, parent) {
  Ui::Dlg156 ui;
  ui.setupUi(this);
  setModal(true);
  SetTextSource(texts);
  InitDialog();
  name_ = ControlAs<QLineEdit>(kName);
  name_->setText(QString::fromStdString(name));
  // An empty name is taken as a new driver, which gets the new-driver heading when texts are
  // given.
  if (name.empty() && texts)
    ControlAs<CHtmlTextCtrl>(1001)->SetText(
        QString::fromStdString(texts->Text(msg::kTextNewDriverHeading)));
  image_ = ControlAs<QPushButton>(kSymbol);
  image_->setFlat(true);
  image_->setIconSize(QSize(kSymbolSize, kSymbolSize));
  SetSymbol(symbol);

  // The limit is never below the current name's length, so an existing longer name is not cut.
  name_->setMaxLength(std::max<int>(kMaxOwnerLength, int(name_->text().size())));
  // A name of only blanks names nobody: OK waits for a visible character.
  auto* ok = ControlAs<QAbstractButton>(1);
  ok->setEnabled(!name_->text().trimmed().isEmpty());
  connect(name_, &QLineEdit::textChanged, ok,
          [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
  connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this, &QDialog::reject);
  connect(image_, &QAbstractButton::clicked, this, &CFahrerEditDlg::OnChooseSymbol);
  connect(ControlAs<QAbstractButton>(kChooseSymbol), &QAbstractButton::clicked, this,
          &CFahrerEditDlg::OnChooseSymbol);
  // Removing sets -1, which also hides this button again.
  connect(ControlAs<QAbstractButton>(kRemoveSymbol), &QAbstractButton::clicked, this,
          [this] { SetSymbol(-1); });
  name_->setFocus();
}

std::string CFahrerEditDlg::Name() const {
  return name_->text().toStdString();
}

void CFahrerEditDlg::SetSymbol(int symbol) {
  // Any negative symbol becomes -1, meaning none.
  symbol_ = symbol < 0 ? -1 : symbol;
  QIcon icon;
  if (symbol_ >= 0) {
    ImageStrip strip =
        ImageStrip::Load(toolkit::UiAppearance::Current().ImageSlot(kSymbolStripSlot), kSymbolSize);
    // A symbol beyond the strip keeps its number but shows no image.
    if (symbol_ < strip.Count()) icon = QIcon(strip.Image(symbol_));
  }
  image_->setIcon(icon);
  // "Entfernen" only while a symbol is set.
  Control(kRemoveSymbol)->setVisible(symbol_ >= 0);
}

void CFahrerEditDlg::OnChooseSymbol() {
  int chosen = -1;
  // A set chooseSymbol replaces the chooser dialog. A cancelled dialog leaves chosen at -1.
  if (chooseSymbol) {
    chosen = chooseSymbol(symbol_);
  } else {
    CSymbolDlg dialog(this, symbol_);
    if (dialog.exec() == QDialog::Accepted) chosen = dialog.Chosen();
  }
  // A -1 from either chooser keeps the current symbol, so cancelling never clears it.
  if (chosen >= 0) SetSymbol(chosen);
}

bool CFahrerEditDlg::Edit(QWidget* parent, CFahrer& driver, const TextSource* texts) {
  CFahrerEditDlg dialog(driver.name, driver.symbol, texts, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The name is taken as typed, including any leading or trailing blanks.
  driver.name = dialog.Name();
  driver.symbol = dialog.Symbol();
  return true;
}

}  // namespace odolux::ui

/*
 * Builds the modal dialog that edits one cost group: name, symbol, standard note, VAT rate and the
 * deductible and fixed-cost flags, all filled from the group passed in. The group itself is not
 * touched while the dialog runs. Edit constructs the dialog, runs it and, only on acceptance,
 * calls CopyTo to read every field back into the group. The symbol lives only in m_symbol and the
 * picture label, which SetSymbol keeps in step. The VAT text is parsed and clamped to 0..100000
 * twice: when editing of the field finishes, and again in CopyTo.
 */
#include "costs/ui/CGruppeEditDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Amount.h"
#include "common/TextSource.h"
#include "costs/CostMessages.h"
#include "costs/GroupCommands.h"
#include "data/CGruppen.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {
namespace {

// One size serves as the edge of each image loaded from the symbol strip and, plus 4 pixels, as
// the size of the picture label.
constexpr int kSymbolSize = 32;

}  // namespace

CGruppeEditDlg::CGruppeEditDlg(const CGruppen& group, const TextSource& texts, char decimal,
                               QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_decimal(decimal) {
  setModal(true);
  SetTextSource(&texts);
  InitDialog();
  setWindowTitle(Tr("Kostengruppe"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(20, 16, 20, 16);
  v->setSpacing(10);
  auto* header = new CHtmlTextCtrl(this, kHeader);
  header->setObjectName(QString::number(kHeader));
  // A group with an empty name gets the new-group heading from the text source; any named group
  // gets the edit heading.
  header->SetText(group.name.empty() ? Q(texts.Text(msg::kTextNewGroupHeading))
                                     : "<h1><blue>" + Tr("Gruppe bearbeiten"));
  v->addWidget(header);

  auto* symbolRow = new QHBoxLayout;
  m_image = new QLabel(this);
  m_image->setObjectName(QString::number(kSymbol));
  m_image->setFixedSize(kSymbolSize + 4, kSymbolSize + 4);
  symbolRow->addWidget(m_image);
  auto* choose = new CHtmlTextCtrl(this, kChooseSymbol);
  choose->setObjectName(QString::number(kChooseSymbol));
  choose->SetText("<link>" + Tr("Symbol wählen...") + "</link>");
  // Both links are fixed to their measured text plus 8 pixels, so the row's stretch takes up the
  // rest of the width.
  choose->setFixedWidth(choose->MeasureWidth() + 8);
  symbolRow->addWidget(choose);
  m_remove = new CHtmlTextCtrl(this, kRemoveSymbol);
  m_remove->setObjectName(QString::number(kRemoveSymbol));
  m_remove->SetText("<link>" + Tr("Entfernen") + "</link>");
  m_remove->setFixedWidth(m_remove->MeasureWidth() + 8);
  symbolRow->addWidget(m_remove);
  symbolRow->addStretch(1);
  v->addLayout(symbolRow);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  m_name = new QLineEdit(Q(group.name), this);
  m_name->setObjectName(QString::number(kName));
  grid->addWidget(new QLabel(Tr("Name:"), this), 0, 0);
  grid->addWidget(m_name, 0, 1);
  m_note = new QLineEdit(Q(group.standardNote), this);
  m_note->setObjectName(QString::number(kNote));
  grid->addWidget(new QLabel(Tr("Notiz:"), this), 1, 0);
  grid->addWidget(m_note, 1, 1);
  // The integer rate is shown through AmountText with the logbook's decimal separator and a "%"
  // suffix, the same form that ParseAmount reads back below and in CopyTo.
  m_rate = new QLineEdit(Q(AmountText(group.vatRate, decimal, "%")), this);
  m_rate->setObjectName(QString::number(kRate));
  grid->addWidget(new QLabel(Tr("USt.:"), this), 2, 0);
  grid->addWidget(m_rate, 2, 1);
  v->addLayout(grid);
  m_deductible = new QCheckBox(Tr("steuerlich abzugsfähig"), this);
  m_deductible->setObjectName(QString::number(kDeductible));
  m_deductible->setChecked(group.taxDeductible);
  v->addWidget(m_deductible);
  m_fixedCosts = new QCheckBox(Tr("Fixkosten"), this);
  m_fixedCosts->setObjectName(QString::number(kFixedCosts));
  m_fixedCosts->setChecked(group.fixedCosts);
  v->addWidget(m_fixedCosts);
  v->addStretch(1);
  AddOkCancelRow(this, v);
  // Must come after m_image and m_remove exist, because SetSymbol sets the picture of one and the
  // enabled state of the other.
  SetSymbol(group.symbol);

  auto* ok = findChild<QPushButton*>("1");
  // OK starts enabled only if the starting name is acceptable, and from then on follows every
  // change of the name text.
  ok->setEnabled(GroupNameAcceptable(group.name));
  connect(m_name, &QLineEdit::textChanged, ok,
          [ok](const QString& text) { ok->setEnabled(GroupNameAcceptable(text.toStdString())); });
  connect(m_rate, &QLineEdit::editingFinished, this, [this] {
    // A parsed value below 0 becomes 0 and one above 100000 becomes 100000. The field is then
    // rewritten, so it shows exactly the value CopyTo will store.
    const auto rate =
        std::clamp<std::int64_t>(ParseAmount(m_rate->text().toStdString(), m_decimal), 0, 100000);
    m_rate->setText(Q(AmountText(rate, m_decimal, "%")));
  });
  connect(choose, &CHtmlTextCtrl::command, this, [this](int) {
    // -1 stands for "nothing chosen": a cancelled chooser leaves the current symbol as it is.
    int chosen = -1;
    if (chooseSymbol) {
      chosen = chooseSymbol(m_symbol);
    } else {
      CSymbolDlg dialog(this, m_symbol);
      if (dialog.exec() == QDialog::Accepted) chosen = dialog.Chosen();
    }
    if (chosen >= 0) SetSymbol(chosen);
  });
  // Removing sets -1, which clears the picture and disables this link again.
  connect(m_remove, &CHtmlTextCtrl::command, this, [this](int) { SetSymbol(-1); });
  m_name->setFocus();
  resize(440, 360);
}

void CGruppeEditDlg::SetSymbol(int symbol) {
  // Every negative input becomes -1, the single "no symbol" value that Symbol() and CopyTo pass
  // on.
  m_symbol = symbol < 0 ? -1 : symbol;
  // The strip is loaded from the current appearance on each call, so the picture matches the image
  // set in use at that moment.
  const ImageStrip strip = ImageStrip::Load(
      toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), kSymbolSize);
  m_image->setPixmap(m_symbol >= 0 ? strip.Image(m_symbol) : QPixmap());
  // "Entfernen" only while a symbol is set.
  m_remove->setEnabled(m_symbol >= 0);
}

void CGruppeEditDlg::CopyTo(CGruppen& group) const {
  group.name = m_name->text().toStdString();
  group.symbol = m_symbol;
  group.standardNote = m_note->text().toStdString();
  // The rate is clamped here as well, so the stored rate stays within 0..100000 whatever text the
  // field holds.
  group.vatRate = static_cast<int>(
      std::clamp<std::int64_t>(ParseAmount(m_rate->text().toStdString(), m_decimal), 0, 100000));
  group.taxDeductible = m_deductible->isChecked();
  group.fixedCosts = m_fixedCosts->isChecked();
}

bool CGruppeEditDlg::Edit(QWidget* parent, CGruppen& group, const TextSource& texts, char decimal) {
  CGruppeEditDlg dialog(group, texts, decimal, parent);
  // A cancelled dialog leaves the group exactly as it was passed in.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.CopyTo(group);
  return true;
}

}  // namespace odolux::ui

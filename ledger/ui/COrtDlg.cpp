/*
 * Builds and runs the modal place dialog: city and street combos filled from the standard trips,
 * plus a button that opens the symbol chooser. The constructor lays out the controls, wires the
 * button to the chooser and shows the starting symbol through SetSymbol. Ask builds the dialog,
 * runs it and copies place and symbol back only on OK. A symbol of kNoSymbolControl or below means
 * the place has none: the button is hidden and SetSymbol ignores every later choice.
 */
#include "ledger/ui/COrtDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "ledger/ui/PlaceCombos.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {
namespace {

constexpr int kSymbolSize = 32;
// Values at or below -2 mean no symbol; -1 is above it, so a symbol of -1 still shows the button.
constexpr int kNoSymbolControl = -2;

}  // namespace

COrtDlg::COrtDlg(ApplicationContext& ctx, const Place& place, int symbol, QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_symbol(symbol) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Ort eingeben"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);
  auto* heading = new CHtmlTextCtrl(this);
  heading->SetText("<h1><blue>" + Tr("Ort angeben"));
  layout->addWidget(heading);

  auto* row = new QHBoxLayout;
  m_symbolButton = new QToolButton(this);
  m_symbolButton->setObjectName(QString::number(kSymbol));
  m_symbolButton->setAutoRaise(true);
  m_symbolButton->setIconSize(QSize(kSymbolSize, kSymbolSize));
  m_symbolButton->setToolTip(Tr("Symbol wählen"));
  m_symbolButton->setVisible(symbol > kNoSymbolControl);
  row->addWidget(m_symbolButton, 0, Qt::AlignTop);
  auto* form = new QFormLayout;
  m_place = MakePlaceCombos(this, ctx.document.standardTrips, place, kCity, kStreet);
  form->addRow(Tr("Ort:"), m_place.city);
  form->addRow(Tr("Strasse:"), m_place.street);
  row->addLayout(form, 1);
  layout->addLayout(row);
  AddOkCancelRow(this, layout);

  connect(m_symbolButton, &QToolButton::clicked, this, [this] {
    CSymbolDlg chooser(this, m_symbol);
    if (chooser.exec() == QDialog::Accepted) SetSymbol(chooser.Chosen());
  });
  // Goes through SetSymbol so the button gets its icon; with -2 or below nothing is loaded and the
  // button stays hidden.
  SetSymbol(symbol);
  resize(440, sizeHint().height());
  m_place.city->setFocus();
}

void COrtDlg::SetSymbol(int symbol) {
  // The first test stops a dialog opened without a symbol from taking one; the second rejects a
  // chosen value of -2 or below.
  if (m_symbol <= kNoSymbolControl || symbol <= kNoSymbolControl) return;
  m_symbol = symbol;
  // The strip is loaded again on each call and cut into 32-pixel images, which the symbol indexes.
  const ImageStrip symbols = ImageStrip::Load(
      toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), kSymbolSize);
  m_symbolButton->setIcon(QIcon(symbols.Image(symbol)));
}

Place COrtDlg::ChosenPlace() const {
  return m_place.Chosen();
}

bool COrtDlg::Ask(QWidget* parent, ApplicationContext& ctx, Place& place, int* symbol) {
  // A null symbol pointer opens the dialog without the symbol button; on OK *symbol is written
  // only when a pointer was given.
  COrtDlg dialog(ctx, place, symbol ? *symbol : kNoSymbolControl, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  place = dialog.ChosenPlace();
  if (symbol) *symbol = dialog.Symbol();
  return true;
}

}  // namespace odolux::ui

/*
 * Edits the vehicle's tax data in a form built in code. The constructor reads the data from the
 * options and turns them into texts with TaxTextsOf. accept reads the texts back with
 * ReadTaxTexts, using the same decimal separator and date format that were captured at
 * construction, so both directions agree. Each line edit and combo box is named with its TaxField
 * id, which lets Field and Choice find it. The data are written to the options only after
 * ReadTaxTexts accepts every field; otherwise the wrong field is focused and the dialog stays
 * open.
 */
#include "app/ui/CSteuerdatenDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ui/DialogFrame.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {

// The decimal separator comes from the open document's formats and the date format from the
// localization. Both are read once here and used again in accept.
CSteuerdatenDlg::CSteuerdatenDlg(ApplicationContext& ctx, QWidget* parent)
    : QDialog(parent),
      m_ctx(ctx),
      m_decimal(ctx.document.Formats().decimalSeparator),
      m_dateFormat(ctx.shell.localization.DateFormat()),
      m_data(ReadVehicleTaxData(ctx.options)) {
  setWindowTitle(Tr("Steuerdaten"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* outer = new QVBoxLayout(frame.panel);
  outer->setContentsMargins(22, 18, 22, 18);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  heading->SetText("<h1><blue>" + Tr("Steuerdaten des Fahrzeugs"));
  outer->addWidget(heading);
  auto* hint =
      new QLabel(Tr("Für den Vergleich der Pauschalmethode (1 %) mit der Fahrtenbuchmethode und "
                    "die Erstattung von Ladestrom zu Hause."),
                 this);
  hint->setWordWrap(true);
  outer->addWidget(hint);

  // Every value is shown as text, except drive and user, which are combo indices.
  const VehicleTaxTexts t = TaxTextsOf(m_data, m_decimal, m_dateFormat);
  auto* form = new QFormLayout();
  auto field = [&](int id, const std::string& value) {
    auto* edit = new QLineEdit(Q(value), this);
    edit->setObjectName(QString::number(id));
    edit->setMinimumWidth(160);
    return edit;
  };
  auto choice = [&](int id, const QStringList& items, int current) {
    // The item order fixes the index stored for drive and user, so the lists must keep the order
    // TaxTextsOf and ReadTaxTexts expect.
    auto* box = new QComboBox(this);
    box->setObjectName(QString::number(id));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
  };
  // The row labels are fixed texts; each control is found again only through the TaxField id given
  // as its object name.
  form->addRow(Tr("Bruttolistenpreis (EUR):"), field(TaxField::kListPrice, t.listPrice));
  form->addRow(Tr("Angeschafft am:"), field(TaxField::kAcquired, t.acquired));
  form->addRow(Tr("Antrieb:"), choice(TaxField::kDrive,
                                      {Tr("Verbrenner"), Tr("Plug-in-Hybrid"),
                                       Tr("Elektro (Batterie)"), Tr("Brennstoffzelle")},
                                      t.drive));
  form->addRow(Tr("CO2 (g/km):"), field(TaxField::kCo2, t.co2));
  form->addRow(Tr("Elektrische Reichweite (km):"),
               field(TaxField::kElectricRange, t.electricRange));
  form->addRow(Tr("Entfernung Wohnung–Arbeit (km):"), field(TaxField::kCommuteKm, t.commuteKm));
  form->addRow(
      Tr("Nutzer:"),
      choice(TaxField::kUser, {Tr("Arbeitnehmer mit Dienstwagen"), Tr("Selbständig")}, t.user));
  form->addRow(Tr("Monate Privatnutzung im Jahr:"), field(TaxField::kMonths, t.months));
  form->addRow(Tr("Abschreibung/Leasing im Jahr (EUR):"),
               field(TaxField::kDepreciation, t.depreciation));
  form->addRow(Tr("Strompreis zu Hause (EUR/kWh):"),
               field(TaxField::kChargingPrice, t.chargingPrice));
  outer->addLayout(form);

  QPushButton* ok = AddDialogButton(frame, Tr("OK"), true);
  QPushButton* cancel = AddDialogButton(frame, Tr("Abbrechen"));
  connect(ok, &QPushButton::clicked, this, &CSteuerdatenDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CSteuerdatenDlg::Field(int id) const {
  // Returns null when the id belongs to a combo box rather than a line edit.
  return findChild<QLineEdit*>(QString::number(id));
}

QComboBox* CSteuerdatenDlg::Choice(int id) const {
  return findChild<QComboBox*>(QString::number(id));
}

void CSteuerdatenDlg::accept() {
  VehicleTaxTexts t;
  auto text = [&](int id) { return Field(id)->text().toStdString(); };
  t.listPrice = text(TaxField::kListPrice);
  t.acquired = text(TaxField::kAcquired);
  t.drive = Choice(TaxField::kDrive)->currentIndex();
  t.co2 = text(TaxField::kCo2);
  t.electricRange = text(TaxField::kElectricRange);
  t.commuteKm = text(TaxField::kCommuteKm);
  t.user = Choice(TaxField::kUser)->currentIndex();
  t.months = text(TaxField::kMonths);
  t.depreciation = text(TaxField::kDepreciation);
  t.chargingPrice = text(TaxField::kChargingPrice);
  // ReadTaxTexts converts the texts into m_data, also receiving today's date, and yields the id of
  // the first field it rejects, or 0.
  const int wrong =
      ReadTaxTexts(t, m_decimal, m_dateFormat, m_ctx.shell.clock.Today(), m_ctx.Messages(), m_data);
  if (wrong != 0) {
    if (QLineEdit* f = Field(wrong)) {
      f->setFocus();
      f->selectAll();
    }
    return;
  }
  // Reached only with wrong equal to 0. Only then do the data reach the options store.
  WriteVehicleTaxData(m_ctx.options, m_data);
  QDialog::accept();
}

}  // namespace odolux::ui

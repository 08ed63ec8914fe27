/*
 * Builds the current-location dialog and reads its answer back. The constructor shows a help text
 * chosen by whether the odometer may be changed, the odometer as km text, and city and street
 * combos offered from the standard trips. Ask runs the dialog modally and copies the place and
 * odometer out only on OK.
 */
#include "ledger/ui/CStandortDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/KmFormat.h"
#include "ledger/TripMessages.h"
#include "ledger/ui/PlaceCombos.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
CStandortDlg::CStandortDlg(ApplicationContext& ctx, const Place& place, int odometer,
                           bool odometerEditable, QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_ctx(ctx), m_initialOdometer(odometer) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Standort"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* help = new CHtmlTextCtrl(this);
  help->SetText(Q(ctx.shell.localization.Text(odometerEditable ? msg::kTextOdometerEditable
                                                               : msg::kTextOdometerFixed)));
  layout->addWidget(help);
  auto* form = new QFormLayout;
  m_odometer = LineEdit(this, kOdometer);
  m_odometer->setText(Q(KmText(odometer, ctx.document.Formats().decimalSeparator)));
  m_odometer->setEnabled(odometerEditable);
  // The combos keep a reference to ctx.document.standardTrips for refilling the streets, so that
  // list must outlive the dialog.
  m_place = MakePlaceCombos(this, ctx.document.standardTrips, place, kCity, kStreet);
  form->addRow(Tr("Tachostand:"), m_odometer);
  form->addRow(Tr("Ort:"), m_place.city);
  form->addRow(Tr("Strasse:"), m_place.street);
  layout->addLayout(form);
  AddOkCancelRow(this, layout);

  resize(420, sizeHint().height());
}

Place CStandortDlg::ChosenPlace() const {
  return m_place.Chosen();
}

int CStandortDlg::Odometer() const {
  // A disabled field is never parsed, so the caller gets back exactly the value it passed in.
  if (!m_odometer->isEnabled()) return m_initialOdometer;
  const std::int64_t tenths = ParseKm(m_odometer->text().trimmed().toStdString(),
                                      m_ctx.document.Formats().decimalSeparator);
  // Negative results become 0 and values above INT32_MAX are capped, so -5 gives 0.
  return tenths < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(tenths, INT32_MAX));
}

bool CStandortDlg::Ask(QWidget* parent, ApplicationContext& ctx, Place& place, int& odometer,
                       bool odometerEditable) {
  CStandortDlg dialog(ctx, place, odometer, odometerEditable, parent);
  // On Cancel, place and odometer stay as the caller passed them.
  if (dialog.exec() != QDialog::Accepted) return false;
  place = dialog.ChosenPlace();
  odometer = dialog.Odometer();
  return true;
}

}  // namespace odolux::ui

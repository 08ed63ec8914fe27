#include "ledger/ui/CStandortDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/KmFormat.h"
#include "ledger/StandardTripList.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::ui {
namespace {

constexpr int kTextOdometerFixed = 148;     // only at the start of the logbook
constexpr int kTextOdometerEditable = 149;  // "Geben Sie den aktuellen Tachostand ..."

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

CStandortDlg::CStandortDlg(ApplicationContext& ctx, const Place& place, int odometer,
                           bool odometerEditable, QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_ctx(ctx), m_initialOdometer(odometer) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(QString::fromUtf8("Standort"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* help = new CHtmlTextCtrl(this);
  help->SetText(Q(
      ctx.shell.localization.Text(odometerEditable ? kTextOdometerEditable : kTextOdometerFixed)));
  layout->addWidget(help);
  auto* form = new QFormLayout;
  m_odometer = new QLineEdit(this);
  m_odometer->setObjectName(QString::number(kOdometer));
  m_odometer->setText(Q(KmText(odometer, ctx.document.Formats().decimalSeparator)));
  m_odometer->setEnabled(odometerEditable);
  m_city = new QComboBox(this);
  m_city->setEditable(true);
  m_city->setObjectName(QString::number(kCity));
  m_street = new QComboBox(this);
  m_street->setEditable(true);
  m_street->setObjectName(QString::number(kStreet));
  form->addRow(QString::fromUtf8("Tachostand:"), m_odometer);
  form->addRow(QString::fromUtf8("Ort:"), m_city);
  form->addRow(QString::fromUtf8("Strasse:"), m_street);
  layout->addLayout(form);
  AddOkCancelRow(this, layout);

  FillKeepingText(m_city, KnownCities(ctx.document.standardTrips));
  m_city->setEditText(Q(place.city));
  FillKeepingText(m_street, KnownStreets(ctx.document.standardTrips, place.city));
  m_street->setEditText(Q(place.street));
  connect(m_city, &QComboBox::currentTextChanged, this, [this](const QString& city) {
    FillKeepingText(m_street,
                    KnownStreets(m_ctx.document.standardTrips, city.trimmed().toStdString()));
  });
  resize(420, sizeHint().height());
}

Place CStandortDlg::ChosenPlace() const {
  return Place{m_street->currentText().trimmed().toStdString(),
               m_city->currentText().trimmed().toStdString()};
}

int CStandortDlg::Odometer() const {
  if (!m_odometer->isEnabled()) return m_initialOdometer;
  const std::int64_t tenths = ParseKm(m_odometer->text().trimmed().toStdString(),
                                      m_ctx.document.Formats().decimalSeparator);
  return tenths < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(tenths, INT32_MAX));
}

bool CStandortDlg::Ask(QWidget* parent, ApplicationContext& ctx, Place& place, int& odometer,
                       bool odometerEditable) {
  CStandortDlg dialog(ctx, place, odometer, odometerEditable, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  place = dialog.ChosenPlace();
  odometer = dialog.Odometer();
  return true;
}

}  // namespace odolux::ui

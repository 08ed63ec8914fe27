/*
 * Builds and runs the modal editor for one standard trip, working on its own copy m_trip. Start
 * and destination are shown as links that open COrtDlg and write the chosen place, and for the
 * destination its symbol, straight into the copy; distance, route, purpose, note and the
 * home-to-work flag stay in their controls until accept reads them. accept checks the copy with
 * the standard trip check and keeps the dialog open, focusing the field to fix, when it fails.
 * Edit copies the values back into the caller's trip only on OK.
 */
#include "ledger/ui/CStandardEditDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "ledger/StandardTripCheck.h"
#include "ledger/TripMessages.h"
#include "ledger/ui/COrtDlg.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
namespace {

using msg::kTextEnterPlace;

}  // namespace

CStandardEditDlg::CStandardEditDlg(ApplicationContext& ctx, const StandardTripFields& trip,
                                   QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_ctx(ctx), m_trip(trip) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Standardziel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(8);
  auto* places = new QFormLayout;
  places->setVerticalSpacing(12);
  m_start = new CHtmlTextCtrl(this, kStartLink);
  m_destination = new CHtmlTextCtrl(this, kDestinationLink);
  m_start->setObjectName(QString::number(kStartLink));
  m_destination->setObjectName(QString::number(kDestinationLink));
  places->addRow(Tr("Start:"), m_start);
  places->addRow(Tr("Ziel:"), m_destination);
  layout->addLayout(places);

  auto* form = new QFormLayout;
  m_distance = LineEdit(this, kDistance);
  m_route = LineEdit(this, kRoute);
  m_purpose = LineEdit(this, kPurpose);
  m_note = LineEdit(this, kNote);
  form->addRow(Tr("Strecke:"), m_distance);
  form->addRow(Tr("Route:"), m_route);
  form->addRow(Tr("Zweck:"), m_purpose);
  form->addRow(Tr("Notiz:"), m_note);
  layout->addLayout(form);
  m_homeToWork = new QCheckBox(Tr("Wohnung/Arbeitsplatz"), this);
  m_homeToWork->setObjectName(QString::number(kHomeToWork));
  layout->addWidget(m_homeToWork);
  layout->addStretch(1);
  AddOkCancelRow(this, layout);

  const char decimal = ctx.document.Formats().decimalSeparator;
  // Shown with the document's decimal separator; ReadControls parses it with the same one.
  m_distance->setText(Q(KmText(trip.distance, decimal)));
  m_route->setText(Q(trip.route));
  m_purpose->setText(Q(trip.purpose));
  m_note->setText(Q(trip.note));
  m_homeToWork->setChecked(trip.homeToWork);
  ShowPlaces();

  connect(m_start, &CHtmlTextCtrl::command, this, [this](int) {
    Place place{m_trip.startStreet, m_trip.startPlace};
    // A start place has no symbol, so Ask gets no symbol pointer and hides the symbol button.
    if (COrtDlg::Ask(this, m_ctx, place, nullptr)) SetStart(place);
  });
  connect(m_destination, &CHtmlTextCtrl::command, this, [this](int) {
    Place place{m_trip.destinationStreet, m_trip.destinationPlace};
    // The destination's symbol goes in and out through Ask; on cancel the copy is unchanged.
    int symbol = m_trip.destinationSymbol;
    if (COrtDlg::Ask(this, m_ctx, place, &symbol)) SetDestination(place, symbol);
  });
  resize(480, sizeHint().height());
}

void CStandardEditDlg::ShowPlaces() {
  // A place whose city and street are both empty shows the prompt text; otherwise the city is the
  // link heading and the street the line below, both passed through LiteralMarkup before going
  // into the markup.
  auto text = [this](const std::string& city, const std::string& street) {
    if (city.empty() && street.empty()) return Q(m_ctx.shell.localization.Text(kTextEnterPlace));
    return Q(
        FormatText("<h1><link>%s</link></h1><br>%s", {LiteralMarkup(city), LiteralMarkup(street)}));
  };
  m_start->SetText(text(m_trip.startPlace, m_trip.startStreet));
  m_destination->SetText(text(m_trip.destinationPlace, m_trip.destinationStreet));
}

void CStandardEditDlg::SetStart(const Place& place) {
  m_trip.startPlace = place.city;
  m_trip.startStreet = place.street;
  ShowPlaces();
}

void CStandardEditDlg::SetDestination(const Place& place, int symbol) {
  m_trip.destinationPlace = place.city;
  m_trip.destinationStreet = place.street;
  m_trip.destinationSymbol = symbol;
  ShowPlaces();
}

void CStandardEditDlg::ReadControls() {
  const std::int64_t km = ParseKm(S(m_distance->text()), m_ctx.document.Formats().decimalSeparator);
  // Parsed to 64 bits, then clamped to the int field: a negative result stores 0 and anything
  // above INT32_MAX stores INT32_MAX.
  m_trip.distance = km < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(km, INT32_MAX));
  m_trip.route = S(m_route->text());
  m_trip.purpose = S(m_purpose->text());
  m_trip.note = S(m_note->text());
  m_trip.homeToWork = m_homeToWork->isChecked();
}

void CStandardEditDlg::accept() {
  ReadControls();
  // The check runs on a CStandardFahrt built for the logbook file, with only its
  // StandardTripFields part overwritten by the edited values.
  CStandardFahrt check(m_ctx.files.LogbookFile);
  static_cast<StandardTripFields&>(check) = m_trip;
  StandardTripField focus = StandardTripField::None;
  if (!ConfirmStandardTripOk(check, m_ctx.Messages(), &focus)) {
    // A failed check names the field to fix: start and destination focus their links, any other
    // field, None included, focuses the distance.
    const int id = focus == StandardTripField::Start         ? kStartLink
                   : focus == StandardTripField::Destination ? kDestinationLink
                                                             : kDistance;
    // When Control finds no widget for the id, focus stays where it was.
    if (QWidget* w = Control(id)) w->setFocus();
    return;
  }
  CNewDialog::accept();
}

bool CStandardEditDlg::Edit(QWidget* parent, ApplicationContext& ctx, CStandardFahrt& trip) {
  CStandardEditDlg dialog(ctx, trip, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Only the StandardTripFields part of the caller's trip is replaced; the rest of the
  // CStandardFahrt stays as it was.
  static_cast<StandardTripFields&>(trip) = dialog.Values();
  return true;
}

}  // namespace odolux::ui

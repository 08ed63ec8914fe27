/*
 * Builds the editable city and street combos of a place and reads them back trimmed, with the
 * street list following the city typed or chosen.
 */
#include "ledger/ui/PlaceCombos.h"

#include "ledger/StandardTripList.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux::ui {

namespace {

QComboBox* EditableCombo(QWidget* parent, int id) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setObjectName(QString::number(id));
  return combo;
}

}  // namespace

Place PlaceCombos::Chosen() const {
  return Place{street->currentText().trimmed().toStdString(),
               city->currentText().trimmed().toStdString()};
}

PlaceCombos MakePlaceCombos(QWidget* parent, const CStandardFahrtList& standardTrips,
                            const Place& place, int cityId, int streetId) {
  PlaceCombos combos{EditableCombo(parent, cityId), EditableCombo(parent, streetId)};
  FillKeepingText(combos.city, KnownCities(standardTrips));
  combos.city->setEditText(QString::fromStdString(place.city));
  // At first, streets are offered only for the starting city; the connection below refills them on
  // every city text change.
  FillKeepingText(combos.street, KnownStreets(standardTrips, place.city));
  combos.street->setEditText(QString::fromStdString(place.street));
  QComboBox* street = combos.street;
  // The lambda holds standardTrips by reference, so that list must outlive the street combo, which
  // as context ends the connection.
  QObject::connect(combos.city, &QComboBox::currentTextChanged, street,
                   [street, &standardTrips](const QString& city) {
                     FillKeepingText(street,
                                     KnownStreets(standardTrips, city.trimmed().toStdString()));
                   });
  return combos;
}

}  // namespace odolux::ui

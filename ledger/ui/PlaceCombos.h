#pragma once
// The editable place and street combos of the place dialogs: both offer the places the standard
// trips know, and the streets follow the place typed or chosen.
#include <QComboBox>

#include "ledger/Place.h"

namespace odolux {
class CStandardFahrtList;
}

namespace odolux::ui {

struct PlaceCombos {
  QComboBox* city = nullptr;
  QComboBox* street = nullptr;

  // The typed place, trimmed.
  Place Chosen() const;
};

// `standardTrips` must outlive the combos (it is the open logbook's list).
PlaceCombos MakePlaceCombos(QWidget* parent, const CStandardFahrtList& standardTrips,
                            const Place& place, int cityId, int streetId);

}  // namespace odolux::ui

#pragma once
// The current-location dialog (template 147, "Standort"): odometer, city and street, with the
// cities and streets the standard trips know.
#include "ledger/Place.h"
#include "ledger/ui/PlaceCombos.h"
#include "toolkit/ui/CNewDialog.h"

class QLineEdit;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CStandortDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 147;
  enum ControlId : int { kOdometer = 1057, kCity = 1058, kStreet = 1044 };

  CStandortDlg(ApplicationContext& ctx, const Place& place, int odometer, bool odometerEditable,
               QWidget* parent = nullptr);

  Place ChosenPlace() const;
  int Odometer() const;

  // Runs the dialog; true on OK with place and odometer (tenths of a km).
  static bool Ask(QWidget* parent, ApplicationContext& ctx, Place& place, int& odometer,
                  bool odometerEditable);

 private:
  ApplicationContext& m_ctx;
  QLineEdit* m_odometer;
  PlaceCombos m_place;
  int m_initialOdometer;
};

}  // namespace odolux::ui

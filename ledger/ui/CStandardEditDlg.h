#pragma once
// The standard trip dialog (template 198, "Standardziel"): start place and destination through
// the place dialog, distance, route, purpose, note and the home-to-work mark. OK runs the
// standard trip checks and keeps the dialog open on the field that is missing.
#include "data/CStandardFahrt.h"
#include "ledger/Place.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QLineEdit;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;

class CStandardEditDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 198;
  enum ControlId : int {
    kStartLink = 1071,
    kDestinationLink = 1072,
    kRoute = 1045,
    kDistance = 1046,
    kPurpose = 1047,
    kNote = 1048,
    kHomeToWork = 1149,
  };

  CStandardEditDlg(ApplicationContext& ctx, const StandardTripFields& trip,
                   QWidget* parent = nullptr);

  const StandardTripFields& Values() const { return m_trip; }
  // What the place dialog returns for the start place or the destination.
  void SetStart(const Place& place);
  void SetDestination(const Place& place, int symbol);
  void accept() override;

  // Runs the dialog on the standard trip; true on OK with the fields changed in place.
  static bool Edit(QWidget* parent, ApplicationContext& ctx, CStandardFahrt& trip);

 private:
  void ReadControls();
  void ShowPlaces();

  ApplicationContext& m_ctx;
  StandardTripFields m_trip;
  CHtmlTextCtrl* m_start;
  CHtmlTextCtrl* m_destination;
  QLineEdit* m_distance;
  QLineEdit* m_route;
  QLineEdit* m_purpose;
  QLineEdit* m_note;
  QCheckBox* m_homeToWork;
};

}  // namespace odolux::ui

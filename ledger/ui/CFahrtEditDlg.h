#pragma once
// The trip entry dialog (template 143) on the trip entry model: header with the start place,
// date and times, destination, route, purpose, note, type, distance and end odometer, and the
// suggestions. Its checks are the model's; it only reads and shows.
#include <functional>

#include "ledger/TripEntryModel.h"
#include "toolkit/ui/CNewDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QToolButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;
class CMultiListCtrl;
class UiInteraction;

class CFahrtEditDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 143;
  enum ControlId : int {
    kStartLine = 1033,
    kStartPlace = 1034,
    kStartOdometer = 1035,
    kStartSymbol = 1036,
    kDateLink = 1078,
    kStartDate = 1038,
    kDeparture = 1039,
    kEndDate = 1040,
    kArrival = 1041,
    kDestinationCity = 1043,
    kDestinationStreet = 1044,
    kRoute = 1045,
    kPurpose = 1046,
    kNote = 1047,
    kDistance = 1048,
    kEndOdometer = 1049,
    kType = 1108,
    kSuggestions = 1023,
    kTakeOver = 1063,
    kRemoveSuggestion = 1013,
    kDriver = 1051,
    kReturnTrip = 1053,
    kPrivateBanner = 1122,
    kOptions = 1054,
    kSymbol = 1037,
    kLinkedGroup = 1109,
  };
  // Object names of the parts without a control id.
  static constexpr const char* kTypeStripName = "typeStrip";
  static constexpr const char* kHelpPanelName = "helpPanel";

  CFahrtEditDlg(const TripEntryRequest& request, ApplicationContext& ctx, TripEntryMemory& memory,
                QWidget* parent = nullptr);
  ~CFahrtEditDlg() override;

  TripEntryModel& Model() { return m_model; }
  // "Eintragen": reads the controls, runs the checks; accepts the dialog when they pass.
  void OnOk();

  // Runs the dialog on the request; true on OK with the values in the request.
  static bool Enter(QWidget* parent, ApplicationContext& ctx, TripEntryRequest& request);

  // The cost receipt dialog for the receipt a linked cost group asks for (prepared from the
  // trip): set by the receipt dialog's module; true when the receipt was confirmed and stored.
  // Unset: the link 1109 is not offered.
  static std::function<bool(QWidget* parent, ApplicationContext&, CEreignis& receipt)>
      linkedReceiptDialog;

 private:
  // Takes what the controls hold into the model; false after refusing a date or time that
  // cannot be read (message shown, focus on the field).
  bool ReadControls();
  void ToggleMultiDay();
  void ShowValues();
  void ShowSuggestions();
  void ChooseType();
  void ChooseOptions();
  void ChooseDriver();
  void ChooseSymbol();
  void ChooseLinkedGroup();
  void DestinationChanged();
  void ShowHelpFor(QWidget* focused);

  ApplicationContext& m_ctx;
  TripEntryModel m_model;
  CHtmlTextCtrl* m_startLine;
  CHtmlTextCtrl* m_startPlace;
  CHtmlTextCtrl* m_startOdometer;
  QLineEdit* m_startDate;
  QLineEdit* m_endDate;
  QLineEdit* m_departure;
  QLineEdit* m_arrival;
  QComboBox* m_city;
  QComboBox* m_street;
  QComboBox* m_route;
  QComboBox* m_purpose;
  QLineEdit* m_note;
  QLineEdit* m_distance;
  QLineEdit* m_endOdometer;
  CHtmlTextCtrl* m_type;
  CHtmlTextCtrl* m_banner;
  CHtmlTextCtrl* m_return;
  CHtmlTextCtrl* m_options;
  CHtmlTextCtrl* m_driver;
  QLabel* m_until;
  QLabel* m_startSymbol;
  CHtmlTextCtrl* m_dateLink;
  QToolButton* m_symbol;
  QWidget* m_typeStrip;
  CHtmlTextCtrl* m_help;
  CHtmlTextCtrl* m_linkedGroup;
  CMultiListCtrl* m_suggestions;
};

// Lets the interaction open this dialog, the standard trip dialog and the logbook chooser of
// the standard destination import.
void InstallTripDialogs(UiInteraction& interaction, ApplicationContext& ctx);

}  // namespace odolux::ui

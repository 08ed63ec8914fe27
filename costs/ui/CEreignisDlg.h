#pragma once
// "Ereignis": the receipt entry dialog. A fuel form (quantity, no repetition) and a cost form
// (repetition and count); net, VAT and gross follow each other; the place and odometer are
// hidden for fixed costs; the trips of the receipt's day can be taken over. A fuel receipt in
// kWh can be marked as charged at home, with the meter reading of the charging point.
#include "costs/HomeCharging.h"
#include "costs/ReceiptForm.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;
class CMultiListCtrl;

class CEreignisDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 159;
  enum ControlId : int {
    kGroupLink = 1084,
    kSymbol = 1037,
    kDate = 1038,
    kOdometer = 1057,
    kTown = 1058,
    kStreet = 1044,
    kGross = 1059,
    kNet = 1060,
    kVatAmount = 1061,
    kRate = 1088,
    kQuantity = 1092,
    kQuantityLabel = 1099,
    kNote = 1047,
    kNumber = 1090,
    kNextNumber = 1091,
    kRepetition = 1093,
    kCount = 1094,
    kTripsHeading = 1052,
    kTrips = 1023,
    kTakeOver = 1063,
    kNoTrips = 1112,
    kHomeCharging = 1114,
    kChargingMeter = 1115,
    kCalendar = 32811,
  };

  CEreignisDlg(ApplicationContext& ctx, const CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
               QWidget* parent = nullptr);

  // Runs the dialog on the receipt and its home-charging mark; on OK copies every field back and
  // returns true.
  static bool Edit(QWidget* parent, ApplicationContext& ctx, CEreignis& receipt, bool fuelEntry,
                   bool tripsOfDay, HomeChargingChoice& homeCharging);

  ReceiptForm& Form() { return m_form; }
  void SetHomeCharging(const HomeChargingChoice& choice);
  // The mark as confirmed; none when the receipt was moved out of the fuel group; else the one
  // given when the receipt cannot be charged at home (not a fuel receipt, or its quantity is
  // litres).
  HomeChargingChoice HomeCharging() const;
  // Reads every field into the form (what leaving each field does).
  void ReadControls();
  void ShowValues();
  // OK: the checks in their order; accepts the dialog when they pass.
  void OnOk();
  void ChooseGroup();
  void ChooseRepetition();

 private:
  void ShowTrips();
  void TakeOverSelectedTrip();
  void ReadAmount(QLineEdit* field);
  // The text ShowValues puts into an amount field (gross, net, VAT or rate).
  QString ShownAmount(const QLineEdit* field) const;
  bool HomeChargingShown() const;
  QWidget* FieldOf(ReceiptField field) const;

  ApplicationContext& m_ctx;
  ReceiptForm m_form;
  char m_decimal;
  CHtmlTextCtrl* m_header = nullptr;
  QLabel* m_symbol = nullptr;
  QLineEdit* m_date = nullptr;
  QLineEdit* m_odometer = nullptr;
  QComboBox* m_town = nullptr;
  QComboBox* m_street = nullptr;
  QLineEdit* m_gross = nullptr;
  QLineEdit* m_net = nullptr;
  QLineEdit* m_vat = nullptr;
  QLineEdit* m_rate = nullptr;
  QLineEdit* m_quantity = nullptr;
  QLabel* m_quantityLabel = nullptr;
  QCheckBox* m_homeCharging = nullptr;
  QLabel* m_meterLabel = nullptr;
  QLineEdit* m_meter = nullptr;
  HomeChargingChoice m_givenHomeCharging;
  int m_givenGroupId = 0;
  HomeChargingChoice m_homeChargingChoice;
  QPlainTextEdit* m_note = nullptr;
  QLineEdit* m_number = nullptr;
  CHtmlTextCtrl* m_repetition = nullptr;
  QLabel* m_repetitionLabel = nullptr;
  QLineEdit* m_count = nullptr;
  QLabel* m_countLabel = nullptr;
  QList<QWidget*> m_placeWidgets;
  QWidget* m_tripsPanel = nullptr;
  CMultiListCtrl* m_trips = nullptr;
  CHtmlTextCtrl* m_noTrips = nullptr;
  QPushButton* m_takeOver = nullptr;
  std::vector<int> m_tripRows;  // ledger positions of the rows
};

}  // namespace odolux::ui

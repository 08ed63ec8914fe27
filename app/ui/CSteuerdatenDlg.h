#pragma once
// The vehicle's tax data ("Steuerdaten"), opened from the logbook options: list price, date of
// acquisition, drive, CO₂ and electric range, distance to work, user, months of private use,
// yearly depreciation and the price of electricity at home. Confirmed, it writes what changed.
#include <QDialog>

#include "costs/VehicleTaxForm.h"

class QComboBox;
class QLineEdit;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CSteuerdatenDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSteuerdatenDlg(ApplicationContext& ctx, QWidget* parent = nullptr);

  QLineEdit* Field(int id) const;
  QComboBox* Choice(int id) const;

  void accept() override;

 private:
  ApplicationContext& m_ctx;
  char m_decimal;
  int m_dateFormat;
  VehicleTaxData m_data;
};

}  // namespace odolux::ui

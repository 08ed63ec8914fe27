#pragma once
// The logbook options dialog ("Fahrtenbuch Optionen"): vehicle data, password, currency,
// decimal separator, VAT, fuel unit and photo of the open logbook.
#include <QDialog>

#include "app/LogbookOptions.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class COptionStammDlg : public QDialog {
  Q_OBJECT
 public:
  COptionStammDlg(ApplicationContext& ctx, QWidget* parent = nullptr);

  // True after OK when the navigation bar must be refreshed (plate or photo changed).
  bool NeedsRefresh() const { return m_refresh; }
  QLineEdit* Field(int id) const;
  // Takes a picture chosen with "Wählen..." for the preview; false when it cannot be read.
  // Its copy is saved into the data folder only when the dialog is confirmed.
  bool TakeChosenPhoto(const std::string& path);

  void accept() override;

 private:
  void FillSeparators();
  void ShowPhoto();
  void ChoosePhoto();
  void RemovePhoto();
  void SetPassword();

  ApplicationContext& m_ctx;
  LogbookOptionValues m_values;
  std::string m_newPhoto;  // the picture chosen with "Wählen...", not yet copied
  bool m_refresh = false;
  QLineEdit *m_make, *m_plate, *m_owner, *m_password, *m_currency, *m_vat;
  QComboBox *m_separator, *m_fuel;
  QLabel* m_photo;
  QPushButton* m_removePhoto;
};

}  // namespace odolux::ui

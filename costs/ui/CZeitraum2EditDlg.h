#pragma once
// The free-period dialog (template 153, "Zeitraum wählen"): everything, or the days from a start
// to an end date.
#include "common/Zeitraum.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QLineEdit;

namespace odolux::ui {

class CZeitraum2EditDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 153;
  enum ControlId : int { kAll = 1069, kRange = 1070, kFrom = 1071, kUntil = 1072 };

  CZeitraum2EditDlg(const CZeitraum& period, int dateFormat, const Date& today,
                    QWidget* parent = nullptr);

  // The period as the controls show it (a date that cannot be read keeps its value).
  CZeitraum Period();
  void SetAll(bool all);

  // Runs the dialog; true on OK with the period changed.
  static bool Choose(CZeitraum& period, int dateFormat, const Date& today, QWidget* parent);

 protected:
  // A double click on "Alles anzeigen" chooses everything and closes the dialog with OK.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadDate(QLineEdit* edit, Date& date);
  void ShowDates();

  CZeitraum m_period;
  int m_dateFormat;
  Date m_today;
  QCheckBox* m_all;
  QCheckBox* m_range;
  QLineEdit* m_from;
  QLineEdit* m_until;
};

}  // namespace odolux::ui

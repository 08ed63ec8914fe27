#pragma once
// The dialog for a free period: everything, or the days from a start to an end date.
#include <QDialog>

#include "common/Zeitraum.h"

class QLineEdit;
class QRadioButton;

namespace odolux {
class TextSource;
}

namespace odolux::ui {

class CZeitraum2EditDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 153;
  CZeitraum2EditDlg(const CZeitraum& period, int dateFormat, const Date& today,
                    QWidget* parent = nullptr);
  const CZeitraum& Period() const { return period_; }

  // Runs the dialog on `period`; on OK copies the choice back and returns true.
  static bool Choose(CZeitraum& period, int dateFormat, const Date& today, QWidget* parent);

 private:
  void ReadDate(QLineEdit* edit, Date& date);
  void ShowState();

  CZeitraum period_;
  int dateFormat_;
  Date today_;
  QRadioButton* all_;
  QRadioButton* range_;
  QLineEdit* start_;
  QLineEdit* end_;
};

}  // namespace odolux::ui

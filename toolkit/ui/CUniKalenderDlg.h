#pragma once
// The date picker: one month of a calendar next to a date field; a click on a day picks it.
#include "common/DateTime.h"
#include "toolkit/ui/CNewDialog.h"

class QCalendarWidget;

namespace odolux::ui {

class CUniKalenderDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 24621;
  explicit CUniKalenderDlg(QWidget* parent = nullptr);

  // Shows the picker on `date` (today when it has no date). True and the picked date when the
  // user picks a day; false and `date` unchanged otherwise.
  static bool Pick(Date& date, QWidget* parent);

  // Prepares the calendar for `date` (the start date rule) without showing it.
  void Start(const Date& date);
  QCalendarWidget* Calendar() const { return calendar_; }
  Date Picked() const { return picked_; }

 private:
  QCalendarWidget* calendar_;
  Date picked_;
};

}  // namespace odolux::ui

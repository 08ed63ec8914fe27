/*
 * Builds the date picker from its template around the calendar widget. It uses the program's
 * locale, or German when none is set, starts weeks on Monday and colours weekend day names. A
 * click or an activation on a day stores it in picked_ and accepts. Pick() runs the whole
 * sequence: construct, Start on the given date, place the picker under the parent, exec, and copy
 * picked_ back only when a day was picked.
 */
#include "toolkit/ui/CUniKalenderDlg.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLocale>
#include <QTextCharFormat>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "ui_24621.h"

namespace odolux::ui {

CUniKalenderDlg::CUniKalenderDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {
  Ui::Dlg24621 ui;
  ui.setupUi(this);
  QFont f(UiFace());
  f.setPointSizeF(8);
  setFont(f);
  setWindowTitle(Tr("Kalender"));
  calendar_ = ui.id_49219;
  // The program's language (set with its Qt translation); German where none was chosen.
  QLocale locale;
  // The C locale is the sign that no language was chosen.
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::German, QLocale::Germany);
  calendar_->setLocale(locale);
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setStyleSheet(
      "QCalendarWidget QWidget#qt_calendar_navigationbar { background: white; }"
      "QCalendarWidget QToolButton { color: #1e1e1e; font-weight: bold; background: white;"
      " border: none; padding: 4px; }"
      "QCalendarWidget QAbstractItemView { selection-background-color: #56a2e0;"
      " selection-color: white; outline: 0; }");
  QTextCharFormat weekend;
  weekend.setForeground(QColor(192, 0, 0));
  calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
  // Used for both clicks and activation, so either way stores the day before accept().
  auto pick = [this](QDate d) {
    picked_ = {d.day(), d.month(), d.year()};
    accept();
  };
  connect(calendar_, &QCalendarWidget::clicked, this, pick);
  connect(calendar_, &QCalendarWidget::activated, this, pick);
  InitDialog();
}

void CUniKalenderDlg::Start(const Date& date) {
  QDate start = QDate::currentDate();
  // An empty date, a month outside 1..12 or a year before 1900 keeps today as the start.
  if (!date.IsEmpty() && date.month >= 1 && date.month <= 12 && date.year >= 1900) {
    // A day beyond the month's length becomes its last day.
    int last = QDate(date.year, date.month, 1).daysInMonth();
    // For example, 31 February 2024 clamps to 29 February and day 0 clamps to 1.
    start = QDate(date.year, date.month, std::clamp(date.day, 1, last));
  }
  calendar_->setSelectedDate(start);
  calendar_->setCurrentPage(start.year(), start.month());
  // Cleared so that a pick left over from an earlier run is never reported.
  picked_ = {};
}

bool CUniKalenderDlg::Pick(Date& date, QWidget* parent) {
  CUniKalenderDlg dlg(parent);
  dlg.Start(date);
  // Puts the picker at the parent's bottom-left corner, in global coordinates.
  if (parent) dlg.move(parent->mapToGlobal(QPoint(0, parent->height())));
  // An accepted dialog without a picked day still returns false and leaves `date` unchanged.
  if (dlg.exec() != QDialog::Accepted || dlg.picked_.IsEmpty()) return false;
  date = dlg.picked_;
  return true;
}

}  // namespace odolux::ui

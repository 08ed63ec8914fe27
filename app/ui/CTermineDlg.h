#pragma once
// The reminders of the open logbook ("Termine"): every open reminder and every offer from a
// repeating receipt, soonest first, overdue ones in red. New, edit (an offer is taken over as a
// reminder of its own), "Erledigt" and delete act on the chosen row; the dialog owns which row
// stands for which reminder.
#include <QDialog>
#include <vector>

#include "costs/Reminders.h"

class QTreeWidget;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// Object names of the list and the buttons.
inline constexpr int kRemindersList = 1420;
inline constexpr int kReminderNew = 1421;
inline constexpr int kReminderEdit = 1422;
inline constexpr int kReminderDone = 1423;
inline constexpr int kReminderDelete = 1424;
inline constexpr int kRemindersClose = 2;

class CTermineDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CTermineDlg(ApplicationContext& ctx, QWidget* parent = nullptr);

  QTreeWidget* List() const { return m_list; }
  // Reads the reminders again and shows them.
  void Reload();
  // Makes the row of this reminder (or offer) the current one.
  void Select(const DueReminder& reminder);

  void NewReminder();
  void EditReminder();
  void MarkDone();
  void DeleteReminder();

 private:
  // The reminder of the current row; null when no row is chosen.
  const DueReminder* Current() const;
  void UpdateButtons();
  void FitColumns();

  ApplicationContext& m_ctx;
  QTreeWidget* m_list = nullptr;
  std::vector<DueReminder> m_rows;  // row data: the index into this list
  int m_odometer = 0;
};

}  // namespace odolux::ui

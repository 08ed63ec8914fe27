#pragma once
// The "Fällig" panel of the program window: what is due within 30 days, overdue ones in red,
// each a link that opens the reminders on it; below them the link to all reminders ("Termine...").
#include <QWidget>
#include <vector>

#include "costs/Reminders.h"

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;

inline constexpr int kDuePanelText = 1430;

class ReminderPanel : public QWidget {
  Q_OBJECT
 public:
  ReminderPanel(ApplicationContext& ctx, QWidget* parent);

  // Reads the open logbook's reminders again; hidden while no logbook is open.
  void Reload();
  CHtmlTextCtrl* Text() const { return m_text; }
  const std::vector<DueReminder>& Shown() const { return m_shown; }

  // Opens the reminders dialog, on the chosen reminder when one is given; afterwards the panel
  // is read again.
  void OpenReminders(const DueReminder* chosen);

 signals:
  // The reminders changed through the panel's dialogs.
  void changed();

 private:
  void OnLink();

  ApplicationContext& m_ctx;
  CHtmlTextCtrl* m_text = nullptr;
  std::vector<DueReminder> m_shown;  // link i opens m_shown[i]; the last link opens the dialog
  int m_odometer = 0;
};

}  // namespace odolux::ui

/*
 * Builds the due panel as one markup text control and rebuilds its markup from the open logbook's
 * reminders on each Reload. Reload keeps the reminders it lists in m_shown in the same order as
 * their links, so OnLink can map a clicked link index back to a reminder; any index past them is
 * the closing link to all reminders. OpenReminders runs the reminders dialog, then reloads and
 * emits changed so other parts can follow.
 */
#include "app/ui/ReminderPanel.h"

#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ReminderAnnouncement.h"
#include "app/ui/CTermineDlg.h"
#include "common/LiteralMarkup.h"
#include "costs/ReminderMessages.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {

ReminderPanel::ReminderPanel(ApplicationContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_text = new CHtmlTextCtrl(this, kDuePanelText);
  m_text->setObjectName(QString::number(kDuePanelText));
  m_text->SetBackground(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteOuterBackground));
  layout->addWidget(m_text);
  connect(m_text, &CHtmlTextCtrl::command, this, &ReminderPanel::OnLink);
  Reload();
}

void ReminderPanel::Reload() {
  m_shown.clear();
  if (!m_ctx.document.IsOpen()) {
    hide();
    return;
  }
  const LogbookReminders all = OpenLogbookReminders(m_ctx);
  m_odometer = all.odometer;
  for (const DueReminder& r : all.open) {
    // Keeps only reminders due within kDueSoonDays; their order here is the link order that OnLink
    // relies on.
    if (r.DueWithin(kDueSoonDays)) m_shown.push_back(r);
  }
  const TextSource& texts = m_ctx.shell.localization;
  const ReminderTextFormat format = ReminderTextFormatOf(m_ctx);
  std::string markup = "<b>" + texts.Text(msg::kTextDuePanel) + "</b><br>";
  if (m_shown.empty()) markup += texts.Text(msg::kTextNothingDue) + "<br>";
  for (const DueReminder& r : m_shown) {
    const std::string due = LiteralMarkup(ReminderDueText(r, texts, format));
    markup += "<link>" + LiteralMarkup(ReminderTitle(r.fields, texts)) + "</link><br>" +
              (r.overdue ? "<red>" + due + "</red>" : due) + "<br>";
  }
  markup += "<link>" + texts.Text(msg::kTextReminders) + "</link>";
  m_text->SetText(Q(markup));
  m_text->setMinimumHeight(m_text->MeasureHeight(220));
  show();
}

void ReminderPanel::OnLink() {
  const int link = m_text->ClickedLink();
  if (link < 0) return;
  // With three shown reminders, links 0 to 2 open those and link 3, the closing one, opens the
  // dialog without a selection.
  if (link >= static_cast<int>(m_shown.size())) {
    OpenReminders(nullptr);
    return;
  }
  OpenReminders(&m_shown[static_cast<std::size_t>(link)]);
}

void ReminderPanel::OpenReminders(const DueReminder* chosen) {
  CTermineDlg dialog(m_ctx, window());
  if (chosen) dialog.Select(*chosen);
  dialog.exec();
  Reload();
  emit changed();
}

}  // namespace odolux::ui

/*
 * Builds a logbook's reminder state from its trips, receipts and groups in memory plus the
 * reminders read from the logbook file, then turns the open ones into user text.
 * ShowOverdueReminders lists the overdue ones in a warning message, and DueNotification lists
 * those due within kDueSoonDays for a notification. Both use the same vehicle label (make and
 * plate) and the same line, "title: due text". The decimal separator comes from the logbook, and
 * the date format from the interface.
 */
#include "app/ReminderAnnouncement.h"

#include "app/ApplicationContext.h"
#include "common/LiteralMarkup.h"
#include "common/Messages.h"
#include "common/TextFormat.h"
#include "costs/ReminderMessages.h"

namespace odolux {
namespace {

std::string VehicleOf(const ApplicationContext& ctx) {
  return ctx.options.GetText(OptionKey::kMake) + " " + ctx.options.GetText(OptionKey::kPlate);
}

std::string LineOf(const DueReminder& r, const TextSource& texts, const ReminderTextFormat& f) {
  return ReminderTitle(r.fields, texts) + ": " + ReminderDueText(r, texts, f);
}

}  // namespace

LogbookReminders RemindersOf(const LogbookDocument& d, CVarBase& file, const Date& today) {
  std::vector<TripDistance> trips;
  trips.reserve(d.ledger.Entries().size());
  // Inactive trips are left out of the trip distances passed to EvaluateReminders.
  for (const TripEntry& t : d.ledger.Entries()) {
    if (t.IsActive()) trips.push_back({t.startDate, t.distance});
  }
  std::vector<std::pair<int, std::string>> groups;
  for (const auto& g : d.groups.Items()) groups.emplace_back(static_cast<int>(g.id), g.name);
  LogbookReminders result;
  // The end reading of the last active trip is stored in the result and is also the current
  // reading the reminders are evaluated against.
  result.odometer = d.ledger.EndOdometerOfLastActive();
  const std::vector<ReminderItem> reminders = LoadReminders(file);
  // Offers derived from receipts are evaluated together with the stored reminders, so the result's
  // open list holds both.
  result.open =
      EvaluateReminders(reminders, OffersFromReceipts(d.receipts.Items(), reminders, today, groups),
                        trips, result.odometer, today);
  return result;
}

LogbookReminders OpenLogbookReminders(ApplicationContext& ctx) {
  if (!ctx.document.IsOpen()) return {};
  return RemindersOf(ctx.document, ctx.files.LogbookFile, ctx.shell.clock.Today());
}

ReminderTextFormat ReminderTextFormatOf(const ApplicationContext& ctx) {
  return ReminderTextFormat{ctx.document.Formats().decimalSeparator,
                            ctx.shell.localization.DateFormat()};
}

bool ShowOverdueReminders(ApplicationContext& ctx, const LogbookReminders& reminders) {
  const TextSource& texts = ctx.shell.localization;
  const ReminderTextFormat format = ReminderTextFormatOf(ctx);
  std::string list;
  for (const DueReminder& r : reminders.open) {
    if (!r.overdue) continue;
    if (!list.empty()) list += "<br>";
    // Each line is passed through LiteralMarkup because the list is joined with "<br>" markup. The
    // notification body below joins plain lines with newlines instead.
    list += "• " + LiteralMarkup(LineOf(r, texts, format));
  }
  if (list.empty()) return false;
  Message message{msg::kRemindersOverdue, {VehicleOf(ctx)}, MessageStyle::kWarning, 0};
  // The vehicle is the message's argument, and the list replaces its "[LISTE]" placeholder.
  message.replacements.emplace_back("[LISTE]", list);
  ctx.document.Messages().messages.Show(message);
  return true;
}

std::optional<DueNotice> DueNotification(ApplicationContext& ctx,
                                         const LogbookReminders& reminders) {
  const TextSource& texts = ctx.shell.localization;
  const ReminderTextFormat format = ReminderTextFormatOf(ctx);
  DueNotice notice;
  for (const DueReminder& r : reminders.open) {
    // This takes every reminder due within kDueSoonDays, not only the overdue ones.
    if (!r.DueWithin(kDueSoonDays)) continue;
    if (!notice.body.empty()) notice.body += '\n';
    notice.body += LineOf(r, texts, format);
  }
  if (notice.body.empty()) return std::nullopt;
  notice.summary = FormatText(texts.Text(msg::kTextNotificationTitle), {VehicleOf(ctx)});
  return notice;
}

}  // namespace odolux

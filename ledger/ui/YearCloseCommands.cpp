/*
 * Runs the trip list's three year-close commands. Each one first asks for the year through AskYear
 * and stops if that dialog is cancelled. It then gathers whatever else it needs (a confirmation, a
 * reopening reason or a target folder) and hands over to CloseYear, ReopenYear or
 * WriteAuditorPackage. The outcome is reported through the context's message box.
 */
#include "ledger/ui/YearCloseCommands.h"

#include <QFileDialog>
#include <QInputDialog>

#include "app/ApplicationContext.h"
#include "app/AuditorPackage.h"
#include "app/YearClose.h"
#include "data/SealMessages.h"

namespace odolux::ui {
namespace {

// The year to act on; the year before this one is proposed. False when cancelled.
bool AskYear(ApplicationContext& ctx, QWidget* parent, int titleId, int& year) {
  const int today = ctx.shell.clock.Today().year;
  bool ok = false;
  // The spin box starts at last year, within 1990 to 2100 in steps of one; in 2024 it starts at
  // 2023. Callers must go by the returned flag, not by `year`.
  year = QInputDialog::getInt(parent, QString::fromStdString(ctx.shell.localization.Text(titleId)),
                              QString::fromStdString(ctx.shell.localization.Text(msg::kAskYear)),
                              today - 1, 1990, 2100, 1, &ok);
  return ok;
}

}  // namespace

void CloseYearCommand(ApplicationContext& ctx, QWidget* parent) {
  int year = 0;
  if (!AskYear(ctx, parent, msg::kTextCloseYear, year)) return;
  const MessageContext messages = ctx.Messages();
  // CloseYear gets a callback that shows a YearCloseResult through AskCloseYear. `messages` is
  // captured by reference and lives until this function returns.
  const YearCloseResult result = CloseYear(
      ctx, year, {}, [&messages](const YearCloseResult& r) { return AskCloseYear(messages, r); });
  TellYearCloseOutcome(messages, result);
}

void ReopenYearCommand(ApplicationContext& ctx, QWidget* parent) {
  int year = 0;
  if (!AskYear(ctx, parent, msg::kTextReopenYear, year)) return;
  const MessageContext messages = ctx.Messages();
  // Only a closed year can be reopened; otherwise the user is told so before any reason is asked
  // for.
  if (!ctx.document.seals.IsClosed(year)) {
    messages.Show(msg::kYearNotClosed, MessageStyle::kInformation, {year});
    return;
  }
  bool ok = false;
  const QString reason = QInputDialog::getText(
      parent, QString::fromStdString(ctx.shell.localization.Text(msg::kTextReopenYear)),
      QString::fromStdString(ctx.shell.localization.Text(msg::kAskReopenReason)), QLineEdit::Normal,
      {}, &ok);
  // Cancelling the reason dialog stops the command. An empty reason confirmed with OK is passed on
  // as it is.
  if (!ok) return;
  TellYearCloseOutcome(messages, ReopenYear(ctx, year, reason.toStdString()));
}

void AuditorPackageCommand(ApplicationContext& ctx, QWidget* parent) {
  int year = 0;
  if (!AskYear(ctx, parent, msg::kTextAuditorPackage, year)) return;
  const QString chosen = QFileDialog::getExistingDirectory(
      parent, QString::fromStdString(ctx.shell.localization.Text(msg::kTextAuditorPackage)));
  // An empty path means the folder dialog was cancelled.
  if (chosen.isEmpty()) return;
  // The package goes into a subfolder named after the year; choosing "D:/out" for 2023 gives
  // "D:/out/pruefpaket-2023".
  const std::string folder = chosen.toStdString() + "/pruefpaket-" + std::to_string(year);
  const PackageResult r = WriteAuditorPackage(ctx, year, folder);
  if (r.ok) {
    ctx.Messages().Show(msg::kPackageDone, MessageStyle::kInformation, {r.folder, r.archive});
  } else {
    ctx.Messages().Show(msg::kPackageFailed, MessageStyle::kWarning, {r.error});
  }
}

}  // namespace odolux::ui

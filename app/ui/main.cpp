// Program entry: "/version" answers without a window; otherwise the main window opens with the
// logbook chosen at start, or with the new-logbook wizard on the first start.
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/ApplicationContext.h"
#include "app/MainFrameModel.h"
#include "app/Startup.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DialogHooks.h"
#include "app/ui/QtTranslation.h"
#include "app/ui/UiInteraction.h"
#include "app/ui/Views.h"
#include "app/version.h"
#include "ledger/ui/CFahrtEditDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/MenuTranslation.h"

namespace {

// With ODOLUX_SCREENSHOT=FILE.png the program photographs the screen (dialogs included) after
// ODOLUX_SCREENSHOT_DELAY milliseconds (default 3000) and ends: for documentation and checks.
void ScheduleScreenshot() {
  const char* path = std::getenv("ODOLUX_SCREENSHOT");
  if (!path || !*path) return;
  const char* delay = std::getenv("ODOLUX_SCREENSHOT_DELAY");
  int ms = delay ? std::atoi(delay) : 3000;
  std::string target = path;
  QTimer::singleShot(ms, [target] {
    QScreen* screen = QGuiApplication::primaryScreen();
    bool ok = screen && screen->grabWindow(0).save(QString::fromStdString(target));
    std::fflush(stdout);
    _exit(ok ? 0 : 1);  // also from inside a dialog's event loop
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string commandLine = odolux::CommandLineFromArgs(args);
  if (odolux::HasVersionSwitch(commandLine)) {
    std::printf("%s\n", odolux::kVersionText);
    return 0;
  }

  QApplication app(argc, argv);
  odolux::toolkit::UiAppearance::Current().ApplyStartupDefaults();

  odolux::ui::UiInteraction interaction;
  odolux::ApplicationContext ctx(odolux::ShellEnvironment::FromSystem(), interaction);
  odolux::ui::InstallQtTranslation(ctx.shell.localization.Language());
  odolux::ui::CNewDialog::SetProgramTextSource(&ctx.shell.localization);
  odolux::ui::InstallMenuTranslation(&app);
  odolux::ui::CMainFrame frame(ctx);
  interaction.Attach(ctx.shell.localization, &frame);
  odolux::ui::FileErrorMessage fileErrors(interaction, ctx.shell.localization);
  ctx.SetFileErrorReporter(&fileErrors);
  odolux::ui::InstallDialogHooks(frame, interaction);
  odolux::ui::InstallTripDialogs(interaction, ctx);

  // The manual lies beside the program so that the desktop's browser can open it; without an
  // installed manual the compiled-in page is placed in the program folder.
  odolux::ui::EnsureManualResource();
  QString manual = QString::fromStdString(ctx.shell.paths.ProgramPath("handbuch/index.htm"));
  if (ctx.shell.ManualPage().empty() && !QFile::exists(manual)) {
    QDir().mkpath(QFileInfo(manual).path());
    QFile::copy(QStringLiteral(":/handbuch/index.htm"), manual);
    QFile::setPermissions(
        manual, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  frame.ShowView(odolux::view::kOptions);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    frame.setGeometry(screen->availableGeometry());  // also without a window manager
  }
  frame.showMaximized();

  // Scheduled before the start logbook is opened, so that the password prompt is photographed too.
  ScheduleScreenshot();
  // The takeover converts without the confirmation question (the takeover was just confirmed);
  // the password of a converted logbook was asked during the conversion.
  std::optional<std::string> converted;
  interaction.legacyConversion = [&](const std::string& legacyPath) {
    converted = odolux::ConvertLegacyLogbook(legacyPath, false, ctx.LegacyConversion());
    return converted;
  };
  std::string path = odolux::ChooseStartLogbook(ctx.shell, commandLine, interaction);
  bool opened = !path.empty() && ctx.document.Open(path, path != converted);
  odolux::FinishStartLogbook(ctx.shell, path, opened);
  int lastChild =
      ctx.shell.settings.ReadInt(odolux::SettingsSection::Computer, odolux::settings::kLastChild);
  // ODOLUX_START_TAB=N opens the evaluation views on tab N (screenshots of every tab).
  if (const char* tab = std::getenv("ODOLUX_START_TAB")) {
    ctx.evaluations.consumptionTab = ctx.evaluations.costReportTab = ctx.evaluations.statisticsTab =
        std::atoi(tab);
  }
  frame.ShowView(odolux::StartView(lastChild, opened));
  frame.RefreshBars();
  if (!opened) frame.PostCommand(odolux::command::kNewLogbook);

  // ODOLUX_START_COMMAND=ID sends one command after start (with a screenshot: to show a dialog);
  // "ID,ID" sends several in turn (a view, then its print command).
  if (const char* startCommand = std::getenv("ODOLUX_START_COMMAND")) {
    for (const QString& id : QString::fromUtf8(startCommand).split(',', Qt::SkipEmptyParts))
      frame.PostCommand(id.trimmed().toInt());
  }
  int rc = app.exec();
  odolux::MakeExitBackup(ctx.shell, ctx.files.LogbookFile.FileSystem(), &fileErrors);
  return rc;
}

#include "app/ui/DialogHooks.h"

#include <thread>

#include "app/ApplicationContext.h"
#include "app/ui/CDateienSuchenDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/NewLogbookWizard.h"
#include "app/ui/UiInteraction.h"
#include "output/Mail.h"
#include "platform/MailLauncher.h"

namespace odolux::ui {

void InstallDialogHooks(CMainFrame& frame, UiInteraction& interaction) {
  (void)interaction;
  frame.newLogbookWizard = RunNewLogbookWizard;
  frame.fileSearchDialog = [](QWidget* parent, ApplicationContext& ctx) {
    CDateienSuchenDlg dialog(ctx, ctx.fileSearch, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : std::string();
  };
  // The mail program may keep xdg-email waiting until it closes: hand the logbook over from a
  // thread of its own so that the window stays responsive. The outcome is not shown.
  frame.mailLogbook = [](ApplicationContext& ctx) {
    std::string path = ctx.document.Path();
    MailRequest request = LogbookMailRequest(path, ctx.shell.localization);
    std::thread([request] {
      platform::XdgEmailLauncher launcher;
      int error = 0;
      SendMail(launcher, request, error);
    }).detach();
  };
}

}  // namespace odolux::ui

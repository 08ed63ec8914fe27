#include "app/ui/DialogHooks.h"

#include <thread>

#include "app/ApplicationContext.h"
#include "app/ui/CDateienSuchenDlg.h"
#include "app/ui/CKennwortAbfrageDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/NewLogbookWizard.h"
#include "app/ui/UiInteraction.h"
#include "data/ui/CFahrerDlg.h"
#include "data/ui/CFahrerEditDlg.h"
#include "ledger/ui/CStandardDlg.h"
#include "output/Mail.h"
#include "platform/MailLauncher.h"

namespace odolux::ui {

void InstallDialogHooks(CMainFrame& frame, UiInteraction& interaction) {
  interaction.passwordDialog = CKennwortAbfrageDlg::Ask;
  interaction.driverDialog = [](QWidget* parent, CFahrer& driver) {
    return CFahrerEditDlg::Edit(parent, driver);
  };
  frame.newLogbookWizard = RunNewLogbookWizard;
  frame.driversDialog = RunDriversDialog;
  frame.standardDestinationsDialog = RunStandardDestinationsDialog;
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

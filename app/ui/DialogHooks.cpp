#include "app/ui/DialogHooks.h"

#include <QPointer>
#include <thread>

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "app/ui/CDateienSuchenDlg.h"
#include "app/ui/CKennwortAbfrageDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/NewLogbookWizard.h"
#include "app/ui/UiInteraction.h"
#include "common/Messages.h"
#include "costs/ui/ReceiptEntry.h"
#include "data/CEreignis.h"
#include "data/ui/CFahrerDlg.h"
#include "data/ui/CFahrerEditDlg.h"
#include "ledger/ui/CFahrtEditDlg.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/CStandardDlg.h"
#include "output/Mail.h"
#include "platform/MailLauncher.h"

namespace odolux::ui {

void InstallDialogHooks(CMainFrame& frame, UiInteraction& interaction) {
  interaction.passwordDialog = CKennwortAbfrageDlg::Ask;
  interaction.checkedPasswordDialog = CKennwortAbfrageDlg::AskUntilAccepted;
  interaction.driverDialog = [](QWidget* parent, CFahrer& driver) {
    return CFahrerEditDlg::Edit(parent, driver);
  };
  frame.newLogbookWizard = RunNewLogbookWizard;
  frame.driversDialog = RunDriversDialog;
  frame.standardDestinationsDialog = RunStandardDestinationsDialog;
  // The trip list's "Ereignis hinzufügen" and the trip entry's linked cost group open the
  // receipt dialog of the cost views.
  CFahrtenDlg::addCostEntryToTrip = [](ApplicationContext& ctx, std::uint32_t tripId,
                                       QWidget* parent) {
    return AddFuelReceiptForTrip(parent, ctx, tripId) != 0;
  };
  CFahrtEditDlg::linkedReceiptDialog = [](QWidget* parent, ApplicationContext& ctx,
                                          CEreignis& receipt) {
    return AddPreparedReceipt(parent, ctx, receipt) != 0;
  };
  frame.fileSearchDialog = [](QWidget* parent, ApplicationContext& ctx) {
    CDateienSuchenDlg dialog(ctx, ctx.fileSearch, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : std::string();
  };
  // The mail program may keep xdg-email waiting until it closes: hand the logbook over from a
  // thread of its own so that the window stays responsive. When no mail program could take it,
  // the user is told where the file is, so that it can be attached by hand.
  QPointer<CMainFrame> window(&frame);
  frame.mailLogbook = [window](ApplicationContext& ctx) {
    std::string path = ctx.document.Path();
    MailRequest request = LogbookMailRequest(path, ctx.shell.localization);
    std::thread([request, path, window, &ctx] {
      platform::XdgEmailLauncher launcher;
      int error = 0;
      if (SendMail(launcher, request, error) || error == platform::kMailSent) return;
      const int message =
          error == platform::kMailUnavailable ? msg::kMailProgramMissing : msg::kMailNotHandedOver;
      QObject* target = window.data();
      if (!target) return;  // the program is ending
      QMetaObject::invokeMethod(
          target,
          [&ctx, message, path] { ctx.Messages().Show(message, MessageStyle::kWarning, {path}); },
          Qt::QueuedConnection);
    }).detach();
  };
}

}  // namespace odolux::ui

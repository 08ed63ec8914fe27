#include "app/ui/NewLogbookWizard.h"

#include "app/ApplicationContext.h"
#include "app/LogbookCreation.h"
#include "app/ui/CNeuDlg.h"

namespace odolux::ui {

bool RunNewLogbookWizard(QWidget* parent, ApplicationContext& ctx) {
  CNeuDlg dialog(ctx, ctx.interaction, parent);
  // When the logbook cannot be written (the user has been told why), the wizard comes back with
  // everything typed, to try again or to cancel.
  while (dialog.exec() == QDialog::Accepted) {
    if (!CreateLogbook(dialog.Values(), ctx.document, ctx.shell, ctx.files, ctx.options).empty())
      return true;
  }
  return false;
}

}  // namespace odolux::ui

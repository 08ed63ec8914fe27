#include "app/ui/NewLogbookWizard.h"

#include "app/ApplicationContext.h"
#include "app/LogbookCreation.h"
#include "app/ui/CNeuDlg.h"

namespace odolux::ui {

bool RunNewLogbookWizard(QWidget* parent, ApplicationContext& ctx) {
  CNeuDlg dialog(ctx, ctx.interaction, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return !CreateLogbook(dialog.Values(), ctx.document, ctx.shell, ctx.files, ctx.options).empty();
}

}  // namespace odolux::ui

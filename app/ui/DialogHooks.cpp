#include "app/ui/DialogHooks.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/UiInteraction.h"

namespace odolux::ui {

void InstallDialogHooks(CMainFrame& frame, UiInteraction& interaction) {
  (void)frame;
  (void)interaction;
}

}  // namespace odolux::ui

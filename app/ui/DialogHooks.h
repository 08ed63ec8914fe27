#pragma once
// Connects the main frame and the interaction with the dialogs of their own modules.

namespace odolux::ui {

class CMainFrame;
class UiInteraction;

void InstallDialogHooks(CMainFrame& frame, UiInteraction& interaction);

}  // namespace odolux::ui

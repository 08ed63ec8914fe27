#pragma once
// Command "Neues Fahrtenbuch": the wizard, then the new logbook made from its values.
class QWidget;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// Runs the wizard; on OK creates the logbook (it becomes the open one). True when a logbook
// was created.
bool RunNewLogbookWizard(QWidget* parent, ApplicationContext& ctx);

}  // namespace odolux::ui

/*
 * Sets up the placeholder main window: the program name as its title and a size of 1024 by 700.
 */
#include "app/ui/MainWindowShell.h"

#include "app/version.h"

namespace odolux::ui {

MainWindowShell::MainWindowShell(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kProgramName));
  resize(1024, 700);
}

}  // namespace odolux::ui

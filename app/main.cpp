// Program entry: "/version" answers without a window; otherwise the main window opens.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/ui/MainWindowShell.h"
#include "app/version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "/version") == 0) {
      std::printf("%s\n", odolux::kVersionText);
      return 0;
    }
  }
  QApplication app(argc, argv);
  odolux::ui::MainWindowShell window;
  window.show();
  return app.exec();
}

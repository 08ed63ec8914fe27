#pragma once
#include <QMainWindow>

namespace odolux::ui {

// The empty main window that stands until the main frame with its views exists.
class MainWindowShell : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindowShell(QWidget* parent = nullptr);
};

}  // namespace odolux::ui

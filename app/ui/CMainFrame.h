#pragma once
// The main window: the command bar across the top, the navigation bar on the left and one
// full-window view. Commands go to the current view first, then to the frame.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>

#include "app/MainFrameModel.h"
#include "app/ui/Views.h"

class QLabel;
class QMenu;
class QVBoxLayout;
class QHBoxLayout;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CButtonBar;
class CHtmlTextCtrl;
class ReminderPanel;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(ApplicationContext& ctx);

  bool ShowView(int index, bool fromBack = false);
  void RefreshBars();
  void OnCommand(int commandId);
  void PostCommand(int commandId);

  const ViewHistory& History() const { return m_history; }
  MainView* CurrentView() const { return m_view; }
  CButtonBar* CommandBar() const { return m_commands; }

  // Dialogs that live in their own modules.
  std::function<bool(QWidget*, ApplicationContext&)> newLogbookWizard;
  std::function<void(QWidget*, ApplicationContext&)> driversDialog;
  std::function<void(QWidget*, ApplicationContext&)> standardDestinationsDialog;
  std::function<void(ApplicationContext&)> mailLogbook;
  std::function<std::string(QWidget*, ApplicationContext&)> fileSearchDialog;
  // Shows a desktop notification (summary, body); the freedesktop service by default.
  std::function<void(const std::string&, const std::string&)> desktopNotification;

  ReminderPanel* DuePanel() const { return m_duePanel; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandBar();
  // Captions where the bar has room for them, images only where it has not.
  void FitCommandBar();
  // Enables and checks the command-bar buttons as the shown view says.
  void ApplyCommandStates();
  // Highlights the navigation entry of the shown view.
  void HighlightNavigation();
  void UpdateWindowTitle();
  // Once per opened logbook: the message about overdue reminders and the desktop notification
  // about what is due within 30 days.
  void AnnounceReminders();
  void AddShortcuts();
  void ShowProgramMenu();
  void ShowNetGrossMenu();
  // Opens `menu` directly below the command-bar button of `commandId` (right-aligned under the
  // buttons of the right-hand group); the menu deletes itself when closed.
  void PopupBelowButton(QMenu* menu, int commandId);
  std::string ChooseFile(QWidget* parent);
  void OpenPath(const std::string& path);
  void SaveAs();
  void SaveCopy();
  void About();

  ApplicationContext& m_ctx;
  ViewHistory m_history;
  QPointer<MainView> m_view;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  CButtonBar* m_commands = nullptr;
  CButtonBar* m_rightCommands = nullptr;
  QWidget* m_bar = nullptr;
  QHBoxLayout* m_barLayout = nullptr;
  QLabel* m_photo = nullptr;
  CHtmlTextCtrl* m_heading = nullptr;
  QWidget* m_navigation = nullptr;
  ReminderPanel* m_duePanel = nullptr;
  std::string m_announcedPath;  // the logbook whose reminders were announced
};

}  // namespace odolux::ui

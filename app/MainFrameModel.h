#pragma once
// What the main frame shows and remembers, without widgets: the views and the commands that
// show them, the history behind "Zurück", the navigation list and the command bar entries.
#include <string>
#include <vector>

#include "common/CommandIds.h"

namespace odolux {

class Localization;

namespace view {
inline constexpr int kOptions = 0;
inline constexpr int kTrips = 1;
inline constexpr int kCosts = 2;
inline constexpr int kFuel = 3;
inline constexpr int kConsumption = 4;
inline constexpr int kCostReport = 5;
inline constexpr int kStatistics = 6;
inline constexpr int kManual = 7;
inline constexpr int kFleet = 8;
inline constexpr int kPrint = 101;
}  // namespace view

// The view a command shows, or -1.
int ViewOfCommand(int commandId);
// The command that shows a view, or 0.
int CommandOfView(int viewIndex);
// The dialog template of a view, or 0.
int TemplateOfView(int viewIndex);

// The current view and the stack of views left, for "Zurück".
class ViewHistory {
 public:
  // Shows view n: the view that is left is remembered unless n is the shown view or the
  // switch comes from going back. False for an unknown view (nothing changes).
  bool Show(int n, bool fromBack = false);
  void ShowPrintView();
  // Goes back to the last view left; false when there is none.
  bool Back();
  bool CanGoBack() const { return !m_history.empty(); }
  int Current() const { return m_current; }
  const std::vector<int>& History() const { return m_history; }

 private:
  int m_current = -1;
  std::vector<int> m_history;
};

struct NavigationEntry {
  std::string caption;
  int commandId;
};
struct NavigationGroup {
  std::string title;
  std::vector<NavigationEntry> entries;
};

// The navigation list: with a logbook open the program, evaluation and option groups;
// without one only new, open, settings, manual and exit. Headings and captions are translated
// into the current language.
std::vector<NavigationGroup> NavigationList(bool logbookOpen, const Localization& translation);
// The command of the entry "Fahrtenbuch öffnen": the open dialog when recent logbooks exist,
// else the file chooser.
int OpenEntryCommand(bool haveRecentFiles);

struct BarButton {
  int commandId;  // 0 = gap
  bool dropDown = false;
  bool rightGroup = false;
};
// The command bar buttons of a view, in order.
std::vector<BarButton> ButtonsOfView(int viewIndex);

// The main window's title: the open logbook's vehicle (make and plate) first, then the product
// name, as in "VW F-AB 1234 – Karvello Fahrtenbuch"; the product name alone without a vehicle.
std::string MainWindowTitle(const std::string& make, const std::string& plate,
                            const std::string& productName);

// Caption and tooltip of a command from its string "tooltip\ncaption".
struct CommandTexts {
  std::string caption;
  std::string tooltip;
};
CommandTexts SplitCommandText(const std::string& text);

}  // namespace odolux

#pragma once
// The full-window views of the main frame, dialogs built from their templates by the dialog
// framework. Views that are not built yet show their heading and a short note.
#include <functional>
#include <vector>

#include "toolkit/ui/CNewDialog.h"

class QMenu;
class QPrinter;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// A view: built from its dialog template (0 = none); commands it sends go to the frame.
class MainView : public CBasicDlg {
  Q_OBJECT
 public:
  MainView(int templateId, QWidget* parent) : CBasicDlg(templateId, parent) {}
  // Handles a command routed to the view first; false passes it on to the frame.
  virtual bool HandleCommand(int) { return false; }
  // A note for a command-bar button the view cannot offer yet: the button is disabled and the
  // note is its tooltip. Empty: the button works.
  virtual QString UnavailableCommandNote(int) const { return {}; }
  // Fills the popup of one of the view's drop-down buttons; false when the view has none for it.
  virtual bool FillDropDown(int /*commandId*/, QMenu* /*menu*/) { return false; }
  // The state of a command-bar button that the view decides while it is shown.
  virtual bool CommandEnabled(int) const { return true; }
  virtual bool CommandChecked(int) const { return false; }

  // Chooses the printer for a view that prints straight to a printer, in place of the print
  // dialog (tests print into a PDF file); false cancels. Empty: the print dialog.
  std::function<bool(QPrinter&)> choosePrinter;

 signals:
  void command(int commandId);
  // The printout is in the print documents: the frame shows the print view.
  void showPrintView();
  // The enabled or checked state of the view's commands changed.
  void commandStatesChanged();
};

// Makes the compiled-in manual (":/handbuch/index.htm") available.
void EnsureManualResource();

// Creates view `index` (0 options, 1 trips, 2 costs, 3 fuel, 4 consumption, 5 cost report,
// 6 statistics, 7 manual, 8 fleet); nullptr for an unknown index.
MainView* CreateView(int index, ApplicationContext& ctx, QWidget* parent);

// The option entries of the options view: string id, symbol, command.
struct OptionEntry {
  int stringId;
  int symbol;
  int commandId;
};
std::vector<OptionEntry> OptionEntries(bool logbookOpen);

}  // namespace odolux::ui

/*
 * Maps views to their commands and dialog templates through one table, keeps the view history
 * behind "Zurück", builds the translated navigation list, chooses the command bar buttons of each
 * view and composes the main window title. ViewHistory::Show accepts only views in the table or
 * the print view. Back pops the stack and calls Show with fromBack set, so the view being left is
 * not pushed again and repeated Back calls unwind the history.
 */
#include "app/MainFrameModel.h"

#include "app/Localization.h"

namespace odolux {
namespace {

// Each lookup scans the table from the top and takes the first match.
struct ViewRow {
  int index, command, templateId;
};
// Costs and fuel share template 160. The fleet's template is 0, the same value TemplateOfView
// returns for an unknown view.
const ViewRow kViews[] = {{view::kOptions, command::kShowOptions, 131},
                          {view::kTrips, command::kShowTrips, 144},
                          {view::kCosts, command::kShowCosts, 160},
                          {view::kFuel, command::kShowFuel, 160},
                          {view::kConsumption, command::kShowConsumption, 161},
                          {view::kCostReport, command::kShowCostReport, 162},
                          {view::kStatistics, command::kShowStatistics, 208},
                          {view::kManual, command::kManual, 209},
                          {view::kFleet, command::kShowFleet, 0}};

// The print view is not in the table but is still known; ViewOfCommand never yields it, and
// CommandOfView gives 0 for it.
bool KnownView(int n) {
  for (const auto& v : kViews) {
    if (v.index == n) return true;
  }
  return n == view::kPrint;
}

}  // namespace

int ViewOfCommand(int commandId) {
  for (const auto& v : kViews) {
    if (v.command == commandId) return v.index;
  }
  return -1;
}

int CommandOfView(int viewIndex) {
  for (const auto& v : kViews) {
    if (v.index == viewIndex) return v.command;
  }
  return 0;
}

int TemplateOfView(int viewIndex) {
  for (const auto& v : kViews) {
    if (v.index == viewIndex) return v.templateId;
  }
  return 0;
}

bool ViewHistory::Show(int n, bool fromBack) {
  if (!KnownView(n)) return false;
  // Starting from -1 nothing is pushed. Example: Show(1), Show(2), Show(2) leaves current 2 and
  // history [1].
  if (n != m_current && !fromBack && m_current >= 0) m_history.push_back(m_current);
  m_current = n;
  return true;
}

// Skips KnownView and fromBack; showing the print view while it is shown pushes nothing.
void ViewHistory::ShowPrintView() {
  if (m_current != view::kPrint && m_current >= 0) m_history.push_back(m_current);
  m_current = view::kPrint;
}

bool ViewHistory::Back() {
  if (m_history.empty()) return false;
  // Example: current 2, history [1]. Back pops 1 and calls Show(1, true), which leaves current 1
  // and an empty history, with 2 not pushed.
  int previous = m_history.back();
  m_history.pop_back();
  return Show(previous, true);
}

namespace {
// The German captions are the keys handed to Translate.
std::vector<NavigationGroup> GermanNavigationList(bool logbookOpen) {
  if (logbookOpen) {
    return {{"Programm",
             {{"Fahrten", command::kShowTrips},
              {"Tanken", command::kShowFuel},
              {"Kosten", command::kShowCosts}}},
            {"Auswertung",
             {{"Fahrzeugkosten", command::kShowCostReport},
              {"Verbrauch", command::kShowConsumption},
              {"Statistik", command::kShowStatistics}}},
            {"Optionen",
             {{"Neues Fahrtenbuch", command::kNewLogbook},
              {"Fahrtenbuch öffnen", command::kOpen},
              {"Einstellungen", command::kShowOptions},
              {"Beenden", command::kExit}}}};
  }
  // Without a logbook the manual is listed under "Optionen"; with one it is not in the list.
  return {{"Programm",
           {{"Neues Fahrtenbuch", command::kNewLogbook}, {"Fahrtenbuch öffnen", command::kOpen}}},
          {"Optionen",
           {{"Einstellungen", command::kShowOptions},
            {"Handbuch", command::kManual},
            {"Beenden", command::kExit}}}};
}
}  // namespace

std::vector<NavigationGroup> NavigationList(bool logbookOpen, const Localization& translation) {
  // Translation replaces the texts in place; the groups and their order stay the same.
  std::vector<NavigationGroup> groups = GermanNavigationList(logbookOpen);
  for (NavigationGroup& group : groups) {
    group.title = translation.Translate(group.title);
    for (NavigationEntry& entry : group.entries)
      entry.caption = translation.Translate(entry.caption);
  }
  return groups;
}

int OpenEntryCommand(bool haveRecentFiles) {
  return haveRecentFiles ? command::kOpen : command::kChooseFile;
}

std::vector<BarButton> ButtonsOfView(int viewIndex) {
  // The second flag marks a drop-down, the third a button of the right group.
  const BarButton back{command::kBack}, program{command::kProgramMenu, true};
  const BarButton manual{command::kManual, false, true}, info{command::kAbout, false, true};
  const BarButton print{command::kPrint, false, true};
  switch (viewIndex) {
    case view::kTrips:
      return {back,
              program,
              {command::kNewTrip},
              {command::kEditMenu, true},
              {command::kViewMenu, true},
              {command::kOutputMenu, true, true},
              manual,
              info};
    case view::kCosts:
    case view::kFuel:
      return {back,   program, {command::kNewReceipt}, {command::kEditMenu, true}, print,
              manual, info};
    case view::kConsumption:
    case view::kCostReport:
    case view::kStatistics:
      return {back, program, {command::kPeriod}, {command::kNetGross, true}, print, manual, info};
    case view::kOptions:
      return {back, program, manual, info};  // "Handbuch" where every view has it
    case view::kManual:
      return {back, program, print, info};
    case view::kFleet:
      return {back, program, print, manual, info};
    // The print view has no program menu; the {0} entries are gaps.
    case view::kPrint:
      return {back,
              {command::kPrintShown},
              {command::kSavePdf},
              {command::kMailPdf},
              {0},
              {command::kZoom},
              {0},
              {command::kLandscape},
              {command::kAbout2, false, true}};
    default:
      // Any view without its own case, an unknown index included, gets back, program and info.
      return {back, program, info};
  }
}

// Example: "Neue Fahrt\nNeu" gives caption "Neu" and tooltip "Neue Fahrt". Text without a line
// feed is used for both.
CommandTexts SplitCommandText(const std::string& text) {
  std::size_t lf = text.find('\n');
  if (lf == std::string::npos) return {text, text};
  return {text.substr(lf + 1), text.substr(0, lf)};
}

std::string MainWindowTitle(const std::string& make, const std::string& plate,
                            const std::string& productName) {
  // Blanks around or between the two fields are not doubled.
  auto trimmed = [](const std::string& s) {
    // Only spaces are trimmed, not tabs; a text of spaces only gives "".
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') + 1 - first);
  };
  std::string vehicle = trimmed(make);
  const std::string p = trimmed(plate);
  // Example: make "VW " and plate " F-AB 1" give "VW F-AB 1". A plate alone stands without a
  // leading space.
  if (!p.empty()) vehicle += (vehicle.empty() ? "" : " ") + p;
  // The vehicle and the product name are joined by an en dash with a space on each side.
  return vehicle.empty() ? productName : vehicle + " – " + productName;
}

}  // namespace odolux

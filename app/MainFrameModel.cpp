#include "app/MainFrameModel.h"

#include "app/Localization.h"

namespace odolux {
namespace {

struct ViewRow {
  int index, command, templateId;
};
const ViewRow kViews[] = {{view::kOptions, 32792, 131},     {view::kTrips, 32777, 144},
                          {view::kCosts, 32781, 160},       {view::kFuel, 32779, 160},
                          {view::kConsumption, 32786, 161}, {view::kCostReport, 32785, 162},
                          {view::kStatistics, 32787, 208},  {view::kManual, 32876, 209}};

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
  if (n != m_current && !fromBack && m_current >= 0) m_history.push_back(m_current);
  m_current = n;
  return true;
}

void ViewHistory::ShowPrintView() {
  if (m_current != view::kPrint && m_current >= 0) m_history.push_back(m_current);
  m_current = view::kPrint;
}

bool ViewHistory::Back() {
  if (m_history.empty()) return false;
  int previous = m_history.back();
  m_history.pop_back();
  return Show(previous, true);
}

namespace {
std::vector<NavigationGroup> GermanNavigationList(bool logbookOpen) {
  if (logbookOpen) {
    return {{"Programm", {{"Fahrten", 32777}, {"Tanken", 32779}, {"Kosten", 32781}}},
            {"Auswertung", {{"Fahrzeugkosten", 32785}, {"Verbrauch", 32786}, {"Statistik", 32787}}},
            {"Optionen",
             {{"Neues Fahrtenbuch", command::kNewLogbook},
              {"Fahrtenbuch öffnen", command::kOpen},
              {"Einstellungen", 32792},
              {"Beenden", command::kExit}}}};
  }
  return {
      {"Programm",
       {{"Neues Fahrtenbuch", command::kNewLogbook}, {"Fahrtenbuch öffnen", command::kOpen}}},
      {"Optionen",
       {{"Einstellungen", 32792}, {"Handbuch", command::kManual}, {"Beenden", command::kExit}}}};
}
}  // namespace

std::vector<NavigationGroup> NavigationList(bool logbookOpen, const Localization& translation) {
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
  const BarButton back{command::kBack}, program{command::kProgramMenu, true};
  const BarButton manual{command::kManual, false, true}, info{command::kAbout, false, true};
  const BarButton print{32825, false, true};
  switch (viewIndex) {
    case view::kTrips:
      return {back,   program, {32814}, {32907, true}, {32913, true}, {32800, true, true},
              manual, info};
    case view::kCosts:
    case view::kFuel:
      return {back, program, {32838}, {32907, true}, print, manual, info};
    case view::kConsumption:
    case view::kCostReport:
    case view::kStatistics:
      return {back, program, {32827}, {32917, true}, print, manual, info};
    case view::kOptions:
      return {back, program, {command::kManual}, info};
    case view::kManual:
      return {back, program, print, info};
    default:
      return {back, program, info};
  }
}

CommandTexts SplitCommandText(const std::string& text) {
  std::size_t lf = text.find('\n');
  if (lf == std::string::npos) return {text, text};
  return {text.substr(lf + 1), text.substr(0, lf)};
}

}  // namespace odolux

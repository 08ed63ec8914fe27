#pragma once
// What the three evaluation views share: the heading line with its link and arrows, the tab
// strip, a filter link, the content area and the footer note; the year and period choices.
#include <QStringList>
#include <functional>

#include <vector>

#include "app/ui/Views.h"
#include "common/CommandIds.h"
#include "costs/EvaluationSource.h"

class QMenu;
class QStackedWidget;
class QVBoxLayout;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;
class CMyTabCtrl;
class CReportCtrl;

namespace evalcommand {
inline constexpr int kShowDetails = 32842;     // "&Tankungen anzeigen" / "&Details anzeigen"
inline constexpr int kEditReceipt = 32836;     // "Eintrag &bearbeiten"
inline constexpr int kSplitTripTypes = 32873;  // "&Fahrt-Typen unterteilen"
inline constexpr int kChoosePeriod = command::kPeriod;  // "Zeitraum wählen"
inline constexpr int kPrint = command::kPrint;          // "Drucken"
inline constexpr int kShowFuel = command::kShowFuel;
inline constexpr int kShowCosts = command::kShowCosts;
}  // namespace evalcommand

// The tabs of an evaluation view: their captions, the tab kept for the run, which tabs show a
// year (the others show the evaluation period) and the years the arrows reach.
struct EvaluationTabs {
  QStringList captions;
  int& chosen;
  std::vector<int> yearTabs;
  int lowestYear = 1;
  int highestYear = 9999;
};

class EvaluationView : public MainView {
  Q_OBJECT
 public:
  QString UnavailableCommandNote(int commandId) const override;
  // "Zeitraum wählen" on a tab of the evaluation period; other commands are the view's.
  bool HandleCommand(int commandId) override;
  // "Zeitraum wählen" only where the shown tab follows the evaluation period.
  bool CommandEnabled(int commandId) const override;

 protected:
  EvaluationView(ApplicationContext& ctx, EvaluationTabs tabs, QWidget* parent);

  // Rebuilds the shown tab from the lists of the open logbook.
  virtual void Rebuild() = 0;
  // Shows the page of the chosen tab; by default the page with the tab's index.
  virtual void TabChanged();
  // Keeps the chosen tab, shows its page and builds it (also once when the view is built).
  void ShowChosenTab();

  int Tab() const;
  // True when the shown tab is one of a year; the others show the evaluation period.
  bool YearTab() const;
  EvaluationSource Source() const;
  EvaluationFormat Format() const;
  // The heading line; its arrows are active on a year tab and while the period is not "all".
  void ShowHeading(const std::string& markup);
  void SetFooter(const std::string& markup);
  // The filter link above the content with the filter's name; hidden for an empty name.
  void SetFilterName(const std::string& name);
  virtual void FilterClicked() {}
  // Fills a report control with the lines of a report.
  static void Fill(CReportCtrl* report, const EvaluationReport& lines);
  CReportCtrl* NewReport(int controlId);
  // Prints a report control's rows with a title and opens the print view.
  void PrintReport(CReportCtrl* report, const std::string& title);
  // "(make plate)" of the open logbook, for the print titles.
  std::string VehicleTitle() const;

  // A click on the heading's link (arrow -1) or on an arrow (0 back, 1 forward): the year popup
  // or the year arrows on a year tab, else the period menu or the period arrows.
  void HeadingClicked(int arrow);
  // The year popup (the last ten years ending with this year); true when a year was chosen.
  bool ChooseYearFromMenu(int& year);
  // The period menu under the heading's link, the period dialog, the arrows.
  bool ChoosePeriodFromMenu();
  bool ChoosePeriodInDialog();
  bool StepPeriod(bool forward);
  QPoint LinkMenuPoint() const;
  // A context menu with the given commands for a report or list; commands go to HandleCommand.
  QMenu* ContextMenu(const QList<QPair<int, QString>>& entries);
  // Calls `action` on a double click with the left button into `widget`.
  static void OnDoubleClick(QWidget* widget, std::function<void()> action);

  ApplicationContext& ctx_;
  EvaluationTabs tabChoice_;
  CHtmlTextCtrl* heading_;
  CHtmlTextCtrl* filter_;
  CMyTabCtrl* tabs_;
  QStackedWidget* pages_;
  CHtmlTextCtrl* footer_;
};

}  // namespace odolux::ui

#pragma once
// What the three evaluation views share: the heading line with its link and arrows, the tab
// strip, a filter link, the content area and the footer note; the year and period choices.
#include <QStringList>
#include <functional>

#include "app/ui/Views.h"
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
inline constexpr int kChoosePeriod = 32827;    // "Zeitraum wählen"
inline constexpr int kPrint = 32825;           // "Drucken"
inline constexpr int kShowFuel = 32779;
inline constexpr int kShowCosts = 32781;
}  // namespace evalcommand

class EvaluationView : public MainView {
  Q_OBJECT
 public:
  QString UnavailableCommandNote(int commandId) const override;

 protected:
  EvaluationView(ApplicationContext& ctx, const QStringList& tabs, int tab, QWidget* parent);

  // Rebuilds the shown tab from the lists of the open logbook.
  virtual void Rebuild() = 0;
  // A click on the heading's link (arrow -1) or on an arrow (0 back, 1 forward).
  virtual void HeadingClicked(int arrow) = 0;
  virtual void TabChanged() {}

  int Tab() const;
  EvaluationSource Source() const;
  EvaluationFormat Format() const;
  void SetHeading(const std::string& markup, bool arrows);
  void SetFooter(const std::string& markup);
  // The filter link above the content; hidden for an empty text.
  void SetFilterLink(const std::string& markup);
  virtual void FilterClicked() {}
  // Fills a report control with the lines of a report.
  static void Fill(CReportCtrl* report, const EvaluationReport& lines);
  CReportCtrl* NewReport(int controlId);
  // Prints a report control's rows with a title and opens the print view.
  void PrintReport(CReportCtrl* report, const std::string& title);
  // "(make plate)" of the open logbook, for the print titles.
  std::string VehicleTitle() const;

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
  CHtmlTextCtrl* heading_;
  CHtmlTextCtrl* filter_;
  CMyTabCtrl* tabs_;
  QStackedWidget* pages_;
  CHtmlTextCtrl* footer_;
};

}  // namespace odolux::ui

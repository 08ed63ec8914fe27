#pragma once
// The cost report: costs by group for the months of a year, the sums of the evaluation period
// with VAT and cost per km, and the averages per month; all under a deductibility filter. A
// fourth tab compares the flat-rate rule with the logbook method for the year, a fifth states the
// electricity charged at home in the year.
#include "costs/TaxComparison.h"
#include "costs/ui/EvaluationView.h"

namespace odolux::ui {

class CNewListCtrl5;

class CStatKostenDlg : public EvaluationView {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 162;
  CStatKostenDlg(ApplicationContext& ctx, QWidget* parent);
  ~CStatKostenDlg() override;
  bool HandleCommand(int commandId) override;

 protected:
  void Rebuild() override;
  void FilterClicked() override;

 private:
  void ShowCostView(std::uint32_t group);
  // Column widths as shares of the list's width (18 for the group, 9 for each other column),
  // until the user sizes a column.
  void ApplyWidthShares();
  int NeededWidth(int column) const;
  void FitListHeight();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The comparison's labels wrap unless its view has room for them unwrapped.
  TaxReportWidth TaxWidth() const;
  EvaluationReport TaxReport(TaxReportWidth width) const;

  bool userWidths_ = false;
  bool applyingWidths_ = false;
  bool taxWide_ = false;  // the comparison shown is laid out wide

  QWidget* monthsPage_;
  CNewListCtrl5* months_;
  CNewListCtrl5* monthsFooter_;
  CReportCtrl* sums_;
  CReportCtrl* averages_;
  CReportCtrl* taxes_;
  CReportCtrl* charging_;
};

}  // namespace odolux::ui

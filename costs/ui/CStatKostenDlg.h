#pragma once
// The cost report: costs by group for the months of a year, the sums of the evaluation period
// with VAT and cost per km, and the averages per month; all under a deductibility filter.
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
  void HeadingClicked(int arrow) override;
  void TabChanged() override;
  void FilterClicked() override;

 private:
  void ShowCostView(std::uint32_t group);

  QWidget* monthsPage_;
  CNewListCtrl5* months_;
  CNewListCtrl5* monthsFooter_;
  CReportCtrl* sums_;
  CReportCtrl* averages_;
};

}  // namespace odolux::ui

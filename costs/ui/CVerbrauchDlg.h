#pragma once
// The consumption view: fuel, kilometres and consumption per 100 km by month of a year, and the
// fuel receipts of the evaluation period with their prices.
#include "costs/ui/EvaluationView.h"

namespace odolux::ui {

class CVerbrauchDlg : public EvaluationView {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 161;
  CVerbrauchDlg(ApplicationContext& ctx, QWidget* parent);
  bool HandleCommand(int commandId) override;

 protected:
  void Rebuild() override;

 private:
  CReportCtrl* months_;
  CReportCtrl* receipts_;
};

}  // namespace odolux::ui

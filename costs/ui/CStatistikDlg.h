#pragma once
// The statistics view: costs per month and their split by group, kilometres per month and
// their split by trip type, as line and pie charts.
#include "costs/ui/EvaluationView.h"

class QCheckBox;

namespace odolux::ui {

class C3DStatCtrl;
class CLineStatCtrl;

class CStatistikDlg : public EvaluationView {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 208;
  CStatistikDlg(ApplicationContext& ctx, QWidget* parent);
  bool HandleCommand(int commandId) override;
  // The statistics choose their period on every tab.
  bool CommandEnabled(int) const override { return true; }

 protected:
  void Rebuild() override;
  void TabChanged() override;
  void FilterClicked() override;

 private:
  bool SplitTripTypes() const;
  std::string DriverName() const;
  // The shown chart on a landscape sheet, straight to the printer.
  void Print();

  CLineStatCtrl* line_;
  QWidget* piePage_;
  C3DStatCtrl* pie_;
  CReportCtrl* legend_;
  CHtmlTextCtrl* empty_;
  QCheckBox* split_;
};

}  // namespace odolux::ui

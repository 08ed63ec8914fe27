#pragma once
// The fuel and cost lists: one view class in two modes. The period heading with its menu and
// arrows, the group filter (cost view), the receipts as an owner-data list, the sum line and the
// currency note; new, edit, delete and the text export of the rows.
#include <cstdint>
#include <vector>

#include "app/ui/Views.h"
#include "costs/ReceiptCommands.h"
#include "costs/ReceiptListModel.h"

namespace odolux::ui {

class CHtmlTextCtrl;
class CMultiListCtrl;
class CNewListCtrl5;

namespace receipt_command {
inline constexpr int kEdit = 32836;
inline constexpr int kDelete = 32837;
inline constexpr int kNew = 32838;
inline constexpr int kTextExport = 32840;
inline constexpr int kPrint = 32825;
inline constexpr int kEditMenu = 32907;
}  // namespace receipt_command

class CKostenDlg : public MainView {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 160;
  enum ControlId : int {
    kList = 1023,
    kHeading = 1062,
    kFilter = 1084,
    kSums = 1103,
    kFooter = 1104
  };

  CKostenDlg(ApplicationContext& ctx, ReceiptView view, QWidget* parent);
  ~CKostenDlg() override;

  bool HandleCommand(int commandId) override;

  // For tests and screenshots.
  CMultiListCtrl* List() const { return m_list; }
  CNewListCtrl5* SumLine() const { return m_sums; }
  // The sums as one line of text, shown instead of the sum row while the list's columns are
  // wider than the list (the amounts would stand outside the view).
  CHtmlTextCtrl* SumText() const { return m_sumText; }
  const ReceiptListModel& Rows() const { return m_model; }
  // Rebuilds rows, heading and sums and selects the receipt (0: none).
  void Reload(std::uint32_t selectReceipt);
  // The receipt dialog used by the commands (tests replace it).
  ReceiptEditor editor;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildColumns();
  void UpdateSums();
  void ChooseSumLine();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ChoosePeriod(int arrow);
  void ChooseFilterGroup();
  void ShowEditMenu();
  // The receipts of the list into the print documents, then the print view.
  void PrintReceipts();
  std::vector<std::uint32_t> SelectedReceipts() const;
  std::uint32_t FirstSelected() const;
  ReceiptCommands Commands();
  std::uint32_t FuelGroup() const;

  ApplicationContext& m_ctx;
  ReceiptView m_view;
  ReceiptListModel m_model;
  CHtmlTextCtrl* m_heading = nullptr;
  CHtmlTextCtrl* m_filter = nullptr;
  CMultiListCtrl* m_list = nullptr;
  CNewListCtrl5* m_sums = nullptr;
  CHtmlTextCtrl* m_sumText = nullptr;
  CHtmlTextCtrl* m_footer = nullptr;
  bool m_widthsRestored = false;  // widths from the settings or set by the user: kept
  bool m_buildingColumns = false;
};

}  // namespace odolux::ui

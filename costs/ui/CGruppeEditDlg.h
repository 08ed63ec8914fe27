#pragma once
// "Kostengruppe": name, symbol, standard note, VAT rate and the deductible and fixed-cost flags
// of one cost group. OK is offered only while the group has a name.
#include <functional>

#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace odolux {
class CGruppen;
}

namespace odolux::ui {

class CHtmlTextCtrl;

class CGruppeEditDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 164;
  enum ControlId : int {
    kHeader = 1001,
    kSymbol = 1037,
    kName = 1078,
    kChooseSymbol = 1070,
    kRemoveSymbol = 1013,
    kNote = 1047,
    kRate = 1088,
    kDeductible = 1111,
    kFixedCosts = 1112,
  };

  CGruppeEditDlg(const CGruppen& group, const TextSource& texts, char decimal,
                 QWidget* parent = nullptr);

  // Runs the dialog; on OK copies name, symbol, note, VAT rate and both flags back.
  static bool Edit(QWidget* parent, CGruppen& group, const TextSource& texts, char decimal);
  void CopyTo(CGruppen& group) const;
  void SetSymbol(int symbol);
  int Symbol() const { return m_symbol; }

  // The symbol chooser (tests replace it): the chosen symbol, or -1 when cancelled.
  std::function<int(int current)> chooseSymbol;

 private:
  char m_decimal;
  int m_symbol = -1;
  QLabel* m_image = nullptr;
  QLineEdit* m_name = nullptr;
  CHtmlTextCtrl* m_remove = nullptr;
  QLineEdit* m_note = nullptr;
  QLineEdit* m_rate = nullptr;
  QCheckBox* m_deductible = nullptr;
  QCheckBox* m_fixedCosts = nullptr;
};

}  // namespace odolux::ui

#pragma once
// The place dialog (template 199, "Ort eingeben"): city and street with the places the standard
// trips know, and for a destination its symbol.
#include "ledger/Place.h"
#include "ledger/ui/PlaceCombos.h"
#include "toolkit/ui/CNewDialog.h"

class QToolButton;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class COrtDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 199;
  enum ControlId : int { kSymbol = 1037, kStreet = 1044, kCity = 1058 };

  // `symbol` < -1: the place has no symbol (a start place); the control is hidden.
  COrtDlg(ApplicationContext& ctx, const Place& place, int symbol, QWidget* parent = nullptr);

  Place ChosenPlace() const;
  int Symbol() const { return m_symbol; }
  // The symbol chooser's choice, as a click on the symbol would make it.
  void SetSymbol(int symbol);

  // Runs the dialog; true on OK with place and (when it has one) symbol.
  static bool Ask(QWidget* parent, ApplicationContext& ctx, Place& place, int* symbol);

 private:
  PlaceCombos m_place;
  QToolButton* m_symbolButton;
  int m_symbol;
};

}  // namespace odolux::ui

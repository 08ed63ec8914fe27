#pragma once
// "Symbol wählen": the symbol chooser for destinations and cost groups.
#include "toolkit/ui/CNewDialog.h"

class QListWidget;

namespace odolux::ui {

class CSymbolDlg : public CNewDialog {
  Q_OBJECT
 public:
  explicit CSymbolDlg(QWidget* parent = nullptr, int current = -1);
  // The chosen symbol index, -1 for none.
  int Chosen() const { return chosen_; }
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
  int chosen_;
};

}  // namespace odolux::ui

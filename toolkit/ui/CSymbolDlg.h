#pragma once
// "Symbol wählen": the symbol chooser for drivers, destinations and cost groups.
#include "toolkit/ui/CNewDialog.h"

class QListWidget;

namespace odolux::ui {

class CSymbolDlg : public CNewDialog {
  Q_OBJECT
 public:
  explicit CSymbolDlg(QWidget* parent = nullptr, int current = -1);
  // After OK: the chosen symbol index (always one of the list's); before: the current one.
  int Chosen() const { return chosen_; }
  QListWidget* List() const { return list_; }

  // OK takes the selected symbol; without a selection it shows the hint (text 29077) and the
  // chooser stays open, so that a caller never reads "no symbol" from an OK.
  void accept() override;

 protected:
  void PaintBackground(QPainter& p, const QRect& rect) override;

 private:
  QWidget* panel_;
  QListWidget* list_;
  int chosen_;
};

}  // namespace odolux::ui

#pragma once
// The edit dialog of one driver (template 156): name and symbol.
#include <functional>
#include <string>

#include "data/DriverList.h"
#include "toolkit/ui/CNewDialog.h"

class QLineEdit;
class QPushButton;

namespace odolux {
class CFahrer;
}

namespace odolux::ui {

class CFahrerEditDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 156;
  enum ControlId : int { kName = 1078, kSymbol = 1037, kChooseSymbol = 1070, kRemoveSymbol = 1013 };

  CFahrerEditDlg(const std::string& name, int symbol, const TextSource* texts,
                 QWidget* parent = nullptr);

  std::string Name() const;
  int Symbol() const { return symbol_; }
  void SetSymbol(int symbol);

  // The symbol chooser behind "Symbol wählen..." and the image (the chooser dialog unless
  // replaced); returns the chosen symbol or -1 when cancelled.
  std::function<int(int current)> chooseSymbol;

  // Runs the dialog on the driver; on OK name and symbol are taken over.
  static bool Edit(QWidget* parent, CFahrer& driver, const TextSource* texts = nullptr);

 private:
  void OnChooseSymbol();

  QLineEdit* name_ = nullptr;
  QPushButton* image_ = nullptr;
  int symbol_ = -1;
};

// The driver questions of the drivers dialog answered with the edit dialog.
class DriverEditDialogs : public DriverDialogs {
 public:
  DriverEditDialogs(QWidget* parent, const TextSource* texts) : parent_(parent), texts_(texts) {}
  bool EditDriver(CFahrer& driver) override {
    return CFahrerEditDlg::Edit(parent_, driver, texts_);
  }

 private:
  QWidget* parent_;
  const TextSource* texts_;
};

}  // namespace odolux::ui

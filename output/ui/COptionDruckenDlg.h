#pragma once
// The print options dialog (template 200, "Drucken"): page margins, compact printing of the
// logbook and the colour of the rules.
#include "output/OutputMessages.h"
#include "output/PrintOptions.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace odolux {
class TextSource;
}

namespace odolux::ui {

class COptionDruckenDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 200;
  enum ControlId : int {
    kLeft = 1125,
    kRight = 1126,
    kTop = 1127,
    kBottom = 1128,
    kCompact = 1130,
    kRuleColour = 1132,
  };

  COptionDruckenDlg(const PrintOptions& options, const TextSource& texts,
                    QWidget* parent = nullptr);

  // The values of the controls; a margin is the leading integer of its field.
  PrintOptions Chosen() const;

 private:
  QLineEdit* m_margins[4];
  QCheckBox* m_compact;
  QComboBox* m_colour;
};

}  // namespace odolux::ui

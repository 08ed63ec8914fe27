#pragma once
// The look of the program's own dialogs: the outer background of the palette with a white
// content panel, and the toolkit's buttons below it.
#include <QString>

class QDialog;
class QFrame;
class QHBoxLayout;
class QPushButton;

namespace odolux::ui {

struct DialogFrame {
  QFrame* panel;           // the white content panel; give it a layout
  QHBoxLayout* buttonRow;  // right-aligned buttons below the panel
};

DialogFrame MakeDialogFrame(QDialog* dialog);
// A toolkit button added to the button row; the default button is drawn accented.
QPushButton* AddDialogButton(DialogFrame& frame, const QString& caption, bool isDefault = false);

}  // namespace odolux::ui

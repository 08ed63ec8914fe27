/*
 * Gives a dialog its standard look. MakeDialogFrame fills the dialog with the palette's outer
 * background, adds a rounded content panel and an empty right-aligned button row below it, and
 * returns both. AddDialogButton appends toolkit buttons to that row. Callers therefore lay out
 * their content inside the panel and add buttons in the left-to-right order they should appear.
 */
#include "app/ui/DialogFrame.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

DialogFrame MakeDialogFrame(QDialog* dialog) {
  const auto& appearance = toolkit::UiAppearance::Current();
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window,
                   ToQColor(appearance.Palette(toolkit::kPaletteOuterBackground)));
  dialog->setPalette(palette);
  // Without autoFillBackground, the Window colour set above would not be painted.
  dialog->setAutoFillBackground(true);

  auto* outer = new QVBoxLayout(dialog);
  outer->setContentsMargins(14, 14, 14, 12);
  outer->setSpacing(10);
  auto* panel = new QFrame(dialog);
  panel->setObjectName(QStringLiteral("panel"));
  // The fields get the frame and inner padding of the toolkit dialogs' fields, so that their
  // text keeps off the frame.
  panel->setStyleSheet(
      QStringLiteral("QFrame#panel { background: %1; border-radius: 6px; }"
                     "QLineEdit { border: 1px solid #c8cdd4; border-radius: 2px;"
                     " padding: 2px 4px; background: white; }"
                     "QLineEdit:focus { border-color: #56a2e0; }"
                     "QLineEdit:disabled { background: #f3f4f6; }")
          .arg(ToQColor(appearance.Palette(toolkit::kPaletteContentBackground)).name()));
  // Stretch 1 gives the panel all extra height, while the button row keeps its natural height.
  outer->addWidget(panel, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  outer->addLayout(buttons);
  return {panel, buttons};
}

QPushButton* AddDialogButton(DialogFrame& frame, const QString& caption, bool isDefault) {
  // The button's parent is the dialog itself, reached as the panel's parent widget.
  auto* button = new CNewButtonCtrl2(caption, frame.panel->parentWidget());
  button->setDefault(isDefault);
  frame.buttonRow->addWidget(button);
  return button;
}

}  // namespace odolux::ui

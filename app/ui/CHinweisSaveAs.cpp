/*
 * Builds the hint shown before "Speichern unter": a framed panel with an HTML heading and
 * explanation, a "do not show again" check box, and Weiter/Abbrechen buttons wired to accept and
 * reject. The dialog stores nothing itself; the caller runs it and reads DontShowAgain afterwards.
 */
#include "app/ui/CHinweisSaveAs.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/DialogFrame.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {

CHinweisSaveAs::CHinweisSaveAs(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Speichern unter"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* layout = new QVBoxLayout(frame.panel);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* text = new CHtmlTextCtrl(this);
  text->SetText(
      "<h1><blue>" + Tr("Fahrtenbuch unter anderem Namen speichern") + "</blue></h1><br><br>" +
      Tr("Das Fahrtenbuch speichert jede Eingabe sofort. Mit 'Speichern unter' arbeiten Sie ab "
         "jetzt "
         "in der neuen Datei weiter; die bisherige Datei bleibt unverändert liegen.<br><br>"
         "Um eine Sicherung anzulegen, wählen Sie besser 'Kopie speichern unter'."));
  text->setMinimumWidth(460);
  layout->addWidget(text);
  m_dontShow = new QCheckBox(Tr("Diesen Hinweis nicht mehr anzeigen"), this);
  layout->addWidget(m_dontShow);
  QPushButton* next = AddDialogButton(frame, Tr("Weiter"), true);
  QPushButton* cancel = AddDialogButton(frame, Tr("Abbrechen"));
  connect(next, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reports the check box as it stands, whichever button closed the dialog; the caller decides
// whether to store it.
bool CHinweisSaveAs::DontShowAgain() const {
  return m_dontShow->isChecked();
}

}  // namespace odolux::ui

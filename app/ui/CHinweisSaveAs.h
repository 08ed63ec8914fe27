#pragma once
// The hint before saving under another name: the logbook saves every entry at once, so a
// copy ("Kopie speichern unter") is the way to make a backup. Can be switched off.
#include <QDialog>

class QCheckBox;

namespace odolux::ui {

class CHinweisSaveAs : public QDialog {
  Q_OBJECT
 public:
  explicit CHinweisSaveAs(QWidget* parent = nullptr);
  bool DontShowAgain() const;

 private:
  QCheckBox* m_dontShow;
};

}  // namespace odolux::ui

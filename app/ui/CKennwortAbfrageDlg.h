#pragma once
// The password prompt of a protected logbook (template 137): the file name as heading and one
// masked field. Comparing the entry with the stored password is the caller's business.
#include <optional>
#include <string>

#include "toolkit/ui/CNewDialog.h"

class QLineEdit;

namespace odolux::ui {

class CKennwortAbfrageDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 137;
  static constexpr int kPassword = 1019;

  explicit CKennwortAbfrageDlg(const std::string& fileName, QWidget* parent = nullptr);
  std::string Entered() const;

  // Runs the prompt: the entered text, or nothing on cancel.
  static std::optional<std::string> Ask(QWidget* parent, const std::string& fileName);

 private:
  QLineEdit* password_ = nullptr;
};

}  // namespace odolux::ui

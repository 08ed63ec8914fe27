#pragma once
// The password prompt of a protected logbook (template 137): the file name as heading and one
// masked field. Comparing the entry with the stored password is the caller's business; with a
// check the prompt asks it on OK and stays open after a refused entry, the entry selected.
#include <optional>
#include <string>

#include "data/Password.h"
#include "toolkit/ui/CNewDialog.h"

class QLineEdit;

namespace odolux::ui {

class CKennwortAbfrageDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 137;
  static constexpr int kPassword = 1019;

  explicit CKennwortAbfrageDlg(const std::string& fileName, QWidget* parent = nullptr,
                               PasswordCheck accepts = {});
  std::string Entered() const;

  // OK: closes when the check (if any) takes the entry; otherwise the prompt stays open with
  // the entry selected.
  void accept() override;

  // Runs the prompt: the entered text, or nothing on cancel.
  static std::optional<std::string> Ask(QWidget* parent, const std::string& fileName);
  // Runs the prompt until `accepts` takes an entry: that entry, or nothing on cancel.
  static std::optional<std::string> AskUntilAccepted(QWidget* parent, const std::string& fileName,
                                                     const PasswordCheck& accepts);

 private:
  QLineEdit* password_ = nullptr;
  PasswordCheck accepts_;
};

}  // namespace odolux::ui

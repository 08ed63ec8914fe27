#pragma once
// "Kennwort festlegen" (template 207): the new password entered twice, compared ignoring letter
// case; both fields empty remove the password. The stored password is a hash and cannot be
// shown: while one is set both fields hold a placeholder, and leaving them untouched keeps it.
#include <string>

#include "toolkit/ui/CNewDialog.h"

class QLineEdit;

namespace odolux {
class TextSource;
class MessageService;
}  // namespace odolux

namespace odolux::ui {

struct PasswordChange {
  enum Kind { kUnchanged, kRemove, kSet };
  Kind kind = kUnchanged;
  std::string password;  // the new password for kSet
};

class CKennwortFestlegenDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 207;
  static constexpr int kPassword = 1019;
  static constexpr int kRepeat = 1020;

  // `hasPassword`: the logbook has a password now (its fields show the placeholder).
  CKennwortFestlegenDlg(bool hasPassword, MessageService& messages, const TextSource& texts,
                        QWidget* parent = nullptr);

  // Valid after OK.
  const PasswordChange& Change() const { return change_; }

  // OK: the passwords-differ message and stay when the entries differ.
  void accept() override;

 private:
  MessageService& messages_;
  const TextSource& texts_;
  QLineEdit *password_ = nullptr, *repeat_ = nullptr;
  bool edited_ = false;
  PasswordChange change_;
};

}  // namespace odolux::ui

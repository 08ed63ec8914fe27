#pragma once
// The logbook password. Files keep it in option 1 as a salted, slow hash of the lower-cased
// password (hex text), never as the password itself. A file that still holds a plain password
// (an older file) is compared as text, ignoring letter case.
#include <functional>
#include <optional>
#include <string>

namespace odolux {

struct MessageContext;
struct RecordFiles;

// Decides on an entered password while the prompt is still open: true takes it; false refuses
// it (and has told the user why).
using PasswordCheck = std::function<bool(const std::string& entered)>;

// The password prompt, as the user interface implements it and tests script it.
class PasswordDialog {
 public:
  virtual ~PasswordDialog() = default;
  // The password prompt for the file name; the entered text, or nothing on cancel.
  virtual std::optional<std::string> AskPassword(const std::string& fileName) = 0;
  // The prompt that checks every entry itself: a refused entry keeps it open with the entry
  // selected, so that the user types over it. The accepted entry, or nothing on cancel. A
  // prompt that cannot stay open is simply asked again after each refused entry.
  virtual std::optional<std::string> AskPasswordChecked(const std::string& fileName,
                                                        const PasswordCheck& accepts) {
    for (;;) {
      std::optional<std::string> entered = AskPassword(fileName);
      if (!entered || accepts(*entered)) return entered;
    }
  }
};

// The hash stored for a password; "" for an empty password (no password) and also when the
// hash cannot be computed — callers storing a non-empty password must refuse an empty result.
std::string HashPassword(const std::string& password);
// True when `entered` is the password that `stored` (option 1's value) stands for.
bool PasswordMatches(const std::string& stored, const std::string& entered);
// The stored password value of a logbook file that is not (yet) open, read through the peek
// file: the last option 1 record; "" when none or the file is missing. *readable (when given)
// is false when part of the file stayed locked or could not be read, so the password is unknown.
std::string ReadPasswordOfFile(RecordFiles& files, const std::string& path,
                               bool* readable = nullptr);
// For a file with a password: asks for it with the file's name until it is right (the
// wrong-password message after each wrong entry) or the user cancels. True when the file has no
// password or the right one was entered. A file whose password cannot be read (part of it locked
// elsewhere) is refused with a message, never taken as one without a password.
bool AskFilePassword(RecordFiles& files, const std::string& path,
                     const std::function<std::optional<std::string>(const std::string&)>& ask,
                     const MessageContext& messages);
// The same prompt for a password already read (option 1's value, or the plain password of an
// older logbook); `fileName` is shown in the prompt.
bool AskStoredPassword(const std::string& stored, const std::string& fileName,
                       const std::function<std::optional<std::string>(const std::string&)>& ask,
                       const MessageContext& messages);
// The same two through a prompt that stays open after a wrong entry (the wrong-password message
// is shown over it).
bool AskFilePassword(RecordFiles& files, const std::string& path, PasswordDialog& prompt,
                     const MessageContext& messages);
bool AskStoredPassword(const std::string& stored, const std::string& fileName,
                       PasswordDialog& prompt, const MessageContext& messages);

}  // namespace odolux

/*
 * Hashes, checks and reads logbook passwords and runs the password prompt. HashPassword and
 * PasswordMatches wrap libsodium's password hashing and keep its result as lowercase hex;
 * ReadPasswordOfFile scans a closed file's option records through the peek file. The
 * AskFilePassword and AskStoredPassword pairs hand the stored value to a prompt whose check shows
 * the wrong-password message after each refused entry.
 */
#include "data/Password.h"

#include <sodium.h>

#include <cstring>

#include "common/Messages.h"
#include "common/PathText.h"
#include "common/TextCase.h"
#include "data/COptionItem.h"
#include "data/DataMessages.h"
#include "data/RecordFileMessages.h"
#include "data/RecordTypes.h"

namespace odolux {
namespace {

// sodium_init runs once, on first use; if it fails, hashing and checking against hashes fail from
// then on.
bool Ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Two lowercase digits per byte up to the terminating zero, high half first.
std::string Hex(const char* text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Accepts only lowercase digits and an even length, the form Hex writes; "7f" gives the byte 127.
bool Unhex(const std::string& hex, std::string* out) {
  if (hex.size() % 2) return false;
  out->clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto digit = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Hashes start with "$argon2id$" in hex.
bool IsHash(const std::string& stored) {
  // A stored value counts as a hash when it starts with this fixed hex prefix; anything else is
  // treated as a plain password.
  return stored.rfind("246172676f6e32", 0) == 0;
}

}  // namespace

std::string HashPassword(const std::string& password) {
  if (password.empty() || !Ready()) return "";
  // The password is lower-cased before hashing, so a hash matches regardless of letter case, as
  // the plain comparison does.
  std::string folded = FoldCase(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, folded.data(), folded.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return "";
  }
  // crypto_pwhash_str writes zero-terminated text, which Hex turns into the stored form.
  return Hex(out);
}

bool PasswordMatches(const std::string& stored, const std::string& entered) {
  // An empty stored value is not a hash, so it is compared as text and matches only an empty
  // entry.
  if (!IsHash(stored)) return EqualsIgnoreCase(stored, entered);
  std::string hash;
  if (!Ready() || !Unhex(stored, &hash)) return false;
  std::string folded = FoldCase(entered);
  return crypto_pwhash_str_verify(hash.c_str(), folded.data(), folded.size()) == 0;
}

std::string ReadPasswordOfFile(RecordFiles& files, const std::string& path, bool* readable) {
  // Set first, so a missing file or an empty path reports readable with no password.
  if (readable) *readable = true;
  CVarBase& peek = files.OptionPeekFile;
  if (path.empty() || !peek.FileSystem().Exists(path)) return "";
  peek.SetFileName(path);
  std::string password;
  ScanReport report;
  // Records come in file order, so a later option 1 record replaces an earlier one.
  peek.ForEachRecord(
      [&](const RecordRun& run) {
        if (run.type != RecordType::kOption) return;
        COptionItemExtern item(files);
        run.LoadInto(item);
        if (item.key == COptionItem::kPasswordKey) password = item.value;
      },
      &report, CVarBase::ScanIndex::kSkip);
  // The peek file is released before returning.
  peek.ResetFile();
  // A region locked elsewhere or unreadable may hold the password: then it is not known.
  if (readable) *readable = report.lockedBlocks == 0 && report.unreadableBlocks == 0;
  return password;
}

namespace {

// A prompt that is only a function: asked again after each refused entry.
class FunctionPasswordDialog : public PasswordDialog {
 public:
  explicit FunctionPasswordDialog(
      const std::function<std::optional<std::string>(const std::string&)>& ask)
      : m_ask(ask) {}
  std::optional<std::string> AskPassword(const std::string& fileName) override {
    return m_ask(fileName);
  }

 private:
  // Holds the caller's function by reference; the dialog lives only for the call that creates it.
  const std::function<std::optional<std::string>(const std::string&)>& m_ask;
};

}  // namespace

bool AskFilePassword(RecordFiles& files, const std::string& path,
                     const std::function<std::optional<std::string>(const std::string&)>& ask,
                     const MessageContext& messages) {
  FunctionPasswordDialog prompt(ask);
  return AskFilePassword(files, path, prompt, messages);
}

bool AskStoredPassword(const std::string& stored, const std::string& fileName,
                       const std::function<std::optional<std::string>(const std::string&)>& ask,
                       const MessageContext& messages) {
  FunctionPasswordDialog prompt(ask);
  return AskStoredPassword(stored, fileName, prompt, messages);
}

bool AskFilePassword(RecordFiles& files, const std::string& path, PasswordDialog& prompt,
                     const MessageContext& messages) {
  bool readable = true;
  const std::string stored = ReadPasswordOfFile(files, path, &readable);
  if (!readable) {
    messages.Show(msg::kPasswordUnreadable, MessageStyle::kWarning, {path});
    return false;
  }
  return AskStoredPassword(stored, FileNamePart(path), prompt, messages);
}

bool AskStoredPassword(const std::string& stored, const std::string& fileName,
                       PasswordDialog& prompt, const MessageContext& messages) {
  // No password: accepted without a prompt.
  if (stored.empty()) return true;
  const PasswordCheck accepts = [&stored, &messages](const std::string& entered) {
    if (PasswordMatches(stored, entered)) return true;
    messages.Show(msg::kWrongPassword, MessageStyle::kWarning);
    return false;
  };
  // The prompt returns nothing only on cancel, so a value means an accepted entry.
  return prompt.AskPasswordChecked(fileName, accepts).has_value();
}

}  // namespace odolux

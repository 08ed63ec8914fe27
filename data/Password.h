#pragma once
// The logbook password. Files keep it in option 1 as a salted, slow hash of the lower-cased
// password (hex text), never as the password itself. A file that still holds a plain password
// (an older file) is compared as text, ignoring letter case.
#include <string>

namespace odolux {

struct RecordFiles;

// The hash stored for a password; "" for an empty password (no password) and also when the
// hash cannot be computed — callers storing a non-empty password must refuse an empty result.
std::string HashPassword(const std::string& password);
// True when `entered` is the password that `stored` (option 1's value) stands for.
bool PasswordMatches(const std::string& stored, const std::string& entered);
// The stored password value of a logbook file that is not (yet) open, read through the peek
// file: the last option 1 record; "" when none or the file is missing.
std::string ReadPasswordOfFile(RecordFiles& files, const std::string& path);

}  // namespace odolux

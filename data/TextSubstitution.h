#pragma once
// The two reversible text encodings of the logbook file.
#include <string>

namespace odolux {

// Replaces every ASCII digit and letter through one fixed permutation of the 62 characters;
// every other byte passes unchanged.
struct TextSubstitution {
  static std::string Apply(const std::string& text);
  static std::string Reverse(std::string text);
};

// Position-dependent shift of letters and digits over a fixed 36-character alphabet, used for
// the logbook password option. Apply lower-cases first (ASCII letters only).
struct PasswordShift {
  static std::string Apply(const std::string& text);
  static std::string Reverse(const std::string& text);
};

}  // namespace odolux

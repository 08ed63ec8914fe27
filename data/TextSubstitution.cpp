#include "data/TextSubstitution.h"

#include <array>

namespace odolux {
namespace {

// Canonical order: digits 0-9, then A-Z, then a-z.
constexpr char kCanonical[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Our own fixed permutation of the canonical characters. Never change it: files depend on it.
constexpr char kSubstitution[] = "q7LmZ2xKfA9dRtW0bYhE4nCjUs8PgV1oTiXk3MzHaQ6wNeB5lcFyJrSuOvDpIG";

// Password alphabet: a permutation of a-z and 0-9.
constexpr char kPasswordAlphabet[] = "k3t9wq0mzr7ha2uxbn5fgj1cye8pdsl4vo6i";

int CanonicalIndex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  if (c >= 'a' && c <= 'z') return 36 + (c - 'a');
  return -1;
}

struct Tables {
  std::array<char, 62> forward{};
  std::array<char, 62> backward{};
  std::array<int, 256> passwordPos{};
  Tables() {
    for (int i = 0; i < 62; ++i) forward[static_cast<std::size_t>(i)] = kSubstitution[i];
    for (int i = 0; i < 62; ++i) {
      int to = CanonicalIndex(static_cast<unsigned char>(forward[static_cast<std::size_t>(i)]));
      backward[static_cast<std::size_t>(to)] = kCanonical[i];
    }
    passwordPos.fill(-1);
    for (int i = 0; i < 36; ++i) passwordPos[static_cast<unsigned char>(kPasswordAlphabet[i])] = i;
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

std::string Map(const std::string& text, const std::array<char, 62>& table) {
  std::string out = text;
  for (char& c : out) {
    int i = CanonicalIndex(static_cast<unsigned char>(c));
    if (i >= 0) c = table[static_cast<std::size_t>(i)];
  }
  return out;
}

}  // namespace

std::string TextSubstitution::Apply(const std::string& text) {
  return Map(text, T().forward);
}
std::string TextSubstitution::Reverse(const std::string& text) {
  return Map(text, T().backward);
}

std::string PasswordShift::Apply(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    int k = -1;
    if (c >= 'a' && c <= 'z')
      k = c - 'a';
    else if (c >= '0' && c <= '9')
      k = 26 + (c - '0');
    out[i] =
        k < 0 ? static_cast<char>(c) : kPasswordAlphabet[(static_cast<std::size_t>(k) + i) % 36];
  }
  return out;
}

std::string PasswordShift::Reverse(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    int p = T().passwordPos[static_cast<unsigned char>(out[i])];
    if (p < 0) continue;
    int k = static_cast<int>((static_cast<std::size_t>(p) + 36 - i % 36) % 36);
    out[i] = static_cast<char>(k < 26 ? 'a' + k : '0' + (k - 26));
  }
  return out;
}

}  // namespace odolux

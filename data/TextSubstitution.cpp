#include "data/TextSubstitution.h"

#include <array>
#include <utility>

namespace odolux {
namespace {

// Canonical order: digits 0-9, then A-Z, then a-z.
constexpr char kCanonical[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Our own fixed permutation of the canonical characters. Never change it: files depend on it.
constexpr char kSubstitution[] = "q7LmZ2xKfA9dRtW0bYhE4nCjUs8PgV1oTiXk3MzHaQ6wNeB5lcFyJrSuOvDpIG";

// Password alphabet: a permutation of a-z and 0-9.
constexpr char kPasswordAlphabet[] = "k3t9wq0mzr7ha2uxbn5fgj1cye8pdsl4vo6i";

// Byte to byte: every file text passes through one of these, so a lookup per byte is all.
using ByteTable = std::array<char, 256>;

struct Tables {
  ByteTable forward{};
  ByteTable backward{};
  std::array<int, 256> passwordPos{};
  Tables() {
    for (int b = 0; b < 256; ++b) {
      forward[static_cast<std::size_t>(b)] = static_cast<char>(b);
      backward[static_cast<std::size_t>(b)] = static_cast<char>(b);
    }
    for (int i = 0; i < 62; ++i) {
      auto from = static_cast<unsigned char>(kCanonical[i]);
      auto to = static_cast<unsigned char>(kSubstitution[i]);
      forward[from] = static_cast<char>(to);
      backward[to] = static_cast<char>(from);
    }
    passwordPos.fill(-1);
    for (int i = 0; i < 36; ++i) passwordPos[static_cast<unsigned char>(kPasswordAlphabet[i])] = i;
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

std::string Map(std::string text, const ByteTable& table) {
  for (char& c : text) c = table[static_cast<unsigned char>(c)];
  return text;
}

}  // namespace

std::string TextSubstitution::Apply(const std::string& text) {
  return Map(text, T().forward);
}
std::string TextSubstitution::Reverse(std::string text) {
  return Map(std::move(text), T().backward);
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

#include "common/TextCase.h"

#include <QString>

namespace odolux {

namespace {
bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}
}  // namespace

std::string FoldCase(std::string_view text) {
  if (IsAscii(text)) {
    // Fast path for the common case; also keeps the result byte-exact for ASCII.
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  const QString folded =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
  return folded.toStdString();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b) && a.size() != b.size()) return false;
  return FoldCase(a) == FoldCase(b);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  const std::string t = FoldCase(text);
  const std::string p = FoldCase(prefix);
  return t.compare(0, p.size(), p) == 0;
}

}  // namespace odolux

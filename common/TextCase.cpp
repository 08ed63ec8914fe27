#include "common/TextCase.h"

#include <algorithm>

#include <QChar>
#include <QString>

namespace odolux {

namespace {

std::string FoldThroughQString(std::string_view text) {
  const QString folded =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
  return folded.toStdString();
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // A run of ASCII is appended whole and lowered in place: places are mostly ASCII.
      std::size_t end = i + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
      const std::size_t at = out.size();
      out.append(text.substr(i, end - i));
      for (std::size_t k = at; k < out.size(); ++k) {
        if (out[k] >= 'A' && out[k] <= 'Z') out[k] = static_cast<char>(out[k] - 'A' + 'a');
      }
      i = end;
      continue;
    }
    // Two-byte letters (umlauts, accents, Greek, Cyrillic) fold one by one without building a
    // QString: each folds on its own, whatever stands beside it. Anything
    // else takes the full Unicode path.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (c < 0xC2 || c > 0xDF || (next & 0xC0) != 0x80) return FoldThroughQString(text);
    AppendUtf8(out, QChar::toCaseFolded(static_cast<char32_t>(((c & 0x1F) << 6) | (next & 0x3F))));
    i += 2;
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Compared in place while both run in ASCII (the lists compare places many times over); from
  // the first other character on, the rests are folded. A prefix of ASCII folds to itself.
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 0x80 || cb >= 0x80) break;
    if (ca == cb) continue;
    if ((ca | 0x20) != (cb | 0x20) || (ca | 0x20) < 'a' || (ca | 0x20) > 'z') return false;
  }
  if (i == a.size() && i == b.size()) return true;
  if (a.substr(i) == b.substr(i)) return true;
  return FoldCase(a.substr(i)) == FoldCase(b.substr(i));
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  const std::string t = FoldCase(text);
  const std::string p = FoldCase(prefix);
  return t.compare(0, p.size(), p) == 0;
}

}  // namespace odolux

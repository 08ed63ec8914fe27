#include "common/OutputText.h"

#include <cstdint>

namespace odolux {
namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0 when the bytes
// there do not start one. `*consumed` then holds the length of the maximal ill-formed part
// (at least 1), which becomes one U+FFFD.
std::size_t DecodeAt(std::string_view text, std::size_t at, char32_t* codePoint,
                     std::size_t* consumed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  *consumed = 1;
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return 0;
    const unsigned char c = byte(at + i);
    const unsigned char from = i == 1 ? low : 0x80, to = i == 1 ? high : 0xBF;
    if (c < from || c > to) return 0;
    value = (value << 6) | (c & 0x3F);
    *consumed = i + 1;
  }
  *codePoint = value;
  return length;
}

bool XmlAllows(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

template <typename Filter>
std::string Clean(std::string_view text, Filter allowed) {
  std::string out;
  out.reserve(text.size());
  std::size_t run = 0;  // start of the run of bytes that are copied as they are
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t codePoint = 0;
    std::size_t consumed = 0;
    const std::size_t length = DecodeAt(text, at, &codePoint, &consumed);
    if (length != 0 && allowed(codePoint)) {
      at += length;
      continue;
    }
    out.append(text.substr(run, at - run));
    if (length == 0) {
      out.append(kReplacementCharacter);
      at += consumed;
    } else {
      out += ' ';
      at += length;
    }
    run = at;
  }
  if (run == 0) return std::string(text);
  out.append(text.substr(run));
  return out;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  return Clean(text, [](char32_t) { return true; });
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    std::size_t consumed = 0;
    const std::size_t length = DecodeAt(text, at, &codePoint, &consumed);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string XmlCharacters(std::string_view text) {
  return Clean(text, XmlAllows);
}

}  // namespace odolux

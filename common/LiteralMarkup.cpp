#include "common/LiteralMarkup.h"

namespace odolux {

std::string LiteralMarkup(std::string_view userText) {
  std::string out;
  out.reserve(userText.size());
  for (size_t i = 0; i < userText.size(); ++i) {
    out += userText[i];
    // A "<" already made literal is not marked twice, so applying this twice changes nothing.
    if (userText[i] == '<' && !IsLiteralAngle(userText, i)) out += kLiteralMark;
  }
  return out;
}

bool IsLiteralAngle(std::string_view text, size_t pos) {
  return pos < text.size() && text[pos] == '<' &&
         text.substr(pos + 1, kLiteralMark.size()) == kLiteralMark;
}

std::string WithoutLiteralMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (IsLiteralAngle(text, i)) i += kLiteralMark.size();
  }
  return out;
}

}  // namespace odolux

#pragma once
// Texts by string id, already passed through the current translation.
// The toolkit and the logic ask this interface; the languages module implements it.
#include <string>
#include <string_view>

namespace odolux {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The text with this id (UTF-8 markup), or "" when the id is unknown.
  virtual std::string Text(int id) const = 0;
  // A German text (a caption or control text of a dialog) in the current language; the text
  // itself when there is no translation.
  virtual std::string Translate(std::string_view german) const { return std::string(german); }
};

}  // namespace odolux

#pragma once
// Texts by string id, already passed through the current translation.
// The toolkit and the logic ask this interface; the languages module implements it.
#include <string>

namespace odolux {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The text with this id (UTF-8 markup), or "" when the id is unknown.
  virtual std::string Text(int id) const = 0;
};

}  // namespace odolux

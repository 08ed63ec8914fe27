#pragma once
#include <map>
#include <string>

#include "common/TextSource.h"

namespace odolux::test {

// A string table in memory.
class FakeTextSource : public TextSource {
 public:
  std::map<int, std::string> texts;
  std::string Text(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
};

}  // namespace odolux::test

#pragma once
// A string table in memory; ids it does not hold come from `fallback` (or are empty).
#include <map>
#include <string>

#include "common/TextSource.h"

namespace odolux::test {

class MapTextSource : public TextSource {
 public:
  MapTextSource() = default;
  MapTextSource(std::map<int, std::string> entries, const TextSource* fallback = nullptr)
      : texts(std::move(entries)), fallback_(fallback) {}

  std::string Text(int id) const override {
    auto it = texts.find(id);
    if (it != texts.end()) return it->second;
    return fallback_ ? fallback_->Text(id) : std::string();
  }

  std::map<int, std::string> texts;

 private:
  const TextSource* fallback_ = nullptr;
};

}  // namespace odolux::test

#pragma once
// Test doubles for what the record layer reports and looks up.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/TextSource.h"
#include "data/FileErrorReporter.h"

namespace odolux::test {

class RecordingReporter : public FileErrorReporter {
 public:
  void ReportFileError(const std::string& systemText, const std::string& fileName) override {
    reports.emplace_back(systemText, fileName);
  }
  void ReportFileMessage(int stringId, const std::string& fileName) override {
    messages.emplace_back(stringId, fileName);
  }
  std::vector<std::pair<std::string, std::string>> reports;
  std::vector<std::pair<int, std::string>> messages;
};

class MapTextSource : public TextSource {
 public:
  std::map<int, std::string> texts;
  std::string Text(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
};

}  // namespace odolux::test

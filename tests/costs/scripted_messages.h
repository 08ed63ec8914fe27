#pragma once
// A message service that records what was shown and answers from a script (OK when the
// script is used up), and the German string table as the text source.
#include <deque>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "common/StringTable.h"
#include "common/TextSource.h"

namespace odolux::test {

class GermanTexts : public TextSource {
 public:
  std::string Text(int id) const override { return StringTable::German().Text(id); }
};

// Texts are the string id itself, so a test can tell which message was shown.
class IdTexts : public TextSource {
 public:
  std::string Text(int id) const override { return std::to_string(id); }
};

class ScriptedMessages : public MessageService {
 public:
  int Show(const std::string& markup, unsigned style, int = 0) override {
    shown.push_back(std::stoi(markup));
    styles.push_back(style);
    if (answers.empty()) return IDOK;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  int ShowId(int id, unsigned style, int seconds = 0) override {
    return Show(std::to_string(id), style, seconds);
  }

  std::deque<int> answers;
  std::vector<int> shown;
  std::vector<unsigned> styles;
};

// Messages with ids as texts, for asserting which message was shown.
struct MessageFixture {
  ScriptedMessages service;
  IdTexts texts;
  MessageContext context{service, texts};
};

}  // namespace odolux::test

#pragma once
// Word wrapping (the print document, the PDF writer, the prose lines of reports): a word moves to
// the next line when the line, the gap between words and the word would be wider than `width`; a
// line feed ends a line; a word wider than the line stands alone on its own line.
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

template <typename Measure>
std::vector<std::string> WrapWords(std::string_view text, int width, int gap,
                                   const Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  auto placeWord = [&] {
    if (measure(line) + gap + measure(word) > width) {
      if (!line.empty()) lines.push_back(line);
      line = word;
    } else {
      if (!line.empty()) line.push_back(' ');
      line += word;
    }
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ') {
      placeWord();
    } else if (ch == '\n') {
      placeWord();
      lines.push_back(line);
      line.clear();
    } else {
      word.push_back(ch);
    }
  }
  placeWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace odolux

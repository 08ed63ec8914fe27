#pragma once
// Word wrapping (the print document, the PDF writer, the prose lines of reports): a word moves to
// the next line when the line, the gap between words and the word would be wider than `width`; a
// line feed ends a line; a word that is wider than a line of its own (a long number, an address
// without blanks) is broken at the line's edge between two characters, so that nothing of it is
// cut off.
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

namespace wordwrap {
// The byte length of the UTF-8 character that starts at `i`.
inline std::size_t CharLength(std::string_view text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}
}  // namespace wordwrap

template <typename Measure>
std::vector<std::string> WrapWords(std::string_view text, int width, int gap,
                                   const Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  // Splits off the longest run of whole characters (at least one) that fits a line of its own,
  // while the word does not fit as a whole.
  auto breakWord = [&] {
    while (gap + measure(word) > width) {
      std::size_t cut = wordwrap::CharLength(word, 0);
      while (cut < word.size()) {
        const std::size_t next = cut + wordwrap::CharLength(word, cut);
        if (gap + measure(std::string_view(word).substr(0, next)) > width) break;
        cut = next;
      }
      if (cut >= word.size()) break;
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
  };
  auto placeWord = [&] {
    if (measure(line) + gap + measure(word) > width) {
      if (!line.empty()) lines.push_back(line);
      breakWord();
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

// Text on its way out: valid UTF-8 always, and only characters XML 1.0 can hold in XML.
#include <gtest/gtest.h>

#include <string>

#include "common/OutputText.h"

namespace odolux {
namespace {

// kFffd holds kReplacementCharacter as a std::string so expected outputs can be built by
// concatenation. Each stray continuation byte and each byte of an overlong, surrogate or
// out-of-range sequence gives one copy. A lead byte cut short by the end or by ASCII gives a
// single copy for the whole fragment.
const std::string kFffd(kReplacementCharacter);

// utf8 and xml differ only where a character is valid UTF-8 but XML 1.0 cannot hold it, such as
// the vertical tab, NUL, U+001F or U+FFFE. XmlCharacters turns each of these into a single space.
struct TextCase {
  const char* name;
  std::string input;
  std::string utf8;  // ValidUtf8
  std::string xml;   // XmlCharacters
};

TEST(OutputText, ReplacesWhatIsNotUtf8AndWhatXmlCannotHold) {
  const TextCase cases[] = {
      {"plain text", "Köln – 12 € 𝄞", "Köln – 12 € 𝄞", "Köln – 12 € 𝄞"},
      {"empty", "", "", ""},
      {"vertical tab in a plate", "K-LG\v2511", "K-LG\v2511", "K-LG 2511"},
      {"other controls",
       std::string("a\x01"
                   "b\x1F"
                   "c\0d",
                   7),
       std::string("a\x01"
                   "b\x1F"
                   "c\0d",
                   7),
       "a b c d"},
      {"tab and line breaks stay", "a\tb\r\nc", "a\tb\r\nc", "a\tb\r\nc"},
      {"DEL and C1 controls are allowed in XML 1.0",
       "a\x7F"
       "b\xC2\x85",
       "a\x7F"
       "b\xC2\x85",
       "a\x7F"
       "b\xC2\x85"},
      {"noncharacters U+FFFE and U+FFFF",
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF",
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF",
       "a b "},
      {"Latin-1 bytes", "K\xF6ln", "K" + kFffd + "ln", "K" + kFffd + "ln"},
      {"stray continuation bytes", "a\x80\x80z", "a" + kFffd + kFffd + "z",
       "a" + kFffd + kFffd + "z"},
      {"truncated at the end", "ab\xE2\x82", "ab" + kFffd, "ab" + kFffd},
      {"truncated before ASCII", "\xE2\x82x", kFffd + "x", kFffd + "x"},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd, kFffd + kFffd},
      {"overlong three bytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd, kFffd + kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd, kFffd + kFffd + kFffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd,
       kFffd + kFffd + kFffd + kFffd},
      {"invalid lead bytes", "\xF5\xFF", kFffd + kFffd, kFffd + kFffd},
  };
  // The last two checks tie the three functions together. ValidUtf8 output always passes
  // IsValidUtf8, and IsValidUtf8 accepts an input exactly when ValidUtf8 leaves it unchanged. So
  // "other controls" passes it and "Latin-1 bytes" does not.
  for (const TextCase& c : cases) {
    EXPECT_EQ(ValidUtf8(c.input), c.utf8) << c.name;
    EXPECT_EQ(XmlCharacters(c.input), c.xml) << c.name;
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.input))) << c.name;
    EXPECT_EQ(IsValidUtf8(c.input), c.input == c.utf8) << c.name;
  }
}

}  // namespace
}  // namespace odolux

#include <gtest/gtest.h>

#include <QString>

#include "common/TextCase.h"

namespace odolux {
namespace {

std::string FoldedByQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .toCaseFolded()
      .toStdString();
}

// Every one- and two-byte character folds exactly as the full Unicode folding does, alone
// and between other characters.
TEST(TextCase, FoldsEveryTwoByteCharacterAsUnicodeFoldingDoes) {
  for (char32_t cp = 1; cp < 0x800; ++cp) {
    const std::string one = QString::fromUcs4(&cp, 1).toStdString();
    ASSERT_EQ(FoldCase(one), FoldedByQt(one)) << std::hex << static_cast<unsigned>(cp);
    const std::string framed = "Ab" + one + "Z";
    ASSERT_EQ(FoldCase(framed), FoldedByQt(framed)) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(TextCase, FoldsPlacesAndOtherTexts) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Königsallee 60", "königsallee 60"},
      {"DÜSSELDORF", "düsseldorf"},
      {"ÄÖÜ äöü", "äöü äöü"},
      {"ΑΘΉΝΑ", "αθήνα"},
      {"МОСКВА", "москва"},
      {"Ⱥ", "ⱥ"},    // a two-byte letter whose folded form takes three bytes
      {"Ⓐ€", "ⓐ€"},  // three-byte characters take the full path
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
  // Bytes that are no UTF-8 fold as the full path folds them.
  for (const std::string bad : {std::string("A\xC3"), std::string("\xC3(B"),
                                std::string("\xC0\xAF"), std::string("x\xFFY")}) {
    EXPECT_EQ(FoldCase(bad), FoldedByQt(bad));
  }
  EXPECT_TRUE(EqualsIgnoreCase("Straße", "STRAßE"));
  EXPECT_FALSE(EqualsIgnoreCase("Köln", "Koln"));
  EXPECT_TRUE(StartsWithIgnoreCase("Düsseldorf", "DÜS"));
}

}  // namespace
}  // namespace odolux

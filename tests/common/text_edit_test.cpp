// Trimming, replacing and removing in plain text, and reading text line by line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/TextEdit.h"
#include "common/TextLines.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

TEST(Trim, RemovesOnlyTheGivenBlanksAtEitherEnd) {
  const struct {
    const char* text;
    const char* blanks;
    const char* trimmed;
  } cases[] = {
      {" \t a b \t ", " \t", "a b"},
      {"a\r", " \t", "a\r"},  // a carriage return is no blank unless
                              // asked for
      {"\r a \r", " \t\r", "a"},
      {" \t ", " \t", ""},
      {"", " \t", ""},
      {"x", " \t", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << c.text;
  EXPECT_EQ(Trim("  dd.mm  "), "dd.mm");
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutSearchingTheNewText) {
  EXPECT_EQ(ReplaceAll("dd.mm.dd", "dd", "05"), "05.mm.05");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");  // would never end if re-scanned
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("<br>x<br>", "<br>", ""), "x");
}

TEST(RemoveAll, RemovesUntilNoneIsLeftAndSaysWhetherThereWasOne) {
  std::string s = "<b>fett<b>";
  EXPECT_TRUE(RemoveAll(s, "<b>"));
  EXPECT_EQ(s, "fett");
  EXPECT_FALSE(RemoveAll(s, "<b>"));
  s = "<<b>b>x";  // removing one joins the next
  EXPECT_TRUE(RemoveAll(s, "<b>"));
  EXPECT_EQ(s, "x");
  EXPECT_FALSE(RemoveAll(s, ""));
  EXPECT_EQ(s, "x");
}

std::vector<std::string> Lines(std::string_view content) {
  std::vector<std::string> lines;
  ForEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(Utf8Prefix, CutsOnlyBetweenWholeCharacters) {
  struct Case {
    const char* text;
    std::size_t maxBytes;
    const char* prefix;
  };
  const Case cases[] = {
      {"Käfer", 10, "Käfer"},                 // short enough: unchanged
      {"Käfer", 3, "Kä"},                     // "ä" takes two bytes and fits exactly
      {"Käfer", 2, "K"},                      // the cut would fall inside "ä"
      {"a€b", 3, "a"},                        // inside a three-byte character
      {"a€b", 4, "a€"},       {"😀x", 3, ""},  // inside a four-byte character at the start
      {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Prefix(c.text, c.maxBytes), c.prefix) << c.text;
}

TEST(ForEachLine, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("a"), V{"a"});
  EXPECT_EQ(Lines("a\n"), V{"a"});
  EXPECT_EQ(Lines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(Lines("\n\n"), (V{"", ""}));
  EXPECT_EQ(Lines("a\rb\r\r\n"), (V{"a\rb\r"}));  // only one CR before the LF goes
}

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesLargerOrMissingFiles) {
  test::TempDir dir;
  const std::string path = dir.File("t.ini");
  std::ofstream(path, std::ios::binary) << std::string("a=1\r\nb\0c", 8);
  std::string content = "old";
  ASSERT_TRUE(ReadWholeFile(path, 8, content));
  EXPECT_EQ(content, std::string("a=1\r\nb\0c", 8));
  EXPECT_FALSE(ReadWholeFile(path, 7, content));
  EXPECT_FALSE(ReadWholeFile(dir.File("missing.ini"), 100, content));
}

}  // namespace
}  // namespace odolux

/*
 * Tests password handling. HashPassword salts the password and hides its text, and PasswordMatches
 * ignores case, including for letters such as Ä. A stored plain password still matches.
 * ReadPasswordOfFile reads the password option of a logbook that is not open.
 */
#include <gtest/gtest.h>

#include "data/COptionItem.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

TEST(Password, IsStoredAsAHashAndComparedIgnoringCase) {
  std::string stored = HashPassword("Geheim-Ä1");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("geheim"), std::string::npos);
  // Hashing the same text twice gives different results.
  EXPECT_NE(HashPassword("Geheim-Ä1"), stored);  // salted
  EXPECT_TRUE(PasswordMatches(stored, "GEHEIM-ä1"));
  EXPECT_TRUE(PasswordMatches(stored, "geheim-ä1"));
  // Case folding does not turn ä into a.
  EXPECT_FALSE(PasswordMatches(stored, "geheim-a1"));
  EXPECT_FALSE(PasswordMatches(stored, ""));
  // An empty password hashes to an empty string, the same as having no password.
  EXPECT_EQ(HashPassword(""), "");
  // An older file's plain password still works, ignoring case.
  EXPECT_TRUE(PasswordMatches("geheim", "GeHeim"));
  EXPECT_FALSE(PasswordMatches("geheim", "anders"));
}

TEST(Password, IsReadFromAFileThatIsNotOpenAndSurvivesTheShiftedEncoding) {
  test::TempDir dir;
  RecordFiles files;
  files.LogbookFile.SetFileName(dir.File("a.km2"));
  COptionTable options(files.LogbookFile);
  options.SetText(OptionKey::kPassword, "alt");
  options.SetText(OptionKey::kPassword, HashPassword("Neu"));
  // The second SetText replaced "alt", so the stored hash of "Neu" matches "NEU".
  EXPECT_TRUE(PasswordMatches(ReadPasswordOfFile(files, dir.File("a.km2")), "NEU"));
  EXPECT_EQ(ReadPasswordOfFile(files, dir.File("missing.km2")), "");
  EXPECT_EQ(ReadPasswordOfFile(files, ""), "");
  // Looking up the missing file did not create it.
  EXPECT_FALSE(files.OptionPeekFile.FileSystem().Exists(dir.File("missing.km2")));
}

}  // namespace
}  // namespace odolux

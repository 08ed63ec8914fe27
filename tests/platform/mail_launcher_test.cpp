/*
 * Tests the launcher for xdg-email by putting a small shell script in its place that records every
 * argument it receives and exits with a chosen status. XdgEmailArguments turns a MailMessage
 * (recipient, subject, body, attachments) into the option list. Send runs the program, given by
 * path or found on a search path, and maps the run to a result: a program that cannot be found
 * gives kMailUnavailable, exit 0 gives kMailSent, and the nonzero exits and the killed run tested
 * here give kMailFailed.
 */
#include "platform/MailLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace odolux::platform {
namespace {

// A stand-in for xdg-email: records its arguments (NUL-separated, so line feeds survive) and
// exits with a chosen status.
class FakeMailProgram {
 public:
  FakeMailProgram(const test::TempDir& dir, const std::string& name, const std::string& exit) {
    m_path = dir.File(name);
    m_record = dir.File(name + ".args");
    // Removes any record left by a script of the same name, so Ran and Arguments describe only a
    // run of this script.
    std::remove(m_record.c_str());
    // printf repeats its format once per argument, so $0 and each argument end in one NUL byte and
    // even line feeds inside an argument survive.
    std::ofstream(m_path) << "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" << m_record << "'\n"
                          << exit << "\n";
    ::chmod(m_path.c_str(), 0755);
  }
  const std::string& Path() const { return m_path; }

  // The arguments of the last run after the program name; empty when it never ran.
  std::vector<std::string> Arguments() const {
    std::ifstream in(m_record, std::ios::binary);
    std::vector<std::string> args;
    // With no record file the stream fails at once and the list stays empty.
    for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    // Drops $0, the script's own path.
    if (!args.empty()) args.erase(args.begin());
    return args;
  }
  // Only a run of the script creates the record file.
  bool Ran() const { return std::ifstream(m_record).good(); }

 private:
  std::string m_path;
  std::string m_record;
};

TEST(XdgEmailArguments, LeavesOutWhatIsEmpty) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(XdgEmailArguments({}), Args{"--utf8"});
  EXPECT_EQ(XdgEmailArguments({"", "Betreff", "", {}}), (Args{"--utf8", "--subject", "Betreff"}));
  // A new message to an address carries nothing but the recipient.
  EXPECT_EQ(XdgEmailArguments({"max@example.de", "", "", {}}),
            (Args{"--utf8", "--to", "max@example.de"}));
  // An empty address gives no recipient at all.
  EXPECT_EQ(XdgEmailArguments({"", "S", "B", {"/a", "/b"}}),
            (Args{"--utf8", "--subject", "S", "--body", "B", "--attach", "/a", "--attach", "/b"}));
}

// The expected order is --utf8, subject, body, one --attach per file, then --to with the recipient
// last. Quotes, semicolons, $(), backticks and line feeds arrive unexpanded as single arguments,
// which a shell between launcher and program would not leave intact.
TEST(XdgEmailLauncher, ArgumentsArriveUnchangedWithoutAShell) {
  test::TempDir dir;
  FakeMailProgram fake(dir, "fake-mail", "exit 0");
  const MailMessage message{
      "-x \"Max Müller\" <max@example.de>; `id`",
      "Fahrtenbuch \"VW F-AB 1234\"; 'Kopie' $HOME & | > /tmp/x",
      "Anlage: a b.km2\n\nZeile 2; $(id) \\n *",
      {dir.File("VW F-AB 1234.km2"), dir.File("mit;semikolon.km2"), "--help"}};

  EXPECT_EQ(XdgEmailLauncher(fake.Path()).Send(message), kMailSent);
  EXPECT_EQ(fake.Arguments(),
            (std::vector<std::string>{
                "--utf8", "--subject", "Fahrtenbuch \"VW F-AB 1234\"; 'Kopie' $HOME & | > /tmp/x",
                "--body", "Anlage: a b.km2\n\nZeile 2; $(id) \\n *", "--attach",
                dir.File("VW F-AB 1234.km2"), "--attach", dir.File("mit;semikolon.km2"), "--attach",
                "--help", "--to", "-x \"Max Müller\" <max@example.de>; `id`"}));
}

TEST(XdgEmailLauncher, FindsTheProgramOnTheSearchPath) {
  test::TempDir dir;
  FakeMailProgram fake(dir, "fake-mail", "exit 0");
  std::ofstream(dir.File("not-executable")) << "#!/bin/sh\nexit 0\n";

  // The empty entry between the two colons is passed over and the search goes on. With a trailing
  // slash on the folder, the result still equals fake.Path(), so no double slash is produced.
  EXPECT_EQ(FindExecutable("fake-mail", "/nonexistent::" + dir.Path()), fake.Path());
  EXPECT_EQ(FindExecutable("fake-mail", dir.Path() + "/"), fake.Path());
  EXPECT_EQ(FindExecutable("fake-mail", ""), "");
  // The file is found but has no execute bits, so it is skipped.
  EXPECT_EQ(FindExecutable("not-executable", dir.Path()), "");
  EXPECT_EQ(FindExecutable(dir.Path(), "/"), "");  // a folder is no program

  // Given a bare name and a search path, the launcher resolves the program itself before running
  // it.
  EXPECT_EQ(XdgEmailLauncher("fake-mail", "/nonexistent:" + dir.Path()).Send({}), kMailSent);
  EXPECT_EQ(fake.Arguments(), std::vector<std::string>{"--utf8"});
}

TEST(XdgEmailLauncher, MissingProgramGivesTwoAndAnyFailureFour) {
  test::TempDir dir;
  const MailMessage message{"", "S", "B", {}};
  // Three ways of not finding the program: a name absent from the search path, an absolute path
  // that does not exist, and an empty search path. None of them runs anything.
  EXPECT_EQ(XdgEmailLauncher("odolux-no-such-mail-program", dir.Path()).Send(message),
            kMailUnavailable);
  EXPECT_EQ(XdgEmailLauncher(dir.File("missing")).Send(message), kMailUnavailable);
  EXPECT_EQ(XdgEmailLauncher("fake-mail", "").Send(message), kMailUnavailable);

  const std::pair<const char*, int> exits[] = {
      {"exit 1", kMailFailed},
      {"exit 3", kMailFailed},
      {"kill -9 $$", kMailFailed},
      {"exit 0", kMailSent},
  };
  for (const auto& [exit, expected] : exits) {
    // Each round rewrites the same script and deletes its record, so the check that follows proves
    // this very run took place.
    FakeMailProgram fake(dir, "fake-mail", exit);
    EXPECT_EQ(XdgEmailLauncher(fake.Path()).Send(message), expected) << exit;
    EXPECT_TRUE(fake.Ran()) << exit;
  }
}

}  // namespace
}  // namespace odolux::platform

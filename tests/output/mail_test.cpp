/*
 * Checks how a mail request becomes the message handed to a platform::MailLauncher: attachment
 * lists are split and capped at five, subjects are cut by characters, and the launcher's result is
 * passed back. RecordingLauncher stands in for the mail program by keeping each message it
 * receives in sent and returning a fixed result, so every test can inspect exactly what would have
 * been sent. The logbook test also checks the subject and body that MailLogbook builds from the
 * file name and the German string table.
 */
#include "output/Mail.h"

#include <gtest/gtest.h>

#include "common/StringTable.h"

namespace odolux {
namespace {

using platform::MailMessage;

// Records what would reach the mail program and answers with a chosen result.
class RecordingLauncher : public platform::MailLauncher {
 public:
  explicit RecordingLauncher(int result = platform::kMailSent) : m_result(result) {}
  // Records before answering, so the message is kept whatever result the launcher reports.
  int Send(const MailMessage& message) override {
    sent.push_back(message);
    return m_result;
  }
  std::vector<MailMessage> sent;

 private:
  int m_result;
};

// The list holds seven paths plus an empty entry between the second and third and a trailing
// separator; the empty pieces are dropped, the space inside a path is kept, and only the first
// five paths in order reach the message.
TEST(MailRequest, AttachesAtMostFivePathsOfTheList) {
  const std::vector<std::string> seven =
      SplitAttachmentList("/a/1.pdf;/a/2 b.pdf;;/a/3.pdf;/a/4.pdf;/a/5.pdf;/a/6.pdf;/a/7.pdf;");
  ASSERT_EQ(seven.size(), 7u);
  EXPECT_EQ(seven[1], "/a/2 b.pdf");
  const MailMessage message = BuildMailMessage({"", "S", "B", seven});
  EXPECT_EQ(message.attachments, (std::vector<std::string>{"/a/1.pdf", "/a/2 b.pdf", "/a/3.pdf",
                                                           "/a/4.pdf", "/a/5.pdf"}));
  EXPECT_TRUE(SplitAttachmentList("").empty());
  EXPECT_EQ(SplitAttachmentList("/nur/eine.km2"), std::vector<std::string>{"/nur/eine.km2"});
}

TEST(MailRequest, SubjectIsCutTo255Characters) {
  const std::string ascii(300, 's');
  EXPECT_EQ(BuildMailMessage({"", ascii, "", {}}).subject, ascii.substr(0, 255));
  EXPECT_EQ(BuildMailMessage({"", ascii.substr(0, 255), "", {}}).subject, ascii.substr(0, 255));
  // Characters, not bytes: 256 umlauts keep 255 whole ones.
  std::string umlauts;
  for (int i = 0; i < 256; ++i) umlauts += "ü";
  // Each ü is two bytes in UTF-8, so 255 whole characters are the first 510 of the 512 bytes.
  EXPECT_EQ(BuildMailMessage({"", umlauts, "", {}}).subject, umlauts.substr(0, 2 * 255));
  // The rest of the request passes unchanged.
  const MailMessage message = BuildMailMessage({"a@b.de", "S", "Text\nmit; Zeilen", {}});
  EXPECT_EQ(message.address, "a@b.de");
  EXPECT_EQ(message.body, "Text\nmit; Zeilen");
}

TEST(MailRequest, SendReportsTheLaunchersResult) {
  for (int result : {platform::kMailSent, platform::kMailUnavailable, platform::kMailFailed}) {
    RecordingLauncher launcher(result);
    // Starts at -1 so the check below shows SendMail writes the launcher's result in every case,
    // success included.
    int error = -1;
    EXPECT_EQ(SendMail(launcher, {"", "S", "", {}}, error), result == platform::kMailSent);
    EXPECT_EQ(error, result);
    EXPECT_EQ(NewMessageTo(launcher, "max@example.de"), result == platform::kMailSent);
    // Both calls reach the launcher even when the first one failed, and NewMessageTo fills in
    // nothing but the address.
    ASSERT_EQ(launcher.sent.size(), 2u);
    const MailMessage& newMessage = launcher.sent[1];
    EXPECT_EQ(newMessage.address, "max@example.de");
    EXPECT_TRUE(newMessage.subject.empty() && newMessage.body.empty() &&
                newMessage.attachments.empty());
  }
}

TEST(LogbookMail, NamesTheFileAndAttachesItWithoutRecipient) {
  const TextSource& texts = StringTable::German();
  RecordingLauncher launcher(platform::kMailUnavailable);  // the outcome changes nothing
  const std::string path = "/home/max/Fahrten; alt/VW F-AB 1234.km2";
  MailLogbook(launcher, path, texts);
  ASSERT_EQ(launcher.sent.size(), 1u);
  const MailMessage& message = launcher.sent[0];
  // The subject is the last path component; the semicolon and space in the folder name do not
  // split the path, which is attached whole.
  EXPECT_EQ(message.subject, "VW F-AB 1234.km2");
  EXPECT_EQ(message.body,
            "Anlage: VW F-AB 1234.km2\n"
            "\n"
            "Hinweis:\n"
            "Zum Öffnen der Datei benötigen Sie das Programm Karvello Fahrtenbuch\n"
            "Das Fahrtenbuchprogramm erhalten Sie unter https://www.karvello.example/fahrtenbuch");
  EXPECT_EQ(message.attachments, std::vector<std::string>{path});
  EXPECT_TRUE(message.address.empty());

  MailLogbook(launcher, "", texts);  // no open logbook
  // Still one message: an empty path sends nothing to the launcher.
  EXPECT_EQ(launcher.sent.size(), 1u);
}

}  // namespace
}  // namespace odolux

/*
 * Turns mail requests into launcher messages and sends them. BuildMailMessage trims the subject
 * and the attachments, and SendMail hands the result to the launcher. NewMessageTo and MailLogbook
 * build their requests and go through SendMail.
 */
#include "output/Mail.h"

#include "app/Paths.h"
#include "common/TextFormat.h"
#include "output/OutputMessages.h"

namespace odolux {

namespace {

// The first `limit` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte starts a character unless its top two bits are 10, which marks a UTF-8 continuation
    // byte.
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // Cuts before the lead byte of character limit+1: with limit 2, "aéb" keeps "aé". A text of at
    // most limit characters comes back whole.
    if (starts && chars++ == limit) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::vector<std::string> SplitAttachmentList(std::string_view list) {
  std::vector<std::string> paths;
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    // Without a semicolon substr takes the rest, so the last entry needs no trailing ";"; "a;;b;"
    // yields a and b.
    const std::string_view path = list.substr(0, semicolon);
    if (!path.empty()) paths.emplace_back(path);
    if (semicolon == std::string_view::npos) break;
    list.remove_prefix(semicolon + 1);
  }
  return paths;
}

platform::MailMessage BuildMailMessage(const MailRequest& request) {
  platform::MailMessage message;
  message.address = request.recipient;
  message.subject = FirstCharacters(request.subject, kMailSubjectChars);
  message.body = request.body;
  for (const std::string& path : request.attachments) {
    // The limit is checked before adding, and empty paths are skipped without being counted, so up
    // to five non-empty paths pass even behind empty entries.
    if (message.attachments.size() == kMailAttachmentLimit) break;
    if (!path.empty()) message.attachments.push_back(path);
  }
  return message;
}

bool SendMail(platform::MailLauncher& launcher, const MailRequest& request, int& error) {
  error = launcher.Send(BuildMailMessage(request));
  return error == platform::kMailSent;
}

bool NewMessageTo(platform::MailLauncher& launcher, const std::string& address) {
  int error = 0;
  return SendMail(launcher, MailRequest{address, {}, {}, {}}, error);
}

MailRequest LogbookMailRequest(const std::string& logbookPath, const TextSource& texts) {
  const std::string fileName = FileNamePart(logbookPath);
  MailRequest request;
  request.subject = fileName;
  request.body = FormatText(texts.Text(msg::kTextLogbookMailBody), {fileName}) + kMakerWebAddress;
  // The path goes into the list as it is: a ";" in it must not split it.
  request.attachments = {logbookPath};
  return request;
}

void MailLogbook(platform::MailLauncher& launcher, const std::string& logbookPath,
                 const TextSource& texts) {
  if (logbookPath.empty()) return;
  int ignored = 0;
  SendMail(launcher, LogbookMailRequest(logbookPath, texts), ignored);
}

}  // namespace odolux

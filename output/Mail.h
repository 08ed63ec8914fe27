#pragma once
// Mail requests: what the program hands to the user's mail program (the logbook file, a PDF
// report, a new message to an address). The mail program shows its own compose window; the
// user addresses, checks and sends the message there.
#include <string>
#include <string_view>
#include <vector>

#include "common/TextSource.h"
#include "platform/MailLauncher.h"

namespace odolux {

inline constexpr const char* kMakerWebAddress = "https://www.karvello.example/fahrtenbuch";
inline constexpr std::size_t kMailSubjectChars = 255;
inline constexpr std::size_t kMailAttachmentLimit = 5;

struct MailRequest {
  std::string recipient;  // "" = the user fills in "To"
  std::string subject;
  std::string body;
  std::vector<std::string> attachments;  // full paths
};

// The paths of a ";"-separated attachment list; empty entries are dropped.
std::vector<std::string> SplitAttachmentList(std::string_view list);

// The message as the mail program receives it: the subject cut to its first 255 characters
// (never inside a character), at most the first five attachments.
platform::MailMessage BuildMailMessage(const MailRequest& request);

// Sends a request; `error` receives platform::kMailSent, kMailUnavailable or kMailFailed.
// True when the mail program took the message.
bool SendMail(platform::MailLauncher& launcher, const MailRequest& request, int& error);

// A new message to an address, everything else empty (a mail address clicked in a text).
bool NewMessageTo(platform::MailLauncher& launcher, const std::string& address);

// The logbook file as a mail: subject = its file name, body = the mail text with the file name
// followed by the maker's web address, the file as the only attachment, no recipient.
MailRequest LogbookMailRequest(const std::string& logbookPath, const TextSource& texts);

// Sends the open logbook by mail. The outcome is not shown: the mail program reports its own
// errors. Nothing happens without an open logbook (empty path).
void MailLogbook(platform::MailLauncher& launcher, const std::string& logbookPath,
                 const TextSource& texts);

}  // namespace odolux

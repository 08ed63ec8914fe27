#pragma once
// Hands a prepared message to the user's mail program through xdg-email, which opens the mail
// program's compose window. xdg-email is started with an argument vector, never through a
// shell, so subject, body, paths and address reach it exactly as given:
//
//   xdg-email --utf8 [--subject S] [--body B] [--attach F]... [--to ADDRESS]
//
// "--utf8" because every text of the program is UTF-8 whatever the locale; empty subjects and
// bodies are left out because xdg-email refuses empty option values; the address goes behind
// "--to" so that a text starting with "-" or "mailto:" is taken as an address and nothing else.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odolux::platform {

// Results of a request.
inline constexpr int kMailSent = 0;         // handed to the mail program
inline constexpr int kMailUnavailable = 2;  // xdg-email is not installed
inline constexpr int kMailCancelled = 3;    // the user cancelled (xdg-email cannot tell us)
inline constexpr int kMailFailed = 4;       // any other failure

struct MailMessage {
  std::string address;  // "" = no recipient
  std::string subject;
  std::string body;
  std::vector<std::string> attachments;  // full paths
};

class MailLauncher {
 public:
  virtual ~MailLauncher() = default;
  // Opens the compose window with the message; returns kMailSent, kMailUnavailable or
  // kMailFailed.
  virtual int Send(const MailMessage& message) = 0;
};

// The arguments after the program name, as in the table above.
std::vector<std::string> XdgEmailArguments(const MailMessage& message);

// Where an executable lies: `name` itself when it contains "/", else the first folder of the
// colon-separated `searchPath` that holds an executable regular file of that name (empty
// entries are skipped rather than meaning the current folder). "" when there is none.
std::string FindExecutable(std::string_view name, std::string_view searchPath);

class XdgEmailLauncher : public MailLauncher {
 public:
  // `program` is looked up in `searchPath`, or in $PATH when none is given.
  explicit XdgEmailLauncher(std::string program = "xdg-email",
                            std::optional<std::string> searchPath = std::nullopt);

  // Starts the program and waits for it to end: 0 on exit status 0, kMailUnavailable when the
  // program cannot be found, kMailFailed for any other exit status, a signal or a failed start.
  int Send(const MailMessage& message) override;

 private:
  std::string m_program;
  std::optional<std::string> m_searchPath;
};

}  // namespace odolux::platform

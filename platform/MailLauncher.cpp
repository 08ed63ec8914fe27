/*
 * Starts xdg-email, or another named program, with the message as an argument vector and waits for
 * it to end. Send resolves the program through FindExecutable against the given search path, $PATH
 * or a default. It then puts the program name in front of the arguments from XdgEmailArguments and
 * spawns it with posix_spawn. A missing program gives kMailUnavailable; a non-zero exit, a signal
 * or a failed spawn or wait gives kMailFailed.
 */
#include "platform/MailLauncher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace odolux::platform {

namespace {

// Used when PATH is not set at all, as the C library does.
constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // The S_ISREG test rules out folders, which also carry execute bits. access with X_OK checks the
  // caller's own right to execute the file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> XdgEmailArguments(const MailMessage& message) {
  std::vector<std::string> args = {"--utf8"};
  if (!message.subject.empty()) args.insert(args.end(), {"--subject", message.subject});
  if (!message.body.empty()) args.insert(args.end(), {"--body", message.body});
  for (const std::string& path : message.attachments) args.insert(args.end(), {"--attach", path});
  if (!message.address.empty()) args.insert(args.end(), {"--to", message.address});
  return args;
}

std::string FindExecutable(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    return IsExecutableFile(path) ? path : std::string{};
  }
  while (true) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    if (!folder.empty()) {
      std::string path(folder);
      // Example: folder "/usr/bin" and name "xdg-email" give "/usr/bin/xdg-email". A folder
      // already ending in "/" gets no second slash.
      if (path.back() != '/') path += '/';
      path += name;
      if (IsExecutableFile(path)) return path;
    }
    // The last entry has been tried by now, so a missing colon ends the search.
    if (colon == std::string_view::npos) return {};
    searchPath.remove_prefix(colon + 1);
  }
}

XdgEmailLauncher::XdgEmailLauncher(std::string program, std::optional<std::string> searchPath)
    : m_program(std::move(program)), m_searchPath(std::move(searchPath)) {}

int XdgEmailLauncher::Send(const MailMessage& message) {
  std::string searchPath;
  if (m_searchPath) {
    searchPath = *m_searchPath;
  } else {
    const char* fromEnvironment = std::getenv("PATH");
    searchPath = fromEnvironment ? fromEnvironment : std::string(kDefaultSearchPath);
  }
  const std::string executable = FindExecutable(m_program, searchPath);
  if (executable.empty()) return kMailUnavailable;

  std::vector<std::string> args = XdgEmailArguments(message);
  // argv[0] is the program name as given, not the resolved path.
  args.insert(args.begin(), m_program);
  std::vector<char*> argv;
  // The pointers stay valid because args is not changed again before the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned == ENOENT) return kMailUnavailable;  // removed since the lookup
  if (spawned != 0) return kMailFailed;

  int status = 0;
  pid_t ended = 0;
  // The wait is retried when a signal interrupts it. Any other failure, or a different pid, counts
  // as kMailFailed.
  do {
    ended = ::waitpid(child, &status, 0);
  } while (ended < 0 && errno == EINTR);
  if (ended != child) return kMailFailed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kMailSent : kMailFailed;
}

}  // namespace odolux::platform

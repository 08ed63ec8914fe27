#pragma once
// Runs a shell command (the PDF tools of the tests) and returns its exit status and output.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace odolux::test {

inline std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {-1, out};
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace odolux::test

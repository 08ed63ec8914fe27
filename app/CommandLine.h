#pragma once
// The logbook on the command line (the program "odolux"): info, export, report, convert, check
// and print on the same logic the views use. Every command but convert opens the logbook
// read-only and shares it with running program instances.
//
// Exit status: 0 success, 1 the check found something, 2 an error, told in one line on the
// error stream.
#include <ostream>
#include <string>
#include <vector>

#include "app/ShellContext.h"

namespace odolux {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitError = 2;

// `args` without the program name.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ShellEnvironment& environment);

}  // namespace odolux

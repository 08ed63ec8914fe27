// odolux: the logbook on the command line (see odolux --help).
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return odolux::RunCommandLine(args, std::cout, std::cerr, odolux::ShellEnvironment::FromSystem());
}

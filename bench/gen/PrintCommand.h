#pragma once
// The printed logbook of a whole logbook as a PDF file, from the command line:
//   odolux-gen --print FILE.km2 OUT.pdf [--landscape]
// Lays the report out into both print documents as the trip list's print command does (with
// the trip list's columns of the logbook's options), writes the chosen orientation and prints
// the page count, the items of both documents and the peak memory.
namespace odolux::gen {

// The exit code; 2 for arguments that are not of the form above.
int PrintCommand(int argc, char** argv);

}  // namespace odolux::gen

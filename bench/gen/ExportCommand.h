#pragma once
// Exports of a logbook from the command line, through the same commands the trip list uses:
//   odolux-gen --export-csv FILE.km2 OUT.csv
//   odolux-gen --export-gdpdu FILE.km2 FOLDER
// Both export the whole logbook ("Alles").
namespace odolux::gen {

// The exit code; 2 for arguments that are not one of the forms above.
int ExportCommand(int argc, char** argv);

}  // namespace odolux::gen

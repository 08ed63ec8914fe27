#pragma once
// The decisions of program start and exit, as functions the user interface calls: the command
// line, the logbook to open at start, the one-time takeover from the earlier product
// generations, the settings written when the main window closes and the backup copy at exit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileErrorReporter.h"
#include "platform/RecordFileSystem.h"

namespace odolux {

class Interaction;
class TextSource;
class ShellContext;

// ---- Command line -------------------------------------------------------------------------

// The program's arguments as one command line; an "/open:" path with blanks is quoted so that
// it can be read back exactly. Without "/open:", the first plain path argument (an existing file,
// or a name ending in ".km2" or ".km") becomes an absolute "/open:" path.
std::string CommandLineFromArgs(const std::vector<std::string>& args);
// True when the command line holds the switch "/version" (in any letter case) as an argument of
// its own, not as part of a path.
bool HasVersionSwitch(std::string_view commandLine);
// "Version %s" with the version text ("Version 306").
std::string VersionOutput(const TextSource& texts);
// The path after "/open:": leading blanks and double quotes are skipped, then characters are
// taken up to the next double quote or the end; one trailing "\" or "/" is removed. "" without
// "/open:".
std::string OpenPathFromCommandLine(std::string_view commandLine);

// ---- Choosing the logbook to open -----------------------------------------------------------

// The legacy conversion, which the start-up reaches through the user interface.
class StartupDialogs {
 public:
  virtual ~StartupDialogs() = default;
  // Converts a logbook of the first generation's text format (the legacy conversion) and
  // returns the path of the new logbook, or nothing on failure.
  virtual std::optional<std::string> ConvertLegacyLogbook(const std::string& path) = 0;
};

// Determines the logbook to open at start: the "/open:" path, else the most recent file, else
// (only while "Uebernehmen" is not set) the recent files of the second product generation or the
// last logbook of the first generation, offered with the takeover question. Sets "Uebernehmen"
// so that the takeover runs once.
std::string ChooseStartLogbook(ShellContext& context, std::string_view commandLine,
                               Interaction& ui);

// Step after opening: on success the path joins the recent-file list and becomes the current
// logbook path; on failure the current path is empty.
void FinishStartLogbook(ShellContext& context, const std::string& path, bool opened);

// The view shown after start: "LastChild" (values above 7 count as 7, below 0 as 0), or view 0
// when no logbook is open.
int StartView(int lastChild, bool logbookOpen);

// ---- Exit ------------------------------------------------------------------------------------

// Writes "ShowHelp", "LastChild" (only when 0..7) and the kinds of both periods.
void SaveOnMainWindowClose(ShellContext& context, bool showHelp, int lastChild);

// The backup path of a logbook: "Kopie %s" with its file name, in the backup folder.
std::string BackupPathFor(const ShellContext& context, const std::string& logbookPath);
// Copies the open logbook into the backup folder, replacing an older copy, unless the backup
// path is the logbook itself, and keeps today's dated generation. A failed copy leaves the older
// copies as they were and is reported through `reporter` (when given). False when the exit
// copy was not made.
bool MakeExitBackup(const ShellContext& context,
                    platform::RecordFileSystem& fs = platform::SystemRecordFileSystem(),
                    FileErrorReporter* reporter = nullptr);

}  // namespace odolux

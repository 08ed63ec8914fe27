#pragma once
// Converting a logbook of the older text format (".km") into a new record file beside it
// ("x.km" gives "x.km2", or "x2.km2" when that name is taken). The new logbook is written under
// a temporary name and renamed into place only when it is complete; the old file is then renamed
// to "x.km.old". A password of the old logbook is asked for and kept in the new one.
#include <optional>
#include <string>

#include "common/Messages.h"

namespace odolux {

class DocumentDialogs;
class ShellContext;
struct RecordFiles;

struct LegacyConversionContext {
  ShellContext& shell;       // the date format and regional defaults, the current logbook path
  RecordFiles& files;        // LogbookFile writes the new logbook
  DocumentDialogs& dialogs;  // the password prompt
  MessageContext messages;
};

// The path of the new logbook, or nothing when the user cancelled or the conversion failed (the
// old file is then untouched and no new logbook is left behind). With `ask` the user first
// confirms (text 290). Afterwards LogbookFile is closed; on failure it points at the current
// logbook again. The caller opens the new logbook.
std::optional<std::string> ConvertLegacyLogbook(const std::string& path, bool ask,
                                                const LegacyConversionContext& context);

}  // namespace odolux

#pragma once
// The text export of a list: the column headers and the rows in display order as
// tab-separated lines. Any list that can hand over its cell texts uses it (the cost list).
#include <string>
#include <vector>

#include "common/Messages.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

struct ListTextContent {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;  // the cell texts as the list shows them
};

// The file's text: the headers joined with tabs, then one line per row; line breaks inside a
// cell become one blank; cells are neither quoted nor converted; lines end with CR LF.
std::string ListText(const ListTextContent& content);

// Asks for the file ("CSV-Dateien (*.csv)", extension "csv", no proposed name), writes it and
// shows message 143. Cancel, or a file that cannot be written, ends without a message.
bool ExportListText(const ListTextContent& content, SaveFileChooser& chooser,
                    const MessageContext& messages);

}  // namespace odolux

/*
 * Turns a list's headers and rows into tab-separated text and saves it to a file the user picks.
 * AppendCell flattens line breaks inside a cell. AppendLine joins a row's cells with tabs and ends
 * the line with CR LF. ListText builds the headers line and then one line per row, in that order,
 * and passes the result through ValidUtf8. ExportListText asks for a path, replaces that file's
 * content and only then shows the confirmation.
 */
#include "toolkit/ListTextExport.h"

#include "common/FileReplace.h"
#include "common/OutputText.h"
#include "toolkit/ExportMessages.h"

namespace odolux {
namespace {

void AppendCell(std::string& out, const std::string& cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '\r' || c == '\n') {
      out += ' ';
      // "a\r\nb" gives "a b", but "a\n\rb" gives "a  b": only a CR directly followed by LF is
      // merged.
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;  // CR LF is one break
    } else {
      out += c;
    }
  }
}

void AppendLine(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += '\t';
    AppendCell(out, cells[i]);
  }
  out += "\r\n";
}

}  // namespace

std::string ListText(const ListTextContent& content) {
  std::string out;
  AppendLine(out, content.headers);
  for (const auto& row : content.rows) AppendLine(out, row);
  return ValidUtf8(out);
}

bool ExportListText(const ListTextContent& content, SaveFileChooser& chooser,
                    const MessageContext& messages) {
  SaveFileRequest request;
  request.filter = FormatText("%s (*.csv)|*.csv||", {messages.texts.Text(msg::kCsvFilesLabel)});
  request.defaultExtension = "csv";
  const std::optional<std::string> path = chooser.ChooseSaveFile(request);
  // A cancelled dialog or an empty path returns false and writes nothing.
  if (!path || path->empty()) return false;
  if (!ReplaceFileContent(*path, ListText(content))) return false;
  messages.Show(msg::kCsvFileCreated, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux

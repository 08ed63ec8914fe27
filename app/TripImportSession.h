#pragma once
// One import as the window and the command-line tool run it: the file read once, the rows it
// would give under the mapping in force (with the conflicts against the open logbook), a new
// mapping tried on the same bytes, and the rows brought in.
#include <optional>
#include <string>
#include <vector>

#include "ledger/CsvImport.h"
#include "ledger/TripImport.h"

namespace odolux {

class ApplicationContext;

class TripImportSession {
 public:
  explicit TripImportSession(ApplicationContext& ctx) : m_ctx(ctx) {}

  // Reads the file (GPX by its name or first character, else CSV with the guessed mapping);
  // the error line when it cannot be read at all. `stopMinutes` 0: the setting.
  std::optional<std::string> Load(const std::string& path, int stopMinutes = 0,
                                  const std::string& timeZone = {});
  // Makes the rows again under another mapping (CSV only); the error line when the file cannot
  // be read with it.
  std::optional<std::string> SetMapping(const ColumnMapping& mapping);

  // Why the CSV file gives no rows under the mapping in force (no date column, no rows).
  const std::optional<std::string>& PreviewError() const { return m_previewError; }
  bool IsGpx() const { return m_gpx; }
  const std::string& Path() const { return m_path; }
  const std::vector<std::string>& Header() const { return m_preview.header; }
  const ColumnMapping& Mapping() const { return m_preview.mapping; }
  const std::vector<ImportRow>& Rows() const { return m_rows; }

  // Enters and stores the rows (conflicting ones as drafts when `acceptConflicts`).
  ImportResult Apply(bool acceptConflicts);

 private:
  std::optional<std::string> Preview(const std::optional<ColumnMapping>& mapping);

  ApplicationContext& m_ctx;
  std::string m_path;
  std::string m_bytes;
  bool m_gpx = false;
  CsvPreview m_preview;
  std::vector<ImportRow> m_rows;
  std::optional<std::string> m_previewError;
};

}  // namespace odolux

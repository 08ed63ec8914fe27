/*
 * Holds one import between its steps: Load reads the file's bytes once and turns them into rows,
 * either from GPX tracks or from a CSV preview, and marks conflicts with the open logbook's
 * ledger. SetMapping reruns the CSV preview on the same bytes, and Apply hands the current rows to
 * ApplyImport. m_rows is the shared state: Load clears it, each preview replaces it, and Apply
 * enters whatever it holds.
 */
#include "app/TripImportSession.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/ApplicationContext.h"
#include "app/ImportCommandLine.h"
#include "app/ImportSettings.h"
#include "ledger/GpxImport.h"
#include "ledger/ImportMessages.h"

namespace odolux {
namespace {

std::string FileNameOf(const std::string& path) {
  // Keeps the part after the last '/', so "exports/trips.csv" gives "trips.csv"; a path without
  // one is returned whole.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> TripImportSession::Load(const std::string& path, int stopMinutes,
                                                   const std::string& timeZone) {
  const TextSource& texts = m_ctx.shell.localization;
  m_path = path;
  m_rows.clear();
  std::ifstream in(path, std::ios::binary);
  // The whole file is read as raw bytes and kept, so a later mapping needs no second read.
  if (in) m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad())
    return FormatText(texts.Text(msg::kFileUnreadable), {path}) + ": " + std::strerror(errno);
  m_gpx = IsGpxSource(path, m_bytes);
  if (!m_gpx) {
    // The preview's own error is not returned: the load still succeeds, and the reason is left in
    // PreviewError.
    Preview(std::nullopt);
    return std::nullopt;
  }
  const GpxFile gpx = ReadGpx(m_bytes);
  if (gpx.error == msg::kNotGpx) return FormatText(texts.Text(msg::kNotGpx), {path});
  if (gpx.error != 0)
    return FormatText(texts.Text(msg::kGpxDamaged), {gpx.errorLine, gpx.errorText}) + ": " + path;
  GpxSettings settings;
  // A positive stopMinutes wins; 0 or a negative value falls back to the setting.
  settings.stopMinutes = stopMinutes > 0 ? stopMinutes : GpxStopMinutes(m_ctx.shell.settings);
  settings.timeZone = timeZone;
  m_rows = GpxRows(gpx, settings,
                   LoadDestinationPoints(m_ctx.files.LogbookFile, m_ctx.document.standardTrips));
  FindImportConflicts(m_rows, m_ctx.document.ledger, m_ctx.shell.localization.DateFormat(),
                      m_ctx.document.Formats().decimalSeparator);
  return std::nullopt;
}

std::optional<std::string> TripImportSession::SetMapping(const ColumnMapping& mapping) {
  // GPX rows do not depend on a column mapping, so the call changes nothing.
  if (m_gpx) return std::nullopt;
  return Preview(mapping);
}

std::optional<std::string> TripImportSession::Preview(const std::optional<ColumnMapping>& mapping) {
  const LogbookDocument& doc = m_ctx.document;
  const char decimal = doc.Formats().decimalSeparator;
  m_preview =
      PreviewCsv(m_bytes, CsvImportSource{doc.drivers, m_ctx.shell.localization, decimal}, mapping);
  // Rows are replaced even when the preview fails, and conflicts are looked for only when it
  // succeeds.
  m_rows = m_preview.rows;
  m_previewError.reset();
  if (m_preview.error != 0) {
    m_previewError = FormatText(m_ctx.shell.localization.Text(m_preview.error), {m_path});
    return m_previewError;
  }
  FindImportConflicts(m_rows, doc.ledger, m_ctx.shell.localization.DateFormat(), decimal);
  return std::nullopt;
}

ImportResult TripImportSession::Apply(bool acceptConflicts) {
  LogbookDocument& doc = m_ctx.document;
  const char decimal = doc.Formats().decimalSeparator;
  const Date today = m_ctx.shell.clock.Today();
  UnattendedTripEntry entry(
      UnattendedEntrySource{doc.ledger, doc.standardTrips, doc.receipts, doc.groups, m_ctx.options,
                            m_ctx.shell.localization, m_ctx.shell.localization.DateFormat(),
                            m_ctx.shell.localization.Language(), decimal, today},
      &m_ctx.interaction);
  // Only the file name, without the folder, is passed on; the origin tells GPX rows from CSV rows.
  return ApplyImport(m_rows, ImportTarget{m_ctx.TripContext(), entry, today, FileNameOf(m_path),
                                          m_gpx ? DraftOrigin::kGpx : DraftOrigin::kCsv,
                                          acceptConflicts, decimal});
}

}  // namespace odolux

/*
 * Assembles one year's auditor package in a folder and zips it. WriteAuditorPackage writes the
 * GDPdU export, then the index with an added changes table, the changes CSV, the logbook PDF with
 * its change appendix, the check report, the seal files and finally SHA256SUMS over all of them,
 * so the checksums must come after every other file. Any failing step stops at once with a German
 * message and the path, and files written before it stay in place. ChangesOfYear feeds both the
 * CSV and the PDF appendix, so both list the same entries.
 */
#include "app/AuditorPackage.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/ApplicationContext.h"
#include "app/CommandLineOutput.h"
#include "app/LogbookChecks.h"
#include "app/YearClose.h"
#include "app/YearSealOutput.h"
#include "common/FileReplace.h"
#include "common/PathText.h"
#include "costs/ReceiptList.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/YearSeal.h"
#include "ledger/GdpduExport.h"
#include "ledger/TripExport.h"
#include "ledger/TripLedger.h"
#include "output/ChangeAppendix.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"
#include "output/PrintDocument.h"
#include "output/TripExportCommands.h"

namespace odolux {
namespace {

// The journal's names of a record kind and field, the seal's own included.
std::string KindText(int kind) {
  // Seal records get their own kind name here; every other kind uses the journal's name.
  return kind == RecordType::kYearSeal ? "year-seal" : KindName(kind);
}
std::string FieldText(int kind, int field) {
  if (kind == RecordType::kYearSeal && field == kSealFieldYear) return "year";
  if (kind == RecordType::kYearSeal && field == kSealFieldReopened) return "reopened";
  return FieldName(kind, field);
}

// True when a journalled date text ("2025-03-01") lies in the year.
bool InYear(const std::string& dateText, int year) {
  // Compares the first five characters with the year and a dash: for 2025, "2025-03-01" matches,
  // while "2024-12-31" and an empty text do not.
  return dateText.size() >= 5 && dateText.compare(0, 5, std::to_string(year) + "-") == 0;
}

// The journal's entries that concern the year's trips and receipts or its seal: a record counts
// when it is dated in the year now or was so by any value the journal names for its date.
std::vector<PackageChange> ChangesOfYear(ApplicationContext& ctx, int year) {
  const std::vector<JournalRecord> entries = ChangeJournal(ctx.files.LogbookFile).ReadAll();
  // Keys are (record kind, id) pairs, so a trip and a receipt of equal id stay apart.
  std::set<std::pair<int, std::uint32_t>> records;
  for (const TripEntry& t : ctx.document.ledger.Entries()) {
    // Records dated in the year now; the journal pass below adds those whose date moved into or
    // out of the year.
    if (t.startDate.year == year) records.insert({RecordType::kTrip, t.id});
  }
  for (const CEreignisItem& r : ctx.document.receipts.Items()) {
    if (r.date.year == year) records.insert({RecordType::kReceipt, r.id});
  }
  for (const JournalRecord& e : entries) {
    for (const JournalChange& c : e.entry.changes) {
      const std::string name = FieldName(c.kind, c.field);
      const bool dateField = (c.kind == RecordType::kTrip && name == "startDate") ||
                             (c.kind == RecordType::kReceipt && name == "date");
      if (dateField && (InYear(c.oldValue, year) || InYear(c.newValue, year))) {
        records.insert({c.kind, c.id});
      }
      // A seal counts only when a journalled change set its year field to this year.
      if (c.kind == RecordType::kYearSeal && c.field == kSealFieldYear &&
          c.newValue == std::to_string(year)) {
        records.insert({c.kind, c.id});
      }
    }
  }
  std::vector<PackageChange> changes;
  // Counts every journal entry, undone ones included, so the number is the entry's position in the
  // journal and not its position in the package.
  long long number = 0;
  for (const JournalRecord& e : entries) {
    ++number;
    if (e.entry.state == JournalState::kUndone) continue;
    PackageChange p;
    bool concerned = false;
    for (const JournalChange& c : e.entry.changes) {
      if (!records.count({c.kind, c.id})) continue;
      concerned = true;
      // The first concerned change of the entry names the record; the trip id comes from the first
      // trip change, so it stays 0 when the entry touches only receipts or seals.
      if (p.recordId == 0) {
        p.recordId = c.id;
        p.recordKind = KindText(c.kind);
      }
      if (c.kind == RecordType::kTrip && p.tripId == 0) p.tripId = c.id;
      if (!p.fields.empty()) p.fields += "; ";
      p.fields += FieldText(c.kind, c.field) + ": " + c.oldValue + " -> " + c.newValue;
    }
    if (!concerned) continue;
    p.number = number;
    p.time = e.entry.time;
    p.user = e.entry.user;
    p.computer = e.entry.computer;
    p.action = e.entry.action;
    p.reason = e.entry.reason;
    // The hash is taken over the whole entry, including changes of records outside the year.
    p.hash = HashHex(HashOfEntry(e.entry));
    changes.push_back(std::move(p));
  }
  return changes;
}

// Describes aenderungen.csv for index.xml with the trips table's range; the trip id column refers
// to the fahrten table.
GdpuTable ChangeTable(const GdpuTable& trips) {
  GdpuTable t;
  t.name = "aenderungen";
  t.url = kPackageChangesFile;
  t.description = "Aenderungsprotokoll: " + trips.description;
  t.from = trips.from;
  t.to = trips.to;
  t.rangeText = trips.rangeText;
  t.columns = {
      {"Nr", kGdpuPrimaryKey, "Laufende Nummer des Eintrags im Aenderungsprotokoll", ""},
      {"Zeit", kGdpuAlphaNumeric, "Zeitpunkt der Aenderung (Ortszeit mit Abstand zu UTC)", ""},
      {"Benutzer", kGdpuAlphaNumeric, "Benutzer, der die Aenderung vorgenommen hat", ""},
      {"Rechner", kGdpuAlphaNumeric, "Name des Rechners", ""},
      {"Aktion", kGdpuAlphaNumeric, "Art der Aenderung", ""},
      {"Datensatzart", kGdpuAlphaNumeric, "Art des geaenderten Datensatzes", ""},
      {"Datensatz-Id", kGdpuNumeric, "Id des geaenderten Datensatzes", ""},
      {"Fahrt-Id", kGdpuNumeric, "Id der betroffenen Fahrt in fahrten.csv (0 = keine)", "fahrten"},
      {"Felder", kGdpuAlphaNumeric, "Geaenderte Felder mit altem und neuem Wert", ""},
      {"Begruendung", kGdpuAlphaNumeric, "Angegebene Begruendung", ""},
      {"SHA-256", kGdpuAlphaNumeric, "Pruefsumme des Eintrags (Hash-Kette)", ""},
  };
  return t;
}

// One semicolon-separated line per change, with columns in the order ChangeTable declares, text
// cells passed through ExportTextCell, and CRLF line ends.
std::string ChangeLines(const std::vector<PackageChange>& changes) {
  std::string out;
  for (const PackageChange& c : changes) {
    out += std::to_string(c.number) + ";" + ExportTextCell(c.time) + ";" + ExportTextCell(c.user) +
           ";" + ExportTextCell(c.computer) + ";" + ExportTextCell(c.action) + ";" +
           ExportTextCell(c.recordKind) + ";" + std::to_string(c.recordId) + ";" +
           std::to_string(c.tripId) + ";" + ExportTextCell(c.fields) + ";" +
           ExportTextCell(c.reason) + ";" + ExportTextCell(c.hash) + "\r\n";
  }
  return out;
}

// One appendix paragraph, such as "3. <time> <action> Fahrt 17 (user@host): km: 10 -> 12"; the
// bracketed part appears when either user or computer is set.
std::string ChangeParagraph(const PackageChange& c) {
  std::string text = std::to_string(c.number) + ". " + c.time + " " + c.action + " " +
                     c.recordKind + " " + std::to_string(c.recordId);
  if (!c.user.empty() || !c.computer.empty()) text += " (" + c.user + "@" + c.computer + ")";
  if (!c.fields.empty()) text += ": " + c.fields;
  if (!c.reason.empty()) text += " – Begründung: " + c.reason;
  return text;
}

// False when the file cannot be opened or a read error occurs.
bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The archive holds the folder under its own name; written beside the target and renamed.
bool WriteZip(const std::string& folder, const std::vector<std::string>& files,
              const std::string& archive, std::string& error) {
  // A stale temporary from an earlier run is removed first; the archive itself is replaced only by
  // the final rename.
  const std::string temporary = archive + ".tmp";
  std::remove(temporary.c_str());
  int code = 0;
  zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  // Every entry sits under the folder's last name, so unpacking recreates the folder.
  const std::string prefix = std::filesystem::path(folder).filename().string() + "/";
  for (const std::string& name : files) {
    zip_source_t* source = zip_source_file(zip, (folder + "/" + name).c_str(), 0, -1);
    if (!source || zip_file_add(zip, (prefix + name).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // On success the archive owns the source; only a source that was not added is freed here.
      if (source) zip_source_free(source);
      error = zip_strerror(zip);
      zip_discard(zip);
      std::remove(temporary.c_str());
      return false;
    }
  }
  // zip_close writes the archive; on failure the handle stays open and is discarded.
  if (zip_close(zip) != 0) {
    error = zip_strerror(zip);
    zip_discard(zip);
    std::remove(temporary.c_str());
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, archive, renamed);
  if (renamed) {
    error = renamed.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string PackagePdfName(int year) {
  return "fahrtenbuch-" + std::to_string(year) + ".pdf";
}

PackageResult WriteAuditorPackage(ApplicationContext& ctx, int year, const std::string& target) {
  PackageResult r;
  // Trailing slashes are trimmed so the archive is named "<folder>.zip": "out/2025/" gives
  // "out/2025.zip", while a lone "/" is left as it is.
  std::string folder = target;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  r.folder = folder;
  r.archive = folder + ".zip";
  // Records the error and returns a copy of the result so far, with ok still false.
  const auto fail = [&r](const std::string& what, const std::string& path) {
    r.error = what + ": " + path;
    return r;
  };
  std::error_code made;
  // An existing folder is accepted; only a failure to create one stops the package.
  std::filesystem::create_directories(folder, made);
  if (made) return fail("Der Ordner kann nicht angelegt werden (" + made.message() + ")", folder);
  const std::string dir = WithTrailingSlash(folder);
  const CZeitraum period = YearPeriod(year);
  const int dateFormat = ctx.shell.localization.DateFormat();
  std::string error;

  // The GDPdU data set: trips, changes and their description.
  const TripExportSource source = TripExportSourceOf(ctx);
  const GdpduVehicle vehicle{ctx.options.GetText(OptionKey::kMake),
                             ctx.options.GetText(OptionKey::kPlate),
                             ctx.options.GetText(OptionKey::kOwner)};
  std::string failedPath;
  // Writes the export's files into the folder; failedPath names the file that could not be
  // written.
  if (!WriteGdpduExport(dir, source, period, vehicle, dateFormat, &failedPath, &error)) {
    return fail("Die GDPdU-Daten können nicht geschrieben werden (" + error + ")", failedPath);
  }
  // The data set is built again here so index.xml can describe the extra changes table alongside
  // the trips.
  GdpuDataSet dataSet = TripDataSet(source, period, vehicle, dateFormat);
  if (!dataSet.tables.empty()) {
    // The trip id is the key the changes refer to.
    GdpuTable& trips = dataSet.tables.front();
    if (!trips.columns.empty()) trips.columns.front().type = kGdpuPrimaryKey;
    dataSet.tables.push_back(ChangeTable(trips));
  }
  const std::vector<PackageChange> changes = ChangesOfYear(ctx, year);
  if (!ReplaceFileContent(dir + kGdpduIndexFile, IndexXml(dataSet), &error)) {
    return fail("index.xml kann nicht geschrieben werden (" + error + ")", dir + kGdpduIndexFile);
  }
  if (!ReplaceFileContent(dir + kPackageChangesFile, ChangeLines(changes), &error)) {
    return fail(std::string(kPackageChangesFile) + " kann nicht geschrieben werden (" + error + ")",
                dir + kPackageChangesFile);
  }

  // The printed logbook of the year, with its changes as an appendix.
  CPrintDocument& document = ctx.printPortrait;
  // The shared portrait print document is cleared and refilled, so whatever it held before is
  // replaced by the package's report.
  document.Reset();
  BuildLogbookReport(document, LogbookReportSourceOf(ctx), period,
                     VisibleTripListColumns(ctx.options), false, ctx.options.GetMargins());
  std::vector<std::string> paragraphs;
  paragraphs.reserve(changes.size());
  for (const PackageChange& c : changes) paragraphs.push_back(ChangeParagraph(c));
  // With no changes, the appendix shows the fallback sentence instead of an empty list.
  AppendChangeAppendix(document, "Anhang: Änderungen im Jahr " + std::to_string(year), paragraphs,
                       "Im Änderungsprotokoll stehen für dieses Jahr keine Änderungen.", false,
                       ctx.options.GetMargins());
  const std::string pdf = PackagePdfName(year);
  if (!SavePrintDocumentAsPdf(document, false, dir + pdf)) {
    return fail("Die PDF-Datei kann nicht geschrieben werden", dir + pdf);
  }

  // The check report of the year.
  LogbookCheckRequest request;
  request.period = period;
  // The check covers only the year's period.
  const LogbookCheckResult checked = CheckOpenLogbook(ctx, request);
  const FindingFormat ff{dateFormat, ctx.files.LogbookFile.GetFileName()};
  if (!ReplaceFileContent(dir + kPackageReportText, FindingsText(checked.findings, ff), &error) ||
      !ReplaceFileContent(dir + kPackageReportJson, FindingsJson(checked.findings, ff), &error)) {
    return fail("Der Prüfbericht kann nicht geschrieben werden (" + error + ")", folder);
  }

  // The seal that closes the year, or a note that the year is open.
  const std::uint32_t sealId = ctx.document.seals.ClosingSealId(year);
  CJahresabschluss seal(ctx.files.LogbookFile);
  std::string sealText, sealJson;
  // A year counts as sealed only when a closing seal id exists and its record can be read;
  // otherwise both seal files say the year is open.
  if (sealId != 0 && seal.ReadById(sealId)) {
    sealText = YearSealOutput(sealId, seal.Fields(), OutputFormat::kText);
    sealJson = YearSealOutput(sealId, seal.Fields(), OutputFormat::kJson);
  } else {
    sealText = "Das Jahr " + std::to_string(year) + " ist nicht abgeschlossen.\n";
    sealJson = "{\n    \"year\": " + std::to_string(year) + ",\n    \"sealed\": false\n}\n";
  }
  if (!ReplaceFileContent(dir + kPackageSealText, sealText, &error) ||
      !ReplaceFileContent(dir + kPackageSealJson, sealJson, &error)) {
    return fail("Das Siegel kann nicht geschrieben werden (" + error + ")", folder);
  }

  // The checksums of every file, in the form `sha256sum -c` reads.
  r.files = {kGdpduIndexFile,    kGdpduDataFile,     kPackageChangesFile, kGdpduDtdFile,   pdf,
             kPackageReportText, kPackageReportJson, kPackageSealText,    kPackageSealJson};
  // Checksums are computed from the files as read back from disk, in the listed order; SHA256SUMS
  // is added to the list only afterwards, so it has no line of its own.
  std::string sums;
  for (const std::string& name : r.files) {
    std::string bytes;
    if (!ReadWhole(dir + name, bytes))
      return fail("Die Datei kann nicht gelesen werden", dir + name);
    sums += HashHex(Sha256Of(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) +
            "  " + name + "\n";
  }
  if (!ReplaceFileContent(dir + kPackageSums, sums, &error)) {
    return fail("SHA256SUMS kann nicht geschrieben werden (" + error + ")", dir + kPackageSums);
  }
  r.files.push_back(kPackageSums);
  // The zip holds exactly the listed files, so any other file lying in the folder is not packed.
  if (!WriteZip(folder, r.files, r.archive, error)) {
    return fail("Das Archiv kann nicht geschrieben werden (" + error + ")", r.archive);
  }
  r.ok = true;
  return r;
}

}  // namespace odolux

/*
 * Builds the GDPdU export. TripDataSet describes the trip table for a period, and IndexXml turns
 * that description into index.xml, passing every value through GdpduValue or GdpduCommentValue.
 * GdpduDtdText reads the DTD from the Qt resource. WriteGdpduExport stages the three files through
 * a FileSetReplacement, commits them together and reports the target path that failed, while
 * ExportTripsGdpdu asks for a location and shows the outcome.
 */
#include "ledger/GdpduExport.h"
#include "common/StringIds.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/DateRules.h"
#include "common/FileReplace.h"
#include "common/OutputText.h"
#include "common/PathText.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "ledger/CsvExport.h"
#include "ledger/TripExportMessages.h"
#include "ledger/TripLedger.h"
#include "platform/FileSetReplacement.h"
#include "toolkit/ExportMessages.h"

// Q_INIT_RESOURCE must be called outside of any namespace.
static void InitGdpduResource() {
  // The function-local static runs the registration once, on first use.
  static const bool done = [] {
    Q_INIT_RESOURCE(gdpdu);
    return true;
  }();
  (void)done;
}

namespace odolux {
namespace {

bool IsContinuationByte(char c) {
  // UTF-8 continuation bytes have the bit pattern 10xxxxxx.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts to at most `limit` bytes at the start of a character and outside an escape sequence.
void CutValue(std::string& text, std::size_t limit) {
  // The backing-off loop can read text[limit] because the text is longer than the limit; it stops
  // on a byte that starts a character.
  if (text.size() <= limit) return;
  std::size_t cut = limit;
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  // Every "&" of an escaped text opens a sequence; one without its ";" before the cut would
  // be split.
  if (cut > 0) {
    // Example: "a&amp;b" (7 bytes) with limit 4: byte 4 is 'm', the last "&" before it is at 1 and
    // its ";" at 5 lies past the cut, so the text becomes "a".
    const std::size_t amp = text.rfind('&', cut - 1);
    if (amp != std::string::npos) {
      const std::size_t semicolon = text.find(';', amp);
      if (semicolon == std::string::npos || semicolon >= cut) cut = amp;
    }
  }
  text.resize(cut);
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // CR and LF are dropped rather than escaped, so each value stays on one line; the four markup
  // characters become entities.
  for (char c : text) {
    switch (c) {
      case '\r':
      case '\n':
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '<':
        out += "&lt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

const char* TypeXml(int type) {
  // The primary key (0) and kGdpuNumeric both fall to the default and are written as plain
  // numeric.
  switch (std::clamp(type, 0, 5)) {
    case kGdpuAlphaNumeric:
      return "<AlphaNumeric/>";
    case kGdpuDate:
      return "<Date><Format>YYYY-MM-DD</Format></Date>";
    case kGdpuMoney:
      return "<Numeric><Accuracy>2</Accuracy></Numeric>";
    case kGdpuKm:
      return "<Numeric><Accuracy>1</Accuracy></Numeric>";
    default:
      return "<Numeric/>";
  }
}

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

// The value goes through GdpduValue, so it is escaped and cut before it is placed between the
// tags.
void Element(std::string& out, std::string_view tag, std::string_view value) {
  out += '<';
  out += tag;
  out += '>';
  out += GdpduValue(value);
  out += "</";
  out += tag;
  out += ">\r\n";
}

// The text goes through GdpduCommentValue, so it cannot close the comment early.
void Comment(std::string& out, std::string_view text) {
  out += "<!-- ";
  out += GdpduCommentValue(text);
  out += " -->\r\n";
}

// Only numeric, date and km columns get their own types; every other export type is alphanumeric,
// so no trip column becomes a key or money column.
int GdpuTypeOf(ExportColumnType type) {
  switch (type) {
    case ExportColumnType::kNumeric:
      return kGdpuNumeric;
    case ExportColumnType::kDate:
      return kGdpuDate;
    case ExportColumnType::kKm:
      return kGdpuKm;
    default:
      return kGdpuAlphaNumeric;
  }
}

}  // namespace

std::string GdpduValue(std::string_view text) {
  // The cut comes after escaping, so the 250-byte limit counts the entities: ten "&" characters
  // take 50 bytes.
  std::string value = Escape(XmlCharacters(text));
  CutValue(value, kGdpduValueBytes);
  return value;
}

std::string GdpduCommentValue(std::string_view text) {
  std::string escaped = Escape(XmlCharacters(text));
  // A blank between two hyphens keeps the comment well-formed.
  std::string value;
  value.reserve(escaped.size());
  for (char c : escaped) {
    // Example: "a--b" becomes "a- -b" and "---" becomes "- - -".
    if (c == '-' && !value.empty() && value.back() == '-') value += ' ';
    value += c;
  }
  // The inserted blanks count toward the limit, since the cut comes after them.
  CutValue(value, kGdpduValueBytes);
  return value;
}

std::string IndexXml(const GdpuDataSet& dataSet) {
  std::string out;
  Line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  Line(out, "<!DOCTYPE DataSet SYSTEM \"gdpdu-01-08-2002.dtd\">");
  Line(out, "<DataSet>");
  Element(out, "Version", dataSet.version);
  Line(out, "<DataSupplier>");
  Element(out, "Name", dataSet.supplierName);
  Element(out, "Location", dataSet.supplierLocation);
  Element(out, "Comment", dataSet.supplierComment);
  Line(out, "</DataSupplier>");
  Line(out, "<Media>");
  Element(out, "Name", "Datei " + std::to_string(dataSet.mediaNumber));
  for (const GdpuTable& table : dataSet.tables) {
    // A table without columns is left out entirely.
    if (table.columns.empty()) continue;
    Line(out, "<Table>");
    Element(out, "URL", table.url);
    Element(out, "Name", table.name);
    Element(out, "Description", table.description);
    Comment(out, table.rangeText);
    Line(out, "<Validity>");
    Line(out, "<Range>");
    Element(out, "From", ExportDate(table.from));
    Element(out, "To", ExportDate(table.to));
    Line(out, "</Range>");
    Line(out, "<Format>YYYY-MM-DD</Format>");
    Line(out, "</Validity>");
    Line(out, "<UTF8/>");
    Element(out, "DecimalSymbol", std::string(1, dataSet.decimalSymbol));
    Element(out, "DigitGroupingSymbol", std::string(1, dataSet.groupingSymbol));
    Line(out, "<VariableLength>");
    for (const GdpuColumn& column : table.columns) {
      // Any type at or below kGdpuPrimaryKey, negative ones included, makes a primary key column.
      const bool key = column.type <= kGdpuPrimaryKey;
      Line(out, key ? "<VariablePrimaryKey>" : "<VariableColumn>");
      Element(out, "Name", column.name);
      Line(out, TypeXml(column.type));
      if (!column.description.empty()) Comment(out, column.description);
      Line(out, key ? "</VariablePrimaryKey>" : "</VariableColumn>");
    }
    // Foreign keys follow all columns in a second pass, one for each column that names a
    // referenced table.
    for (const GdpuColumn& column : table.columns) {
      if (column.references.empty()) continue;
      Line(out, "<ForeignKey>");
      Element(out, "Name", column.name);
      Element(out, "References", column.references);
      Line(out, "</ForeignKey>");
    }
    Line(out, "</VariableLength>");
    Line(out, "</Table>");
  }
  Line(out, "</Media>");
  Line(out, "</DataSet>");
  return out;
}

GdpuDataSet TripDataSet(const TripExportSource& source, const CZeitraum& period,
                        const GdpduVehicle& vehicle, int dateFormat) {
  GdpuTable table;
  table.name = "fahrten";
  table.url = table.name + ".csv";
  // Names and descriptions come from consecutive string ids, one per export column, counted from
  // the first column's id.
  for (int column = 0; column < kTripExportColumns; ++column) {
    table.columns.push_back({source.texts.Text(msg::kTripColumnNameFirst + column),
                             GdpuTypeOf(TripExportColumnType(column)),
                             source.texts.Text(msg::kTripColumnDescriptionFirst + column), ""});
  }
  CZeitraum range = period;
  // For the whole logbook the range narrows to ClampedToMonth of the first and last listed dates;
  // with no listed date it stays open and From and To are written as empty dates.
  if (period.all) {
    const PeriodSummary summary = source.ledger.Summarize(period);
    if (!summary.firstListedDate.IsEmpty()) {
      range = CZeitraum(false, ClampedToMonth(summary.firstListedDate),
                        ClampedToMonth(summary.lastListedDate));
    }
  }
  table.from = range.all ? Date{} : range.start;
  table.to = range.all ? Date{} : range.end;
  table.rangeText = range.Text(source.texts, dateFormat);
  table.description = source.texts.Text(msg::kLogbookWord) + " " + vehicle.make + " " +
                      vehicle.plate + " " + table.rangeText;

  GdpuDataSet dataSet;
  dataSet.supplierName = vehicle.owner;
  dataSet.supplierLocation = source.texts.Text(msg::kGdpduSupplierLocation);
  dataSet.supplierComment = table.description;
  dataSet.decimalSymbol = source.decimalSymbol;
  // The grouping symbol is the other of comma and point: ',' gives '.', any other decimal symbol
  // gives ','.
  dataSet.groupingSymbol = source.decimalSymbol == ',' ? '.' : ',';
  dataSet.tables.push_back(std::move(table));
  return dataSet;
}

std::string GdpduDtdText() {
  InitGdpduResource();
  QFile file(QStringLiteral(":/gdpdu/gdpdu-01-08-2002.dtd"));
  // An unreadable resource yields an empty text, which WriteGdpduExport reports as a missing file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool WriteGdpduExport(const std::string& folder, const TripExportSource& source,
                      const CZeitraum& period, const GdpduVehicle& vehicle, int dateFormat,
                      std::string* failedPath, std::string* errorText) {
  // Forwards to the overload using the system's file system.
  return WriteGdpduExport(platform::SystemRecordFileSystem(), folder, source, period, vehicle,
                          dateFormat, failedPath, errorText);
}

bool WriteGdpduExport(platform::RecordFileSystem& fs, const std::string& folder,
                      const TripExportSource& source, const CZeitraum& period,
                      const GdpduVehicle& vehicle, int dateFormat, std::string* failedPath,
                      std::string* errorText) {
  // The three files are one set: an auditor's tool must never find a new index.xml beside an
  // old fahrten.csv. They are written apart and moved in together, or not at all.
  const auto fail = [&](const std::string& path, const std::string& error) {
    // Both outputs are optional; each is set only when given.
    if (failedPath) *failedPath = path;
    if (errorText) *errorText = error;
    return false;
  };
  platform::FileSetReplacement set(fs, folder);
  // An empty folder is reported as ".", the working folder.
  if (!set.IsOpen()) return fail(folder.empty() ? "." : folder, set.ErrorText());
  std::string error;
  // Each file is written to its staged path, but a failure names the target path, the one the user
  // chose.
  if (!ReplaceFileContent(fs, set.StagedPath(kGdpduIndexFile),
                          IndexXml(TripDataSet(source, period, vehicle, dateFormat)), &error)) {
    return fail(set.TargetPath(kGdpduIndexFile), error);
  }
  {
    // The block ends the text replacement after its commit, before the DTD is written and the set
    // is committed.
    TextFileReplacement lines(fs, set.StagedPath(kGdpduDataFile));
    WriteTripExportLines(lines, source, period);
    if (!lines.Commit(&error)) return fail(set.TargetPath(kGdpduDataFile), error);
  }
  const std::string dtd = GdpduDtdText();
  // An empty DTD counts as a failure and is reported with the system text for a missing file.
  if (dtd.empty()) {
    return fail(set.TargetPath(kGdpduDtdFile), std::generic_category().message(ENOENT));
  }
  if (!ReplaceFileContent(fs, set.StagedPath(kGdpduDtdFile), dtd, &error)) {
    return fail(set.TargetPath(kGdpduDtdFile), error);
  }
  // The names listed are the three staged above; a failure here is reported against the folder,
  // not a file.
  if (!set.Commit({kGdpduIndexFile, kGdpduDataFile, kGdpduDtdFile})) {
    return fail(folder.empty() ? "." : folder, set.ErrorText());
  }
  return true;
}

bool ExportTripsGdpdu(const TripExportSource& source, const CZeitraum& period,
                      const GdpduVehicle& vehicle, int dateFormat, SaveFileChooser& chooser,
                      const MessageContext& messages) {
  const std::optional<std::string> chosen =
      chooser.ChooseSaveFile(TripExportFileRequest(messages.texts));
  // Cancelling or an empty name ends with false and shows no message.
  if (!chosen || chosen->empty()) return false;
  std::string failedPath;
  std::string error;
  // Only the folder of the chosen name is used; the three file names are fixed.
  if (!WriteGdpduExport(FolderPart(*chosen), source, period, vehicle, dateFormat, &failedPath,
                        &error)) {
    messages.Show(msg::kFileError, MessageStyle::kWarning, {error, failedPath});
    return false;
  }
  messages.Show(msg::kGdpduExported, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux

#include "ledger/GdpduExport.h"
#include "common/StringIds.h"

#include <QFile>
#include <algorithm>

#include "common/DateRules.h"
#include "common/FileReplace.h"
#include "common/PathText.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "ledger/CsvExport.h"
#include "ledger/TripExportMessages.h"
#include "ledger/TripLedger.h"
#include "toolkit/ExportMessages.h"

// Q_INIT_RESOURCE must be called outside of any namespace.
static void InitGdpduResource() {
  static const bool done = [] {
    Q_INIT_RESOURCE(gdpdu);
    return true;
  }();
  (void)done;
}

namespace odolux {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts to at most `limit` bytes at the start of a character and outside an escape sequence.
void CutValue(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  std::size_t cut = limit;
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  // Every "&" of an escaped text opens a sequence; one without its ";" before the cut would
  // be split.
  if (cut > 0) {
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
  switch (std::clamp(type, 0, 5)) {
    case kGdpuAlphaNumeric:
      return "<AlphaNumeric/>";
    case kGdpuDate:
      return "<Date><Format>YYYY-MM-DD</Format></Date>";
    case kGdpuMoney:
    case 5:
      return "<Numeric><Accuracy>2</Accuracy></Numeric>";
    default:
      return "<Numeric/>";
  }
}

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

void Element(std::string& out, std::string_view tag, std::string_view value) {
  out += '<';
  out += tag;
  out += '>';
  out += GdpduValue(value);
  out += "</";
  out += tag;
  out += ">\r\n";
}

void Comment(std::string& out, std::string_view text) {
  out += "<!-- ";
  out += GdpduCommentValue(text);
  out += " -->\r\n";
}

int GdpuTypeOf(ExportColumnType type) {
  switch (type) {
    case ExportColumnType::kNumeric:
      return kGdpuNumeric;
    case ExportColumnType::kDate:
      return kGdpuDate;
    default:
      return kGdpuAlphaNumeric;
  }
}

}  // namespace

std::string GdpduValue(std::string_view text) {
  std::string value = Escape(text);
  CutValue(value, kGdpduValueBytes);
  return value;
}

std::string GdpduCommentValue(std::string_view text) {
  std::string escaped = Escape(text);
  // A blank between two hyphens keeps the comment well-formed.
  std::string value;
  value.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '-' && !value.empty() && value.back() == '-') value += ' ';
    value += c;
  }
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
      const bool key = column.type <= kGdpuPrimaryKey;
      Line(out, key ? "<VariablePrimaryKey>" : "<VariableColumn>");
      Element(out, "Name", column.name);
      Line(out, TypeXml(column.type));
      if (!column.description.empty()) Comment(out, column.description);
      Line(out, key ? "</VariablePrimaryKey>" : "</VariableColumn>");
    }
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
  for (int column = 0; column < kTripExportColumns; ++column) {
    table.columns.push_back({source.texts.Text(msg::kTripColumnNameFirst + column),
                             GdpuTypeOf(TripExportColumnType(column)),
                             source.texts.Text(msg::kTripColumnDescriptionFirst + column), ""});
  }
  CZeitraum range = period;
  if (period.all) {
    const PeriodSummary summary = source.ledger.Summarize(period);
    if (!summary.firstDate.IsEmpty()) {
      range = CZeitraum(false, ClampedToMonth(summary.firstDate), ClampedToMonth(summary.lastDate));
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
  dataSet.groupingSymbol = source.decimalSymbol == ',' ? '.' : ',';
  dataSet.tables.push_back(std::move(table));
  return dataSet;
}

std::string GdpduDtdText() {
  InitGdpduResource();
  QFile file(QStringLiteral(":/gdpdu/gdpdu-01-08-2002.dtd"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool WriteGdpduExport(const std::string& folder, const TripExportSource& source,
                      const CZeitraum& period, const GdpduVehicle& vehicle, int dateFormat,
                      std::string* failedPath, std::string* errorText) {
  const std::string index = folder + kGdpduIndexFile;
  if (!ReplaceFileContent(index, IndexXml(TripDataSet(source, period, vehicle, dateFormat)),
                          errorText)) {
    if (failedPath) *failedPath = index;
    return false;
  }
  const std::string data = folder + kGdpduDataFile;
  TextFileReplacement lines(data);
  WriteTripExportLines(lines, source, period);
  if (!lines.Commit(errorText)) {
    if (failedPath) *failedPath = data;
    return false;
  }
  const std::string dtd = GdpduDtdText();
  if (!dtd.empty()) ReplaceFileContent(folder + kGdpduDtdFile, dtd);
  return true;
}

bool ExportTripsGdpdu(const TripExportSource& source, const CZeitraum& period,
                      const GdpduVehicle& vehicle, int dateFormat, SaveFileChooser& chooser,
                      const MessageContext& messages) {
  const std::optional<std::string> chosen =
      chooser.ChooseSaveFile(TripExportFileRequest(messages.texts));
  if (!chosen || chosen->empty()) return false;
  std::string failedPath;
  std::string error;
  if (!WriteGdpduExport(FolderPart(*chosen), source, period, vehicle, dateFormat, &failedPath,
                        &error)) {
    messages.Show(msg::kFileError, MessageStyle::kWarning, {error, failedPath});
    return false;
  }
  messages.Show(msg::kGdpduExported, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux

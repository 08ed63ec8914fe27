/*
 * Turns report and audit data into what the command-line tool prints. Markup becomes plain text by
 * dropping only recognised tags, removing word joiners and collapsing blanks, and SectionOf
 * applies this to every report cell. SectionsOutput then writes the sections as aligned text,
 * semicolon CSV or indented JSON. For JSON, JsonCell and PlainNumber turn locale-formatted amounts
 * back into numbers and keep one unit per column. FindingsText and FindingsJson write the audit
 * findings, followed by a count and the logbook path.
 */
#include "app/CommandLineOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

#include "common/DateFormat.h"
#include "common/OutputText.h"
#include "common/TextCase.h"
#include "ledger/TripExport.h"
#include "toolkit/ReportLayout.h"

namespace odolux {
namespace {

// Removed from the text by WithoutWordJoiners before blanks are collapsed.
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// Tags of the label, rich-text and report markup; a break, a tab or a line separates words.
bool IsMarkupTag(std::string_view inner, bool* separates) {
  // Matching ignores case and one leading '/', so "<B>" and "</b>" both count. A "bg" tag needs
  // digits after it ("bg12"), and a "prozent" tag may carry an argument after a blank.
  std::string name = FoldCase(inner);
  if (!name.empty() && name[0] == '/') name.erase(0, 1);
  static constexpr std::array<std::string_view, 36> kNames = {
      "b",        "u",    "i",     "link",   "big",     "h1",     "br",     "br.5",    "line",
      "grayline", "blue", "red",   "green",  "gray",    "ltgray", "iwhite", "iblue",   "igreen",
      "iyellow",  "ired", "iview", "igear",  "itablet", "right",  "mark",   "tab",     "strong",
      "small",    "em",   "2",     "strike", "fill",    "dotted", "center", "prozent", "h2"};
  const bool known = std::find(kNames.begin(), kNames.end(), name) != kNames.end() ||
                     name.rfind("prozent ", 0) == 0 ||
                     (name.size() > 2 && name.rfind("bg", 0) == 0 &&
                      name.find_first_not_of("0123456789", 2) == std::string::npos);
  *separates =
      name == "br" || name == "br.5" || name == "tab" || name == "line" || name == "grayline";
  return known;
}

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      // A run of blanks becomes one space, and blanks at the start vanish because out is still
      // empty. The trailing space is trimmed below, so "  a \n b " gives "a b".
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string WithoutWordJoiners(std::string text) {
  for (std::size_t at = text.find(kWordJoiner); at != std::string::npos;
       at = text.find(kWordJoiner, at)) {
    text.erase(at, kWordJoiner.size());
  }
  return text;
}

// Characters of a UTF-8 text, for column widths.
std::size_t Width(std::string_view text) {
  std::size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte, so a three-byte "€" counts as one
  // character.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number in the format of `decimal` ("-1.234,56"), or nothing.
std::optional<double> PlainNumber(std::string_view number, char decimal) {
  // The grouping mark is whichever of '.' and ',' is not the decimal mark. It is skipped only
  // after a digit and before the decimal mark. With ',', "-1.234,56" becomes "-1234.56" and then
  // -1234.56. A minus sign that is not first, a second decimal mark or any other character gives
  // nothing.
  const char grouping = decimal == ',' ? '.' : ',';
  std::string plain;
  bool digits = false, decimalSeen = false;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digits = true;
    } else if (c == '-' && i == 0) {
      plain += c;
    } else if (c == grouping && digits && !decimalSeen) {
      continue;
    } else if (c == decimal && digits && !decimalSeen) {
      plain += '.';
      decimalSeen = true;
    } else {
      return std::nullopt;
    }
  }
  // Rejects a text without digits, such as "-", and one ending in the decimal mark ("12," has
  // become "12." here).
  if (!digits || plain.back() == '.') return std::nullopt;
  bool ok = false;
  const double value =
      QString::fromLatin1(plain.data(), static_cast<qsizetype>(plain.size())).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// A cell that shows a number in the format of `decimal`, optionally followed by " " + unit,
// as that number; anything else as a string, an empty cell as null. In a section whose cells
// carry their units, `columnUnit` is the column's unit: the first cell with one names it, a
// cell with another unit stays text.
QJsonValue JsonCell(const std::string& cell, const TableSection& section,
                    std::string* columnUnit = nullptr) {
  // Without a section unit, a cell stays a string unless cell units are set and the caller passes
  // a slot for the column unit.
  if (section.unit.empty() && !(!section.cellUnits.empty() && columnUnit)) return Q(cell);
  // An empty cell becomes null, both with a section unit and with cell units.
  if (cell.empty()) return QJsonValue();
  std::string_view number = cell;
  if (!section.unit.empty()) {
    const std::string suffix = " " + section.unit;
    // The suffix is cut only when something precedes it; a cell without the suffix is still parsed
    // as a bare number.
    if (number.size() > suffix.size() && number.substr(number.size() - suffix.size()) == suffix) {
      number.remove_suffix(suffix.size());
    }
  } else {
    // The unit is the text after the last blank. A cell with no blank gets an empty unit, which is
    // not among cellUnits, so that cell stays text.
    const std::size_t blank = number.rfind(' ');
    const std::string_view unit =
        blank == std::string_view::npos ? std::string_view() : number.substr(blank + 1);
    if (std::find(section.cellUnits.begin(), section.cellUnits.end(), unit) ==
        section.cellUnits.end()) {
      return Q(cell);
    }
    // Once a column has a unit, a cell with a different unit stays text: after "53,82 L", a later
    // "12 km" in the same column is written as a string.
    if (!columnUnit->empty() && *columnUnit != unit) return Q(cell);
    number = number.substr(0, blank);
    const std::optional<double> value = PlainNumber(number, section.decimal);
    if (!value) return Q(cell);
    *columnUnit = std::string(unit);
    return *value;
  }
  const std::optional<double> value = PlainNumber(number, section.decimal);
  return value ? QJsonValue(*value) : QJsonValue(Q(cell));
}

std::string Json(const QJsonDocument& doc) {
  const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string_view SubjectName(AuditFinding::Subject subject) {
  switch (subject) {
    case AuditFinding::Subject::kTrip:
      return "trip";
    case AuditFinding::Subject::kReceipt:
      return "receipt";
    case AuditFinding::Subject::kFile:
      break;
  }
  return "file";
}

}  // namespace

std::string PlainMarkup(std::string_view markup) {
  std::string out;
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      // An unknown tag, or a '<' with no '>' after it, is copied as text and scanning goes on
      // after the '<', so "<Kunde>" survives.
      const std::size_t close = markup.find('>', i + 1);
      bool separates = false;
      if (close != std::string_view::npos &&
          IsMarkupTag(markup.substr(i + 1, close - i - 1), &separates)) {
        if (separates) out += ' ';
        i = close + 1;
        continue;
      }
    }
    out += markup[i++];
  }
  return CollapseBlanks(WithoutWordJoiners(std::move(out)));
}

std::string MessageHeadline(std::string_view markup) {
  const std::string folded = FoldCase(markup);
  // The heading is searched without regard to case. Unless there is an opening tag and a closing
  // tag after it, the whole text is used.
  const std::size_t open = folded.find("<h1>");
  const std::size_t close = open == std::string::npos ? open : folded.find("</h1>", open);
  if (close == std::string::npos) return PlainMarkup(markup);
  return PlainMarkup(markup.substr(open + 4, close - open - 4));
}

TableSection SectionOf(const EvaluationReport& report) {
  TableSection section;
  section.title = PlainMarkup(report.header);
  for (const ReportLine& line : report.lines) {
    std::vector<std::string> cells;
    bool any = false;
    // Each cell is unwrapped by the report layout helpers before its markup is made plain.
    for (const std::string& cell : toolkit::SplitReportRow(line.text)) {
      cells.push_back(PlainMarkup(toolkit::ParseReportCell(cell).text));
      any = any || !cells.back().empty();
    }
    // A row whose cells are all empty, such as a separator line, is dropped.
    if (any) section.rows.push_back(std::move(cells));
  }
  return section;
}

std::string SectionsOutput(const std::vector<TableSection>& sections, OutputFormat format) {
  std::string out;
  if (format == OutputFormat::kJson) {
    QJsonArray array;
    for (const TableSection& s : sections) {
      QJsonArray rows;
      std::vector<std::string> units;  // per column, when the cells carry their units
      // Grows the per-column unit list only when asked. Returns null for sections without cell
      // units, which keeps JsonCell from looking for units.
      const auto unitOf = [&](std::size_t column) -> std::string* {
        if (s.cellUnits.empty()) return nullptr;
        if (units.size() <= column) units.resize(column + 1);
        return &units[column];
      };
      for (const auto& row : s.rows) {
        if (s.columns.empty()) {
          QJsonArray cells;
          for (std::size_t c = 0; c < row.size(); ++c) cells.append(JsonCell(row[c], s, unitOf(c)));
          rows.append(cells);
        } else {
          QJsonObject cells;
          // Keyed rows hold exactly the named columns: missing cells become null and extra cells
          // are dropped.
          for (std::size_t c = 0; c < s.columns.size(); ++c) {
            cells.insert(Q(s.columns[c]),
                         c < row.size() ? JsonCell(row[c], s, unitOf(c)) : QJsonValue());
          }
          rows.append(cells);
        }
      }
      QJsonObject section{{"title", Q(s.title)}};
      if (!s.unit.empty()) section.insert("unit", Q(s.unit));
      if (!s.cellUnits.empty()) {
        QJsonArray columnUnits;
        for (const std::string& unit : units) {
          // A column in which no cell fixed a unit is written as null.
          columnUnits.append(unit.empty() ? QJsonValue() : QJsonValue(Q(unit)));
        }
        section.insert("units", columnUnits);
      }
      if (!s.columns.empty()) {
        QJsonArray columns;
        for (const std::string& name : s.columns) columns.append(Q(name));
        section.insert("columns", columns);
      }
      section.insert("rows", rows);
      array.append(section);
    }
    return Json(QJsonDocument(QJsonObject{{"sections", array}}));
  }
  if (format == OutputFormat::kCsv) {
    for (const TableSection& s : sections) {
      const auto line = [&](const std::vector<std::string>& row) {
        // Every CSV line starts with the section title, so rows of different sections in one
        // output can be told apart.
        out += ExportTextCell(s.title);
        for (const std::string& cell : row) out += ";" + ExportTextCell(cell);
        out += "\r\n";
      };
      if (!s.columns.empty()) line(s.columns);
      for (const auto& row : s.rows) line(row);
    }
    return out;
  }
  for (const TableSection& section : sections) {
    TableSection s = section;
    // The header row is laid out like a data row, so it also counts toward the column widths.
    if (!s.columns.empty()) s.rows.insert(s.rows.begin(), s.columns);
    if (!out.empty()) out += '\n';
    out += s.title + '\n';
    std::vector<std::size_t> widths;
    // A row of one cell is a heading or a note: it does not widen the first column.
    for (const auto& row : s.rows) {
      if (row.size() < 2) continue;
      if (widths.size() < row.size()) widths.resize(row.size());
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    for (const auto& row : s.rows) {
      // Each line starts with two blanks: this one and the one added before the first cell.
      std::string line = " ";
      for (std::size_t c = 0; c < row.size(); ++c) {
        line += ' ' + row[c];
        // Pads the cell to the column width plus one blank. With the blank before the next cell,
        // the widest cell is followed by two blanks; for example, a width of 5 and cell "ab" add 4
        // blanks. The last cell is never padded.
        if (c + 1 < row.size())
          line.append(widths[c] - std::min(widths[c], Width(row[c])) + 1, ' ');
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + '\n';
    }
  }
  // Only the text output passes through ValidUtf8; the CSV branch returns earlier, and JSON comes
  // from Qt.
  return ValidUtf8(out);
}

std::string FindingsText(const std::vector<AuditFinding>& findings, const FindingFormat& format) {
  std::string out;
  for (const AuditFinding& f : findings) {
    std::string where;
    switch (f.subject) {
      case AuditFinding::Subject::kTrip:
        // A trip that is no longer in the logbook has neither number nor date.
        where = f.number.empty() && f.date.IsEmpty()
                    ? std::string("Fahrt")
                    : "Fahrt " + f.number + " vom " + FormatDate(f.date, format.dateFormat);
        break;
      case AuditFinding::Subject::kReceipt:
        where = "Beleg " + (f.number.empty() ? std::string("ohne Nummer") : f.number) + " vom " +
                FormatDate(f.date, format.dateFormat);
        break;
      case AuditFinding::Subject::kFile:
        where = "Datei";
        break;
    }
    // Trips and receipts carry their id; file findings have none.
    if (f.subject != AuditFinding::Subject::kFile) where += " (Id " + std::to_string(f.id) + ")";
    out += where + " [" + std::string(AuditKindName(f.kind)) + "]: " + f.sentence + '\n';
  }
  // The summary line is always written, also without findings, and its word changes between one
  // finding and several.
  if (findings.empty()) {
    out += "Keine Befunde: " + format.path + '\n';
  } else {
    out += std::to_string(findings.size()) + (findings.size() == 1 ? " Befund: " : " Befunde: ") +
           format.path + '\n';
  }
  return out;
}

std::string FindingsJson(const std::vector<AuditFinding>& findings, const FindingFormat& format) {
  QJsonArray array;
  for (const AuditFinding& f : findings) {
    QJsonObject o{{"kind", Q(AuditKindName(f.kind))},
                  {"subject", Q(SubjectName(f.subject))},
                  {"text", Q(f.sentence)}};
    // File findings leave out date, number and id; an empty date is written as null.
    if (f.subject != AuditFinding::Subject::kFile) {
      o.insert("date", f.date.IsEmpty() ? QJsonValue() : QJsonValue(Q(FormatStorageDate(f.date))));
      o.insert("number", Q(f.number));
      o.insert("id", static_cast<qint64>(f.id));
    }
    array.append(o);
  }
  return Json(QJsonDocument(QJsonObject{{"file", Q(format.path)},
                                        {"count", static_cast<qint64>(findings.size())},
                                        {"findings", array}}));
}

}  // namespace odolux

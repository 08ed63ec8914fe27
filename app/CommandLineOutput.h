#pragma once
// What the command-line tool writes: markup made plain, tables of report cells as aligned text,
// CSV or JSON, and the findings of the audit check as text or JSON.
#include <string>
#include <string_view>
#include <vector>

#include "app/LogbookAudit.h"
#include "costs/EvaluationSource.h"

namespace odolux {

// Markup as one line of plain text: line breaks become blanks, tags are dropped, runs of
// blanks shrink to one. Text that only looks like a tag ("<Kunde>") stays.
std::string PlainMarkup(std::string_view markup);

// A message box text as one line: its heading when it has one ("<h1>…</h1>"), else the text.
std::string MessageHeadline(std::string_view markup);

struct TableSection {
  std::string title;
  std::vector<std::vector<std::string>> rows;  // plain cells
  // The column names. Text and CSV write them as the first row; in JSON every row becomes an
  // object keyed by them. Empty: no header, rows are arrays.
  std::vector<std::string> columns;
  // The unit of the section's amounts ("EUR"). When set, JSON names it once for the section and
  // writes every cell that holds a number in the format of `decimal` ("1.234,56", also with the
  // unit after it) as a number, an empty cell as null.
  std::string unit;
  // Without a section unit, the units its cells may carry ("L", "km", "EUR"): JSON writes
  // such a cell ("53,82 L") as a number and names the unit once per column ("units", null
  // where a column has none).
  std::vector<std::string> cellUnits;
  char decimal = ',';
};

// The report's heading and its rows with plain cells; separator rows are left out.
TableSection SectionOf(const EvaluationReport& report);

enum class OutputFormat { kText, kCsv, kJson };

// Text: each title, then its rows in columns padded to the widest cell. CSV: one line per row,
// the section's title first, cells quoted and separated by ";", CR LF. JSON: an array of
// sections with title, unit (when named) and rows. Every output is valid UTF-8.
std::string SectionsOutput(const std::vector<TableSection>& sections, OutputFormat format);

struct FindingFormat {
  int dateFormat = 0;
  std::string path;  // the logbook, named in the summary
};
// One line per finding, then a summary line.
std::string FindingsText(const std::vector<AuditFinding>& findings, const FindingFormat& format);
// {"file": …, "count": …, "findings": [{kind, subject, date, number, id, text}]}; dates as
// "yyyy-mm-dd".
std::string FindingsJson(const std::vector<AuditFinding>& findings, const FindingFormat& format);

}  // namespace odolux

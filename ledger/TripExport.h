#pragma once
// The trip lines that the CSV and the GDPdU export write: 20 columns per trip, texts cleaned
// and quoted, dates as year-month-day, distances in the km format, struck trips marked "x".
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class CDriverList;
class CZeitraum;
class TextFileReplacement;
class TextSource;
class TripLedger;
struct TripEntry;

inline constexpr int kTripExportColumns = 20;

// GDPdU column types of the export columns.
enum class ExportColumnType { kNumeric, kAlphaNumeric, kDate, kKm /* one decimal */ };
ExportColumnType TripExportColumnType(int column);

// What the trip exports read: the open logbook's trips and drivers and the number and time
// formats in force.
struct TripExportSource {
  const TripLedger& ledger;
  const CDriverList& drivers;
  const TextSource& texts;   // column names and descriptions, through the translation
  char decimalSymbol = ',';  // of the km format; "." groups when it is ",", else ","
  int language = 0;          // the French language writes times as "9h05"
  // For a file a spreadsheet opens: a text cell that begins like a formula ("=", "+", "-",
  // "@", a tab) starts with an apostrophe, so it is shown as the text it is. The GDPdU data
  // file keeps the exact text.
  bool formulaSafe = false;
};

// The trips of the period in ledger order, struck ones included.
std::vector<const TripEntry*> SelectTrips(const TripLedger& ledger, const CZeitraum& period);

// "2024-03-05"; a day beyond the month's length is written as its last day; "0000-00-00" for
// no date.
std::string ExportDate(const Date& date);
// A text cell: carriage returns dropped, line feeds as blanks, double quotes as apostrophes,
// bytes that are not UTF-8 as U+FFFD, enclosed in double quotes; with `formulaSafe` a text
// that begins like a formula gets an apostrophe in front.
std::string ExportTextCell(std::string_view text, bool formulaSafe = false);

// The column names joined with ";" and CR LF.
std::string TripExportHeaderLine(const TextSource& texts);
// Appends one record line (20 values joined with ";", then CR LF).
void AppendTripExportLine(std::string& out, const TripEntry& trip, const TripExportSource& source);
// The record lines of the period's trips.
std::string TripExportLines(const TripExportSource& source, const CZeitraum& period);
// The same lines written into a file being replaced, without building them whole.
void WriteTripExportLines(TextFileReplacement& file, const TripExportSource& source,
                          const CZeitraum& period);

}  // namespace odolux

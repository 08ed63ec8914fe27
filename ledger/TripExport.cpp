/*
 * Builds the semicolon-separated trip records. Small helpers append numbers, zero-padded dates and
 * quoted text cells straight into one growing string, and AppendTripExportLine joins them in the
 * fixed column order that TripExportColumnType describes. TripExportLines builds every line of a
 * period in memory. WriteTripExportLines hands each line to the file being replaced as it goes.
 * Both pick trips by their start date only.
 */
#include "ledger/TripExport.h"

#include <charconv>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/FileReplace.h"
#include "common/KmFormat.h"
#include "common/OutputText.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "data/CFahrt.h"
#include "data/DriverList.h"
#include "ledger/TripExportMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

void AppendNumber(std::string& out, long long value) {
  char buffer[24];
  // 24 bytes hold any long long with its sign, so the conversion never runs out of room.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendPadded(std::string& out, int value, int width) {
  char buffer[16];
  // The sign is written before the padding, and the width counts digits only: -5 at width 2 gives
  // "-05".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
  if (value < 0) out += '-';
  for (int n = static_cast<int>(result.ptr - buffer); n < width; ++n) out += '0';
  out.append(buffer, result.ptr);
}

void AppendDate(std::string& out, const Date& date) {
  if (date.IsEmpty()) {
    out += "0000-00-00";
    return;
  }
  // A day past the month's end is written as the month's last day, so 2023-02-30 becomes
  // 2023-02-28.
  const Date day = ClampedToMonth(date);
  AppendPadded(out, day.year, 4);
  out += '-';
  AppendPadded(out, day.month, 2);
  out += '-';
  AppendPadded(out, day.day, 2);
}

// The first characters with which a spreadsheet starts a formula; some skip a leading tab.
bool StartsLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t").find(text.front()) != std::string_view::npos;
}

void AppendTextCell(std::string& out, std::string_view text, bool formulaSafe) {
  std::string valid;
  // Only text that is not valid UTF-8 is copied; valid text is read in place.
  if (!IsValidUtf8(text)) {
    valid = ValidUtf8(text);
    text = valid;
  }
  out += '"';
  if (formulaSafe) {
    // Judged on the text as it is written: without its carriage returns.
    const std::size_t first = text.find_first_not_of('\r');
    // Leading carriage returns are skipped before the test, so "\r=1" still gets the apostrophe. A
    // text made only of carriage returns gets none.
    if (first != std::string_view::npos && StartsLikeFormula(text.substr(first))) out += '\'';
  }
  // Most texts hold none of the three characters: copy the runs between them whole.
  std::size_t from = 0;
  for (std::size_t at; (at = text.find_first_of("\r\n\"", from)) != std::string_view::npos;
       from = at + 1) {
    out.append(text.substr(from, at - from));
    // A carriage return adds nothing, a line feed becomes a blank and a double quote becomes an
    // apostrophe. No cell can then break the line or the quoting: "a\r\nb" becomes "a b".
    if (text[at] != '\r') out += text[at] == '\n' ? ' ' : '\'';
  }
  out.append(text.substr(from));
  out += '"';
}

}  // namespace

ExportColumnType TripExportColumnType(int column) {
  // The numbers follow AppendTripExportLine: 0–1 are id and day number, 3–4 start and end date,
  // 15–17 start odometer, end odometer and distance, and 18 the entry date.
  switch (column) {
    case 0:
    case 1:
      return ExportColumnType::kNumeric;
    case 15:
    case 16:
    case 17:
      return ExportColumnType::kKm;
    case 3:
    case 4:
    case 18:
      return ExportColumnType::kDate;
    default:
      return ExportColumnType::kAlphaNumeric;
  }
}

std::vector<const TripEntry*> SelectTrips(const TripLedger& ledger, const CZeitraum& period) {
  std::vector<const TripEntry*> trips;
  // The pointers point into the ledger's entries and stay usable only while the ledger is not
  // changed.
  trips.reserve(ledger.Entries().size());
  for (const TripEntry& entry : ledger.Entries()) {
    if (period.Contains(entry.startDate)) trips.push_back(&entry);
  }
  return trips;
}

std::string ExportDate(const Date& date) {
  std::string out;
  AppendDate(out, date);
  return out;
}

std::string ExportTextCell(std::string_view text, bool formulaSafe) {
  std::string out;
  AppendTextCell(out, text, formulaSafe);
  return out;
}

std::string TripExportHeaderLine(const TextSource& texts) {
  std::string line;
  for (int column = 0; column < kTripExportColumns; ++column) {
    if (column > 0) line += ';';
    // The names are the twenty consecutive texts starting at kTripColumnNameFirst.
    line += texts.Text(msg::kTripColumnNameFirst + column);
  }
  line += "\r\n";
  return ValidUtf8(line);
}

void AppendTripExportLine(std::string& out, const TripEntry& trip, const TripExportSource& source) {
  AppendNumber(out, trip.id);
  out += ';';
  AppendNumber(out, trip.dayNumber);
  out += ';';
  out += CFahrt::TypeLetter(trip.type);
  out += ';';
  AppendDate(out, trip.startDate);
  out += ';';
  // A trip without an end date gets its start date in the end-date column.
  AppendDate(out, trip.endDate.IsEmpty() ? trip.startDate : trip.endDate);
  out += ';';
  out += FormatTime(trip.startTime, source.language);
  out += ';';
  out += FormatTime(trip.endTime, source.language);
  out += ';';
  AppendTextCell(out, trip.start.street, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.start.city, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.destination.street, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.destination.city, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.route, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.purpose, source.formulaSafe);
  out += ';';
  AppendTextCell(out, trip.note, source.formulaSafe);
  out += ';';
  // The driver is written by name, looked up from the id, and is quoted like the other texts.
  AppendTextCell(out, source.drivers.NameOfId(static_cast<std::uint32_t>(trip.driverId)),
                 source.formulaSafe);
  out += ';';
  out += KmText(trip.startOdometer, source.decimalSymbol);
  out += ';';
  out += KmText(trip.EndOdometer(), source.decimalSymbol);
  out += ';';
  out += KmText(trip.distance, source.decimalSymbol);
  out += ';';
  AppendDate(out, trip.entryDate);
  out += ';';
  // The last column stays empty unless the trip is struck.
  if (trip.struck) out += 'x';
  out += "\r\n";
}

std::string TripExportLines(const TripExportSource& source, const CZeitraum& period) {
  std::string out;
  const std::vector<const TripEntry*> trips = SelectTrips(source.ledger, period);
  // 256 bytes per trip is only an estimate; the string still grows past it.
  out.reserve(trips.size() * 256);
  for (const TripEntry* trip : trips) AppendTripExportLine(out, *trip, source);
  return out;
}

void WriteTripExportLines(TextFileReplacement& file, const TripExportSource& source,
                          const CZeitraum& period) {
  // Applies the same filter as SelectTrips while walking, so no list of pointers is built.
  // WriteIfFull is called after every whole line.
  for (const TripEntry& trip : source.ledger.Entries()) {
    if (!period.Contains(trip.startDate)) continue;
    AppendTripExportLine(file.Buffer(), trip, source);
    file.WriteIfFull();
  }
}

}  // namespace odolux

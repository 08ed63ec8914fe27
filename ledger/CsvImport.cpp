/*
 * Turns CSV bytes into a preview of import rows. PreviewCsv reads the table and takes the first
 * record as the header. It uses the given mapping or guesses one, recognising its own export
 * exactly and otherwise applying keyword rules. It requires a date column, chooses the decimal
 * symbol by a vote over the km columns, and passes each later record to RowReader. RowReader takes
 * cells through the mapping and parses dates, times, km and trip types into the draft fields. It
 * leaves the row unreadable, skipped, a trip or a draft. MappingText and ParseMapping write and
 * read mappings as field=column pairs.
 */
#include "ledger/CsvImport.h"

#include <charconv>
#include <cmath>

#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/TextCase.h"
#include "common/TextEdit.h"
#include "common/TextSource.h"
#include "data/DriverList.h"
#include "ledger/Drafts.h"
#include "ledger/ImportMessages.h"
#include "ledger/TripExport.h"
#include "ledger/TripExportMessages.h"
#include "ledger/TripMessages.h"

namespace odolux {
namespace {

// The blanks around a cell, a header or a mapping part.
constexpr std::string_view kCellBlanks = " \t\r\n";

// Indexed by ImportField's value, so this list must keep the enum's order; ImportFieldName,
// MappingText and ParseMapping all rely on that.
constexpr const char* kFieldNames[kImportFieldCount] = {"date",
                                                        "end-date",
                                                        "start-time",
                                                        "end-time",
                                                        "start-km",
                                                        "end-km",
                                                        "distance",
                                                        "start-place",
                                                        "start-street",
                                                        "destination-place",
                                                        "destination-street",
                                                        "purpose",
                                                        "partner",
                                                        "route",
                                                        "type",
                                                        "driver",
                                                        "struck"};

// Our own export's columns, by field (-1: not exported as such).
constexpr int kOwnColumns[kImportFieldCount] = {3,  4, 5,  6,  15, 16, 17, 8, 7,
                                                10, 9, 12, 13, 11, 2,  14, 19};

// Succeeds only when the whole text is the number. from_chars stops at the first non-digit, so the
// end check rejects "12a". A leading '+' or blank fails, a leading '-' passes, and overflow
// returns false.
bool ParseInt(std::string_view s, int& value) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Header words that name a field, tried field by field in this order so that the longer
// names ("Enddatum") are taken before the short ones ("Datum").
struct GuessRule {
  ImportField field;
  std::vector<std::string_view> words;
};

// Built once. Order matters because words of five letters or more also match by containment. If
// kDate came before kEndDate, "datum" would take an "Enddatum" column. For the same reason, start
// streets are tried before start places, which include the word "start".
const std::vector<GuessRule>& GuessRules() {
  static const std::vector<GuessRule> rules = {
      {ImportField::kStruck, {"gestrichen"}},
      {ImportField::kEndDate, {"enddatum", "end date", "ankunftsdatum", "end-datum"}},
      {ImportField::kDate, {"startdatum", "datum", "date", "tag", "day"}},
      {ImportField::kEndTime, {"endzeit", "ankunft", "end time", "arrival", "bis"}},
      {ImportField::kStartTime,
       {"startzeit", "abfahrt", "uhrzeit", "start time", "departure", "zeit", "time"}},
      {ImportField::kStartOdometer,
       {"anfangsstand", "km start", "start km", "km-stand start", "start odometer", "km anfang"}},
      {ImportField::kEndOdometer,
       {"endstand", "km ende", "end km", "km-stand ende", "end odometer", "km-stand"}},
      {ImportField::kDistance,
       {"strecke", "distanz", "entfernung", "distance", "gefahrene km", "kilometer", "km"}},
      {ImportField::kStartStreet,
       {"start-strasse", "start-straße", "startstrasse", "startstraße", "start street"}},
      {ImportField::kDestinationStreet,
       {"ziel-strasse", "ziel-straße", "zielstrasse", "zielstraße", "destination street"}},
      {ImportField::kStartPlace, {"start-ort", "startort", "abfahrtsort", "start", "von", "from"}},
      {ImportField::kDestinationPlace,
       {"ziel-ort", "zielort", "ziel", "nach", "to", "destination"}},
      {ImportField::kPurpose, {"fahrtzweck", "zweck", "anlass", "purpose", "grund"}},
      {ImportField::kPartner,
       {"geschäftspartner", "partner", "kunde", "customer", "notizen", "notiz", "bemerkung"}},
      {ImportField::kRoute, {"route", "via"}},
      {ImportField::kTripType, {"fahrt-typ", "fahrttyp", "fahrtart", "typ", "art", "type"}},
      {ImportField::kDriver, {"fahrer", "driver"}},
  };
  return rules;
}

// A header cell names a word when it is the word, or for words of five letters and more,
// holds it.
bool NamesWord(const std::string& folded, std::string_view word) {
  // Expects a case-folded cell. Example: "km" matches only a cell that is exactly "km", while
  // "datum" also matches "reisedatum".
  if (folded == word) return true;
  return word.size() >= 5 && folded.find(word) != std::string::npos;
}

// Returns nothing for a blank cell (no type given), -1 for text that names no type, and otherwise
// the trip type. After folding, exact letters or prefixes decide: "Privatfahrt" starts with "priv"
// and gives kPrivate.
std::optional<int> TripTypeOf(std::string_view text) {
  const std::string t = FoldCase(Trim(text, kCellBlanks));
  if (t.empty()) return std::nullopt;
  auto starts = [&](std::string_view w) { return t.rfind(w, 0) == 0; };
  if (t == "g" || t == "b" || starts("gesch") || starts("dienst") || starts("business"))
    return CFahrt::kBusiness;
  if (t == "p" || starts("priv")) return CFahrt::kPrivate;
  if (t == "w" || starts("wohn") || starts("whg") || starts("arbeitsweg") || starts("commut") ||
      starts("home"))
    return CFahrt::kHomeToWork;
  return -1;
}

// Only digits, '.', ',', '-' and blanks are allowed. This keeps dates or words in a km column from
// voting on the decimal symbol.
bool IsNumberCell(std::string_view s) {
  s = Trim(s, kCellBlanks);
  if (s.empty()) return false;
  for (char ch : s) {
    if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '-' || ch == ' '))
      return false;
  }
  return true;
}

}  // namespace

const char* ImportFieldName(ImportField field) {
  return kFieldNames[static_cast<int>(field)];
}

// Unmapped fields are left out and columns are written 1-based. Example: date in column 0 and
// distance in column 5 give "date=1;distance=6".
std::string MappingText(const ColumnMapping& mapping) {
  std::string text;
  for (int f = 0; f < kImportFieldCount; ++f) {
    if (mapping.column[static_cast<std::size_t>(f)] < 0) continue;
    if (!text.empty()) text += ';';
    text += kFieldNames[f];
    text += '=';
    text += std::to_string(mapping.column[static_cast<std::size_t>(f)] + 1);
  }
  return text;
}

std::optional<ColumnMapping> ParseMapping(std::string_view text,
                                          const std::vector<std::string>& header, int* error,
                                          std::string* argument) {
  ColumnMapping mapping;
  std::size_t from = 0;
  // Parts are split at ';' or ','. Blank parts are skipped, so leading, doubled or trailing
  // separators do no harm. The <= lets the part after the last separator be read before from moves
  // past the end.
  while (from <= text.size()) {
    std::size_t end = text.find_first_of(";,", from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = Trim(text.substr(from, end - from), kCellBlanks);
    from = end + 1;
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    const std::string_view name = Trim(part.substr(0, eq), kCellBlanks);
    const std::string_view column =
        eq == std::string_view::npos ? std::string_view() : Trim(part.substr(eq + 1), kCellBlanks);
    int field = -1;
    for (int f = 0; f < kImportFieldCount; ++f) {
      if (name == kFieldNames[f]) field = f;
    }
    int index = -1;
    // A number of 1 or more is a 1-based column. Any other text is compared with the trimmed
    // header cells, ignoring case, and the last matching cell wins. The number is not checked
    // against the header's length.
    if (int number = 0; ParseInt(column, number) && number >= 1) {
      index = number - 1;
    } else {
      for (std::size_t c = 0; c < header.size(); ++c) {
        if (!column.empty() && EqualsIgnoreCase(Trim(header[c], kCellBlanks), column))
          index = static_cast<int>(c);
      }
    }
    // The first bad part ends parsing. An unknown field and an unknown column both give
    // kMappingUnknownColumn. The out-parameters may be null and are written only on failure.
    if (field < 0 || index < 0) {
      if (error) *error = msg::kMappingUnknownColumn;
      if (argument) *argument = std::string(part);
      return std::nullopt;
    }
    mapping.column[static_cast<std::size_t>(field)] = index;
  }
  return mapping;
}

// Needs exactly kTripExportColumns cells, each equal after trimming to the title from consecutive
// message ids starting at kTripColumnNameFirst. A file exported under another translation is
// therefore not recognised.
bool IsOwnExportHeader(const std::vector<std::string>& header, const TextSource& texts) {
  if (header.size() != static_cast<std::size_t>(kTripExportColumns)) return false;
  for (int c = 0; c < kTripExportColumns; ++c) {
    if (Trim(header[static_cast<std::size_t>(c)], kCellBlanks) !=
        texts.Text(msg::kTripColumnNameFirst + c))
      return false;
  }
  return true;
}

ColumnMapping GuessMapping(const std::vector<std::string>& header, const TextSource& texts) {
  ColumnMapping mapping;
  if (IsOwnExportHeader(header, texts)) {
    for (int f = 0; f < kImportFieldCount; ++f)
      mapping.column[static_cast<std::size_t>(f)] = kOwnColumns[f];
    mapping.ownExport = true;
    return mapping;
  }
  std::vector<std::string> folded;
  for (const std::string& cell : header) folded.push_back(FoldCase(Trim(cell, kCellBlanks)));
  // A column, once taken, serves no other field.
  std::vector<bool> taken(header.size(), false);
  // Fields are tried in rule order and words in listed order; the first free cell naming the word
  // wins. Example: with header "Datum;Zeit;km", "datum" gives column 0 to the date, "zeit" gives
  // column 1 to the start time, and "km" gives column 2 to the distance.
  for (const GuessRule& rule : GuessRules()) {
    for (std::string_view word : rule.words) {
      if (mapping[rule.field] >= 0) break;
      for (std::size_t c = 0; c < folded.size(); ++c) {
        if (!taken[c] && NamesWord(folded[c], word)) {
          mapping[rule.field] = static_cast<int>(c);
          taken[c] = true;
          break;
        }
      }
    }
  }
  return mapping;
}

// Votes over at most records 1 to 199 (record 0 is the header), using only number cells in the
// given columns. The last separator in a cell casts the vote. Example: "12.345,6" votes comma,
// "1,234.5" votes dot, and "1.234" casts no vote.
char DetectDecimal(const std::vector<CsvRecord>& records, const std::vector<int>& columns) {
  int comma = 0, dot = 0;
  for (std::size_t r = 1; r < records.size() && r < 200; ++r) {
    for (int c : columns) {
      // Unmapped (-1) columns and records too short to reach the column are skipped.
      if (c < 0 || static_cast<std::size_t>(c) >= records[r].cells.size()) continue;
      const std::string_view cell =
          Trim(records[r].cells[static_cast<std::size_t>(c)], kCellBlanks);
      if (!IsNumberCell(cell)) continue;
      const std::size_t last = cell.find_last_of(".,");
      if (last == std::string_view::npos) continue;
      const std::size_t digits = cell.size() - last - 1;
      const bool both = cell.find(cell[last] == ',' ? '.' : ',') != std::string_view::npos;
      // Three digits after a lone separator may be a thousands group: no vote.
      if (digits == 3 && !both) continue;
      (cell[last] == ',' ? comma : dot)++;
    }
  }
  // A tie, including no votes at all, returns 0 so the caller falls back to its own default.
  if (comma == dot) return 0;
  return comma > dot ? ',' : '.';
}

// Drops a trailing "km" in any case, then blanks and apostrophes. A '-' is kept only as the first
// character, and any other stray character fails. Example: "1 234,5 km" passes "1234,5" to
// ParseKm.
std::optional<int> ReadKmCell(std::string_view text, char decimal) {
  std::string_view s = Trim(text, kCellBlanks);
  if (s.size() >= 2 && EqualsIgnoreCase(s.substr(s.size() - 2), "km"))
    s = Trim(s.substr(0, s.size() - 2), kCellBlanks);
  std::string cell;
  bool digits = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '-' && i == 0) {
    } else if (ch == ' ' || ch == '\'') {
      continue;  // blanks and apostrophes group digits in some files
    } else if (ch != '.' && ch != ',') {
      return std::nullopt;
    }
    cell += ch;
  }
  // A cell of separators alone, such as "," or "-", has no digits and fails. Cells over 16
  // characters are refused before ParseKm sees them.
  if (!digits || cell.size() > 16) return std::nullopt;
  const std::int64_t tenths = ParseKm(cell, decimal);
  // The bound keeps the result within int before the cast.
  if (tenths > 2000000000 || tenths < -2000000000) return std::nullopt;
  return static_cast<int>(tenths);
}

// Without ':', 'h' or '.', the cell must be exactly four digits in HHMM form. Otherwise the hours
// come before the first separator, the minutes must be two digits, and seconds after a second ':'
// are checked (0 to 59) and then dropped. Example: "8:15:30" gives 8:15.
std::optional<Time> ParseImportTime(std::string_view text) {
  std::string_view s = Trim(text, kCellBlanks);
  if (s.empty()) return std::nullopt;
  int h = 0, m = 0;
  const std::size_t sep = s.find_first_of(":h.");
  if (sep == std::string_view::npos) {
    if (s.size() != 4 || !ParseInt(s.substr(0, 2), h) || !ParseInt(s.substr(2), m))
      return std::nullopt;
  } else {
    std::string_view minutes = s.substr(sep + 1);
    if (const std::size_t sec = minutes.find(':'); sec != std::string_view::npos) {
      int seconds = 0;
      if (!ParseInt(minutes.substr(sec + 1), seconds) || seconds < 0 || seconds > 59)
        return std::nullopt;
      minutes = minutes.substr(0, sec);
    }
    if (!ParseInt(s.substr(0, sep), h) || minutes.size() != 2 || !ParseInt(minutes, m))
      return std::nullopt;
  }
  if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  return Time{h, m};
}

// Any time after the first blank or 'T' is split off. The date needs three numbers joined by one
// repeated separator: '-', '.' or '/'. A four-digit first part means year, month, day; otherwise
// the order is day, month, year, and a two-digit year gets 2000 added. Example: "5.3.25" gives 5
// March 2025.
std::optional<Date> ParseImportDate(std::string_view text, Time* timeAfter) {
  std::string_view s = Trim(text, kCellBlanks);
  std::string_view timePart;
  if (const std::size_t split = s.find_first_of(" T"); split != std::string_view::npos) {
    timePart = Trim(s.substr(split + 1), kCellBlanks);
    s = s.substr(0, split);
  }
  int parts[3] = {};
  std::size_t lengths[3] = {};
  char sep = 0;
  std::size_t from = 0;
  for (int p = 0; p < 3; ++p) {
    std::size_t end = p < 2 ? s.find_first_of("-./", from) : s.size();
    // Fewer than two separators fail. The third piece runs to the end, so any extra text makes
    // ParseInt fail.
    if (end == std::string_view::npos) return std::nullopt;
    if (p == 0) sep = s[end];
    // The first separator fixes the second, so "05.03/2025" is refused.
    if (p == 1 && s[end] != sep) return std::nullopt;
    const std::string_view piece = s.substr(from, end - from);
    if (!ParseInt(piece, parts[p])) return std::nullopt;
    lengths[p] = piece.size();
    from = end + 1;
  }
  Date d;
  if (lengths[0] == 4) {
    d = Date{parts[2], parts[1], parts[0]};  // year first
  } else {
    int year = parts[2];
    if (lengths[2] == 2)
      year += 2000;
    else if (lengths[2] != 4)
      return std::nullopt;
    d = Date{parts[0], parts[1], year};
  }
  if (d.year < 1900 || d.year > 2200 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.month, d.year))
    return std::nullopt;
  // The time is written only when one is present and valid. A bad time leaves *timeAfter unchanged
  // and does not fail the date. Example: "2025-03-05T08:15:00Z" is cut at 'Z' and gives 08:15.
  if (timeAfter) {
    // A zone or fraction after the time ("08:15:00Z", "08:15:00.000") is not looked at.
    if (!timePart.empty()) {
      const std::size_t cut = timePart.find_first_of("Z+.");
      if (auto t = ParseImportTime(timePart.substr(0, cut))) *timeAfter = *t;
    }
  }
  return d;
}

namespace {

// Built for one record and used only during Read, holding references to the record, the preview
// and the row. A failure does not stop reading the other fields, but only the first reason is
// kept.
struct RowReader {
  const CsvRecord& record;
  const CsvPreview& preview;
  const CsvImportSource& source;
  ImportRow& row;

  // The cell of a field; nothing when the field is not mapped. A mapped column the record does
  // not reach makes the row unreadable.
  std::optional<std::string_view> Cell(ImportField f) {
    const int c = preview.mapping[f];
    if (c < 0) return std::nullopt;
    // A mapped column beyond the record's end fails the row. The header text names the column when
    // the header reaches it; otherwise the field's name is used.
    if (static_cast<std::size_t>(c) >= record.cells.size()) {
      Fail(msg::kRowMissingColumn, static_cast<std::size_t>(c) < preview.header.size()
                                       ? preview.header[static_cast<std::size_t>(c)]
                                       : ImportFieldName(f));
      return std::nullopt;
    }
    return std::string_view(record.cells[static_cast<std::size_t>(c)]);
  }
  // Trims unless the file is our own export. There, blanks are kept and the leading apostrophe is
  // dropped only before a formula character. Example: "'=Summe" gives "=Summe", while "'abc" stays
  // as it is.
  std::string Text(ImportField f) {
    const auto cell = Cell(f);
    if (!cell) return {};
    std::string_view t = *cell;
    if (!preview.mapping.ownExport) return std::string(Trim(t, kCellBlanks));
    // Our export put an apostrophe before a text that begins like a formula.
    if (t.size() >= 2 && t[0] == '\'' &&
        std::string_view("=+-@\t").find(t[1]) != std::string_view::npos)
      t.remove_prefix(1);
    return std::string(t);
  }
  void Fail(int reason, std::string argument) {
    if (row.state == RowState::kUnreadable) return;
    row.state = RowState::kUnreadable;
    row.reason = reason;
    row.reasonArgument = std::move(argument);
  }
  std::optional<int> Km(ImportField f) {
    const auto cell = Cell(f);
    // A blank km cell counts as absent, not as an error. Negative values fail as bad numbers.
    if (!cell || Trim(*cell, kCellBlanks).empty()) return std::nullopt;
    auto km = ReadKmCell(*cell, preview.decimal);
    if (!km || *km < 0) {
      Fail(msg::kRowBadNumber, std::string(*cell));
      return std::nullopt;
    }
    return km;
  }
  std::optional<Time> TimeOf(ImportField f) {
    const auto cell = Cell(f);
    if (!cell || Trim(*cell, kCellBlanks).empty()) return std::nullopt;
    auto t = ParseImportTime(*cell);
    if (!t) Fail(msg::kRowBadTime, std::string(*cell));
    return t;
  }

  void Read() {
    DraftFields& d = row.fields;
    d.sourceLine = record.line;
    // With an unclosed quote the cells cannot be trusted, so no field is read.
    if (record.openQuote) {
      Fail(msg::kRowOpenQuote, {});
      return;
    }
    if (preview.mapping.ownExport) {
      if (auto struck = Cell(ImportField::kStruck); struck && Trim(*struck, kCellBlanks) == "x") {
        row.state = RowState::kSkipped;
        row.reason = msg::kRowStruck;
        return;
      }
    }
    // timeInDate stays empty unless the date cell carries a time. A start time column read after
    // it takes precedence.
    Time timeInDate;
    if (auto cell = Cell(ImportField::kDate); cell && !Trim(*cell, kCellBlanks).empty()) {
      if (auto date = ParseImportDate(*cell, &timeInDate))
        d.startDate = *date;
      else
        Fail(msg::kRowBadDate, std::string(*cell));
    }
    if (auto cell = Cell(ImportField::kEndDate); cell && !Trim(*cell, kCellBlanks).empty()) {
      Time endInDate;
      if (auto date = ParseImportDate(*cell, &endInDate)) {
        d.endDate = *date;
        // A time inside the end date is used only when present. An end time column read later
        // takes precedence.
        if (!endInDate.IsEmpty()) d.endTime = endInDate;
      } else {
        Fail(msg::kRowBadDate, std::string(*cell));
      }
    }
    d.startTime = timeInDate;
    if (auto t = TimeOf(ImportField::kStartTime)) d.startTime = *t;
    if (auto t = TimeOf(ImportField::kEndTime)) d.endTime = *t;
    // A trip on one day ends on its start date: the entry keeps no end date of its own then.
    if (d.endDate == d.startDate) d.endDate = Date{};
    const auto start = Km(ImportField::kStartOdometer);
    const auto end = Km(ImportField::kEndOdometer);
    const auto distance = Km(ImportField::kDistance);
    if (start) d.startOdometer = *start;
    // An explicit distance wins. Otherwise the distance is end minus start, but only when the
    // result is not negative. Example: start 120000 and end 120455 give 455, in ReadKmCell's
    // units.
    if (distance)
      d.distance = *distance;
    else if (start && end && *end >= *start)
      d.distance = *end - *start;
    // With no usable start value, the start is rebuilt from the end and the distance. Example: end
    // 120455 and distance 455 give start 120000.
    if (!start && end && distance && *end >= *distance) d.startOdometer = *end - *distance;
    d.startPlace = Text(ImportField::kStartPlace);
    d.startStreet = Text(ImportField::kStartStreet);
    d.destinationPlace = Text(ImportField::kDestinationPlace);
    d.destinationStreet = Text(ImportField::kDestinationStreet);
    d.purpose = Text(ImportField::kPurpose);
    d.note = Text(ImportField::kPartner);
    d.route = Text(ImportField::kRoute);
    // A blank cell yields nothing from TripTypeOf, so the type stays unknown. Text naming no type
    // fails the row.
    if (auto cell = Cell(ImportField::kTripType)) {
      const std::optional<int> type = TripTypeOf(*cell);
      if (type && *type < 0) {
        Fail(msg::kRowBadTripType, std::string(*cell));
      } else if (type) {
        d.tripType = *type;
        d.typeKnown = true;
      }
    }
    // Our export writes the private trip without details with the list's text as purpose.
    if (preview.mapping.ownExport && d.typeKnown && d.tripType == CFahrt::kPrivate &&
        d.startPlace.empty() && d.destinationPlace.empty() &&
        d.purpose == source.texts.Text(msg::kTextPrivateTrip))
      d.purpose.clear();
    bool unknownDriver = false;
    // Names are compared ignoring case, and the last matching driver wins. The driver counts as
    // unknown when driverId is still 0 after the search.
    if (const std::string name = Text(ImportField::kDriver); !name.empty()) {
      for (int i = 0; i < source.drivers.Count(); ++i) {
        if (EqualsIgnoreCase(source.drivers.NameAt(i), name))
          d.driverId = static_cast<int>(source.drivers.IdAt(i));
      }
      unknownDriver = d.driverId == 0;
    }
    // Unreadable rows keep their first reason and get no missing list.
    if (row.state == RowState::kUnreadable) return;
    row.missing = MissingInDraft(d);
    // Without a start column every trip starts where the one before it ended.
    if (preview.mapping[ImportField::kStartPlace] < 0) std::erase(row.missing, msg::kMissingStart);
    if (unknownDriver) row.missing.push_back(msg::kMissingDriver);
    row.state = row.missing.empty() ? RowState::kTrip : RowState::kDraft;
  }
};

}  // namespace

// With fewer than two records (none, or only a header), the preview reports kFileNoRows and keeps
// any header. Without a date column it stops with kMappingWithoutDate and has no rows.
CsvPreview PreviewCsv(std::string_view bytes, const CsvImportSource& source,
                      const std::optional<ColumnMapping>& mapping) {
  CsvPreview preview;
  CsvTable table = ReadCsvTable(bytes);
  preview.encoding = table.encoding;
  preview.separator = table.separator;
  if (table.records.size() < 2) {
    preview.error = msg::kFileNoRows;
    if (!table.records.empty()) preview.header = table.records[0].cells;
    return preview;
  }
  preview.header = table.records[0].cells;
  preview.mapping = mapping ? *mapping : GuessMapping(preview.header, source.texts);
  // A guessed mapping already knows whether the file is our own export; a given mapping learns it
  // here from the header.
  if (mapping && IsOwnExportHeader(preview.header, source.texts)) preview.mapping.ownExport = true;
  if (preview.mapping[ImportField::kDate] < 0) {
    preview.error = msg::kMappingWithoutDate;
    return preview;
  }
  const char found = DetectDecimal(table.records, {preview.mapping[ImportField::kStartOdometer],
                                                   preview.mapping[ImportField::kEndOdometer],
                                                   preview.mapping[ImportField::kDistance]});
  // When the vote is undecided, the logbook's decimal symbol is used.
  preview.decimal = found ? found : source.logbookDecimal;
  preview.rows.reserve(table.records.size() - 1);
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    ImportRow row;
    row.line = table.records[r].line;
    // RowReader reads preview.mapping and preview.header, which are final by this point. Only
    // preview.rows grows, and that happens after Read returns.
    RowReader{table.records[r], preview, source, row}.Read();
    preview.rows.push_back(std::move(row));
  }
  return preview;
}

}  // namespace odolux

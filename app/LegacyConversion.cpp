/*
 * Turns an old text logbook into a new record file. ReadWholeFile loads the old file in one piece
 * after checking that it is a regular file of bounded size, and LegacyTextTables parses it.
 * WriteConvertedLogbook then appends records into the shared LogbookFile in this order: options,
 * drivers, groups, receipts, trips, the standard destinations learnt from those trips, and one
 * journal entry. ConvertLegacyLogbook drives the whole: it picks the new name, asks the user,
 * reads the file, checks for trips and the password, writes under a temporary name and renames the
 * result into place. Drivers and groups must be written before receipts and trips, because their
 * new ids are looked up by old number.
 */
#include "app/LegacyConversion.h"
#include "common/StringIds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "app/LegacyMessages.h"
#include "app/LogbookDocument.h"
#include "app/ShellContext.h"
#include "app/UniqueFileName.h"
#include "common/PathText.h"
#include "common/TextCase.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/LegacyLogbook.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "data/RecordFiles.h"

namespace odolux {
namespace {

// An old logbook is a few megabytes at most; anything beyond this is not one.
constexpr off_t kMaxLegacyFileBytes = 512LL * 1024 * 1024;

// Returns the whole file in `content`, or false with an errno text in `error`.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
  // Opened without blocking and examined first: a pipe would wait for a writer, a device such
  // as /dev/zero never ends.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    // A directory gets the EISDIR text; pipes, sockets and devices get a fixed German text.
    error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "keine reguläre Datei (Pipe oder Gerät)";
  } else if (st.st_size > kMaxLegacyFileBytes) {
    error = std::strerror(EFBIG);
  } else {
    // Sized from fstat up front; the loop fills it, and a read interrupted by a signal is retried.
    content.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    ok = true;
    while (done < content.size()) {
      const ssize_t got = ::read(fd, content.data() + done, content.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = std::strerror(errno);
        ok = false;
        break;
      }
      // End of file before st_size bytes means the file shrank since fstat; the resize below keeps
      // only what was read.
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    content.resize(done);
  }
  ::close(fd);
  return ok;
}

// Old readings are in hundredths, new ones in tenths, and integer division drops the last digit:
// 123456 gives 12345. The shown callers pass NotNegative values, so this rounds down.
int TenthsOf(int hundredths) {
  return hundredths / 10;
}

// Default destinationSymbol for each trip type; any type other than private and home-to-work gets
// 18.
int TripSymbol(int type) {
  switch (type) {
    case CFahrt::kPrivate:
      return 17;
    case CFahrt::kHomeToWork:
      return 16;
    default:
      return 18;
  }
}

// The standard destinations learnt from the converted trips, in the order first met.
class LearnedDestinations {
 public:
  // Struck trips are ignored, and so are trips where place and street of the start or of the
  // destination are both empty. The key joins the four case-folded fields with a \x1f separator so
  // that field boundaries stay apart: street "A" with place "BC" does not meet street "AB" with
  // place "C". A new key creates an entry with the addresses as first met. Every matching trip
  // overwrites distance, note, purpose, route, symbol and type, so the last converted trip wins.
  void Learn(const CFahrt& trip) {
    const bool hasStart = !trip.startPlace.empty() || !trip.startStreet.empty();
    const bool hasDestination = !trip.destinationPlace.empty() || !trip.destinationStreet.empty();
    if (trip.struck || !hasStart || !hasDestination) return;
    // Places are the same ignoring letter case.
    std::string key = FoldCase(trip.startStreet);
    for (const std::string* part :
         {&trip.startPlace, &trip.destinationStreet, &trip.destinationPlace}) {
      key += '\x1f';
      key += FoldCase(*part);
    }
    auto [it, added] = m_index.try_emplace(std::move(key), m_entries.size());
    if (added) {
      m_entries.emplace_back(*m_file);
      CStandardFahrt& entry = m_entries.back();
      entry.startStreet = trip.startStreet;
      entry.startPlace = trip.startPlace;
      entry.destinationStreet = trip.destinationStreet;
      entry.destinationPlace = trip.destinationPlace;
    }
    CStandardFahrt& entry = m_entries[it->second];
    entry.distance = trip.distance;
    entry.note = trip.note;
    entry.purpose = trip.purpose;
    entry.route = trip.route;
    entry.destinationSymbol = trip.destinationSymbol;
    entry.removed = false;
    entry.homeToWork = trip.tripType == CFahrt::kHomeToWork;
  }

  explicit LearnedDestinations(CVarBase& file) : m_file(&file) {}
  std::deque<CStandardFahrt>& Entries() { return m_entries; }

 private:
  // The record file that each new CStandardFahrt is created for.
  CVarBase* m_file;
  // Kept in the order first met; m_index holds positions into it.
  std::deque<CStandardFahrt> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

// A distance or odometer reading below zero is impossible: it is stored as 0, and the line
// that held it is noted for the user.
int NotNegative(int value, int line, std::vector<int>& adjustedLines) {
  if (value >= 0) return value;
  if (adjustedLines.empty() || adjustedLines.back() != line) adjustedLines.push_back(line);
  return 0;
}

// Writes the converted logbook into `file`; false at the first record that cannot be written.
// The lines whose negative values were set to 0 go to `adjustedLines`.
bool WriteConvertedLogbook(const LegacyTextTables& tables, const std::string& password,
                           const ShellContext& shell, CVarBase& file,
                           std::vector<int>& adjustedLines) {
  // Turns false at the first failed option write; the && in `option` then skips every later
  // Append.
  bool ok = true;
  // The converted logbook's first journal entry names every record the conversion made.
  std::vector<JournalChange> made;
  auto option = [&](int key, const std::string& value) {
    COptionItem item(file);
    item.key = key;
    item.value = value;
    ok = ok && item.Append(true);
    // The current odometer option is written but left out of the journal entry.
    if (ok && key != OptionKey::kCurrentOdometer) AddChanges(made, nullptr, &item);
  };
  option(OptionKey::kCurrentOdometer, "0");
  option(OptionKey::kMake, tables.Option("HERSTELLER"));
  option(OptionKey::kPlate, tables.Option("KENNZEICHEN"));
  option(OptionKey::kOwner, tables.Option("HALTER"));
  // The old numeric mode option is parsed and stored as its decimal text.
  option(OptionKey::kMode, std::to_string(ParseOptionNumber(tables.Option("FINANZAMT"))));
  const std::string currency = tables.Option("Waehrung");
  // An old logbook without a currency gets no currency option at all.
  if (!currency.empty()) option(OptionKey::kCurrency, currency);
  int vatRate = ParseOptionNumber(tables.Option("Mwst"));
  // A zero or missing VAT rate falls back to the regional standard rate; every group below takes
  // this same rate.
  if (vatRate == 0) vatRate = shell.regional.standardRate;
  option(OptionKey::kVatRate, std::to_string(vatRate));
  if (!password.empty()) {
    const std::string hash = HashPassword(password);
    if (hash.empty()) return false;  // never store a logbook without the password it had
    option(OptionKey::kPassword, hash);
  }
  // Checked once after all options, because `option` only records a failure and does not stop.
  if (!ok) return false;

  std::unordered_map<int, std::uint32_t> driverIds;
  for (const LegacyDriverRow& row : LegacyDrivers(tables)) {
    CFahrer driver(file);
    driver.name = row.name;
    driver.symbol = MapLegacySymbol(row.symbol);
    if (!driver.Append(true)) return false;
    AddChanges(made, nullptr, &driver);
    // Maps the old driver number to the new record id for the trips' driverId; a repeated old
    // number keeps the last driver's id.
    driverIds[row.id] = driver.Id();
  }

  std::unordered_map<int, std::uint32_t> groupIds;
  for (const LegacyGroupRow& row : LegacyGroups(tables)) {
    CGruppen group(file);
    group.name = row.name;
    group.standardNote = row.name;
    group.symbol = MapLegacySymbol(row.symbol);
    group.taxDeductible = row.taxDeductible;
    group.fuelGroup = row.fuelGroup ? 1 : 0;
    group.vatRate = vatRate;
    group.standardIndex = -1;
    group.fixedCosts = false;
    if (!group.Append(true)) return false;
    AddChanges(made, nullptr, &group);
    groupIds[row.id] = group.Id();
  }
  // An old number not found in the map yields id 0.
  auto newId = [](const std::unordered_map<int, std::uint32_t>& ids, int old) {
    auto it = ids.find(old);
    return it == ids.end() ? 0u : it->second;
  };

  // Old dates are read in the user's current date format, with today as reference, for receipts
  // and trips alike.
  const LegacyDateReading dates{shell.localization.DateFormat(), shell.clock.Today()};
  for (const LegacyReceiptRow& row : LegacyReceipts(tables, dates)) {
    CEreignis receipt(file);
    receipt.groupId = static_cast<int>(newId(groupIds, row.groupId));
    receipt.date = row.date;
    receipt.odometer = TenthsOf(NotNegative(row.odometer, row.line, adjustedLines));
    receipt.quantity = row.quantity;
    receipt.amountGross = row.amount;
    receipt.vatRate = row.vatRate;
    receipt.place = row.place.town;
    receipt.street = row.place.street;
    receipt.receiptNumber = row.receiptNumber;
    receipt.note = row.note;
    receipt.repeatMonths = row.repeatMonths;
    receipt.occurrences = row.occurrences;
    if (!receipt.Append(true)) return false;
    AddChanges(made, nullptr, &receipt);
  }

  LearnedDestinations learned(file);
  for (const LegacyTripRow& row : LegacyTrips(tables, dates)) {
    CFahrt trip(file);
    // Old types outside 0..2 are clamped into that range.
    trip.tripType = std::clamp(row.type, 0, 2);
    trip.note = row.note;
    trip.startPlace = row.start.town;
    trip.startStreet = row.start.street;
    trip.destinationPlace = row.destination.town;
    trip.destinationStreet = row.destination.street;
    trip.route = row.route;
    trip.purpose = row.purpose;
    // Each negative value is stored as 0 and its old line is noted before the value is converted
    // to tenths.
    trip.distance = TenthsOf(NotNegative(row.distance, row.line, adjustedLines));
    trip.startOdometer = TenthsOf(NotNegative(row.startOdometer, row.line, adjustedLines));
    trip.driverId = static_cast<int>(newId(driverIds, row.driverId));
    trip.startDate = row.startDate;
    trip.endDate = row.endDate;
    trip.startTime = row.startTime;
    trip.endTime = row.endTime;
    trip.struck = row.struck;
    trip.destinationSymbol = TripSymbol(trip.tripType);
    if (!trip.Append(true)) return false;
    AddChanges(made, nullptr, &trip);
    // Learns from the trip as stored, so the standard destination gets tenths, the clamped type
    // and the trip's symbol.
    learned.Learn(trip);
  }
  // Standard destinations are written after every trip, in the order first met.
  for (CStandardFahrt& entry : learned.Entries()) {
    if (!entry.Append(true)) return false;
  }
  // The single "convert" entry lists every option except the odometer, plus every driver, group,
  // receipt and trip; standard destinations are not in it.
  if (!ChangeJournal(file).Append("convert", std::move(made))) return false;
  // Sync decides the result; on false the caller removes the temporary file.
  return file.Sync();
}

}  // namespace

// Returns newPath on success. Every other path shows its own message, or none when the user
// cancels, and returns nothing.
std::optional<std::string> ConvertLegacyLogbook(const std::string& path, bool ask,
                                                const LegacyConversionContext& context) {
  const std::string folder = FolderPart(path);
  // The new name is the old file name with "2" appended, made unique in the folder ("." when the
  // path has none); an empty result means no free name was found.
  const std::string newName =
      UniqueFileName(folder.empty() ? "." : folder, FileNamePart(path) + "2");
  if (newName.empty()) return std::nullopt;
  const std::string newPath = folder + newName;

  if (ask && context.messages.Show(msg::kLegacyConvertQuestion, MB_OKCANCEL | MB_ICONINFORMATION,
                                   {FileNamePart(path), newName}) != IDOK) {
    return std::nullopt;
  }

  std::string content;
  std::string error;
  // A read error shows the errno text and the path.
  if (!ReadWholeFile(path, content, error)) {
    context.messages.Show(msg::kFileError, MessageStyle::kWarning, {error, path});
    return std::nullopt;
  }
  LegacyTextTables tables;
  tables.ReadContent(content);
  // A file with content but without a single trip is not an old logbook read correctly: it is
  // left as it is.
  const LegacyTextTable* trips = tables.Find("FAHRT");
  // An empty file passes this check and becomes a logbook that holds only options.
  if (!content.empty() && (!trips || trips->RowCount() == 0)) {
    context.messages.Show(msg::kLegacyNoTrips, MessageStyle::kWarning, {path});
    return std::nullopt;
  }
  // Once parsed, the raw text is no longer needed, so its memory is released before writing.
  content.clear();
  content.shrink_to_fit();

  const std::string password = tables.Option("MYPW");
  // When AskStoredPassword returns false, the conversion ends here with nothing written.
  if (!password.empty() &&
      !AskStoredPassword(password, FileNamePart(path), context.dialogs, context.messages)) {
    return std::nullopt;
  }

  // The new logbook appears under its name only when it is complete.
  const std::string temp = newPath + ".tmp" + std::to_string(::getpid());
  std::remove(temp.c_str());
  CVarBase& file = context.files.LogbookFile;
  // The shared LogbookFile is pointed at the temporary file for the write, then reset whether or
  // not the write succeeded.
  file.SetFileName(temp);
  std::vector<int> adjustedLines;
  const bool written = WriteConvertedLogbook(tables, password, context.shell, file, adjustedLines);
  file.ResetFile();
  // The rename is attempted only after a complete write and sync.
  const bool placed = written && std::rename(temp.c_str(), newPath.c_str()) == 0;
  // Negative values are reported only once the new logbook is in place. Receipt lines come before
  // trip lines, so the list is sorted and deduplicated: 12, 7, 12 becomes "7, 12".
  if (placed && !adjustedLines.empty()) {
    std::sort(adjustedLines.begin(), adjustedLines.end());
    adjustedLines.erase(std::unique(adjustedLines.begin(), adjustedLines.end()),
                        adjustedLines.end());
    std::string lines;
    for (int line : adjustedLines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    context.messages.Show(msg::kLegacyNegativeValues, MessageStyle::kWarning,
                          {FileNamePart(path), lines});
  }
  // On failure the temporary file is removed, and LogbookFile points back at the open logbook if
  // there is one.
  if (!placed) {
    std::remove(temp.c_str());
    if (!context.shell.currentLogbookPath.empty()) {
      file.SetFileName(context.shell.currentLogbookPath);
    }
    return std::nullopt;
  }
  // The original is kept under a free name, never over an earlier kept original; a failure
  // is of no consequence for the new logbook.
  const std::string kept = RenameToFreeOldName(path);
  // An empty result means the old file kept its name; nothing is shown and the new path is still
  // returned.
  if (!kept.empty()) {
    context.messages.Show(msg::kLegacyOriginalKept, MessageStyle::kInformation,
                          {FileNamePart(path), FileNamePart(kept)});
  }
  return newPath;
}

}  // namespace odolux

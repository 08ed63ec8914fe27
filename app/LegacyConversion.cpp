#include "app/LegacyConversion.h"
#include "common/StringIds.h"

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
#include "data/LegacyLogbook.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "data/RecordFiles.h"

namespace odolux {
namespace {

// An old logbook is a few megabytes at most; anything beyond this is not one.
constexpr std::streamoff kMaxLegacyFileBytes = 512LL * 1024 * 1024;

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno ? errno : ENOENT);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxLegacyFileBytes) {
    error = std::strerror(size < 0 ? EIO : EFBIG);
    return false;
  }
  in.seekg(0);
  content.resize(static_cast<std::size_t>(size));
  if (!in.read(content.data(), size)) {
    error = std::strerror(errno ? errno : EIO);
    return false;
  }
  return true;
}

int TenthsOf(int hundredths) {
  return hundredths / 10;
}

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
  CVarBase* m_file;
  std::deque<CStandardFahrt> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

// Writes the converted logbook into `file`; false at the first record that cannot be written.
bool WriteConvertedLogbook(const LegacyTextTables& tables, const std::string& password,
                           const ShellContext& shell, CVarBase& file) {
  bool ok = true;
  auto option = [&](int key, const std::string& value) {
    COptionItem item(file);
    item.key = key;
    item.value = value;
    ok = ok && item.Append(true);
  };
  option(OptionKey::kCurrentOdometer, "0");
  option(OptionKey::kMake, tables.Option("HERSTELLER"));
  option(OptionKey::kPlate, tables.Option("KENNZEICHEN"));
  option(OptionKey::kOwner, tables.Option("HALTER"));
  option(OptionKey::kMode, std::to_string(ParseOptionNumber(tables.Option("FINANZAMT"))));
  const std::string currency = tables.Option("Waehrung");
  if (!currency.empty()) option(OptionKey::kCurrency, currency);
  int vatRate = ParseOptionNumber(tables.Option("Mwst"));
  if (vatRate == 0) vatRate = shell.regional.standardRate;
  option(OptionKey::kVatRate, std::to_string(vatRate));
  if (!password.empty()) {
    const std::string hash = HashPassword(password);
    if (hash.empty()) return false;  // never store a logbook without the password it had
    option(OptionKey::kPassword, hash);
  }
  if (!ok) return false;

  std::unordered_map<int, std::uint32_t> driverIds;
  for (const LegacyDriverRow& row : LegacyDrivers(tables)) {
    CFahrer driver(file);
    driver.name = row.name;
    driver.symbol = MapLegacySymbol(row.symbol);
    if (!driver.Append(true)) return false;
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
    groupIds[row.id] = group.Id();
  }
  auto newId = [](const std::unordered_map<int, std::uint32_t>& ids, int old) {
    auto it = ids.find(old);
    return it == ids.end() ? 0u : it->second;
  };

  const LegacyDateReading dates{shell.localization.DateFormat(), shell.clock.Today()};
  for (const LegacyReceiptRow& row : LegacyReceipts(tables, dates)) {
    CEreignis receipt(file);
    receipt.groupId = static_cast<int>(newId(groupIds, row.groupId));
    receipt.date = row.date;
    receipt.odometer = TenthsOf(row.odometer);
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
  }

  LearnedDestinations learned(file);
  for (const LegacyTripRow& row : LegacyTrips(tables, dates)) {
    CFahrt trip(file);
    trip.tripType = std::clamp(row.type, 0, 2);
    trip.note = row.note;
    trip.startPlace = row.start.town;
    trip.startStreet = row.start.street;
    trip.destinationPlace = row.destination.town;
    trip.destinationStreet = row.destination.street;
    trip.route = row.route;
    trip.purpose = row.purpose;
    trip.distance = TenthsOf(row.distance);
    trip.startOdometer = TenthsOf(row.startOdometer);
    trip.driverId = static_cast<int>(newId(driverIds, row.driverId));
    trip.startDate = row.startDate;
    trip.endDate = row.endDate;
    trip.startTime = row.startTime;
    trip.endTime = row.endTime;
    trip.struck = row.struck;
    trip.destinationSymbol = TripSymbol(trip.tripType);
    if (!trip.Append(true)) return false;
    learned.Learn(trip);
  }
  for (CStandardFahrt& entry : learned.Entries()) {
    if (!entry.Append(true)) return false;
  }
  return file.Sync();
}

}  // namespace

std::optional<std::string> ConvertLegacyLogbook(const std::string& path, bool ask,
                                                const LegacyConversionContext& context) {
  const std::string folder = FolderPart(path);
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
  if (!ReadWholeFile(path, content, error)) {
    context.messages.Show(msg::kFileError, MessageStyle::kWarning, {error, path});
    return std::nullopt;
  }
  LegacyTextTables tables;
  tables.ReadContent(content);
  content.clear();
  content.shrink_to_fit();

  const std::string password = tables.Option("MYPW");
  if (!password.empty() &&
      !AskStoredPassword(password, FileNamePart(path), context.dialogs, context.messages)) {
    return std::nullopt;
  }

  // The new logbook appears under its name only when it is complete.
  const std::string temp = newPath + ".tmp" + std::to_string(::getpid());
  std::remove(temp.c_str());
  CVarBase& file = context.files.LogbookFile;
  file.SetFileName(temp);
  const bool written = WriteConvertedLogbook(tables, password, context.shell, file);
  file.ResetFile();
  if (!written || std::rename(temp.c_str(), newPath.c_str()) != 0) {
    std::remove(temp.c_str());
    if (!context.shell.currentLogbookPath.empty()) {
      file.SetFileName(context.shell.currentLogbookPath);
    }
    return std::nullopt;
  }
  std::rename(path.c_str(), (path + ".old").c_str());  // a failure is of no consequence
  return newPath;
}

}  // namespace odolux

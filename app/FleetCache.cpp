/*
 * Converts the fleet cache between its map form and a JSON file. SummaryObject and ReadSummary
 * write and read one FleetSummary under fixed keys. LoadFleetCache checks the version and keeps
 * each entry that is complete. StoreFleetCache writes the whole map anew through
 * ReplaceFileContent. The two summary functions must use the same keys; a change of keys or
 * meaning goes with a new kCacheVersion, so that older files are ignored rather than misread.
 */
#include "app/FleetCache.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/FileReplace.h"

namespace odolux {
namespace {

// A new layout of the cache gets a new number; an older cache is then simply not used.
constexpr int kCacheVersion = 1;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string DateText(const Date& d) {
  // An empty date is stored as empty text rather than passed to the formatter.
  return d.IsEmpty() ? std::string() : FormatStorageDate(d);
}

QJsonObject SummaryObject(const FleetSummary& s) {
  QJsonObject o;
  // The state is stored as its enum number, so reordering FleetState changes the meaning of stored
  // files.
  o["state"] = static_cast<int>(s.state);
  o["error"] = Q(s.error);
  o["make"] = Q(s.make);
  o["plate"] = Q(s.plate);
  o["owner"] = Q(s.owner);
  QJsonArray drivers;
  for (const std::string& d : s.drivers) drivers.append(Q(d));
  o["drivers"] = drivers;
  o["taxOfficeMode"] = s.taxOfficeMode;
  // A single character stored as a one-character string; ReadSummary rejects any other length.
  o["decimal"] = QString(QChar(s.decimal));
  o["odometer"] = s.odometer;
  o["activeTrips"] = s.activeTrips;
  o["year"] = s.year;
  o["yearKm"] = s.yearKm;
  // kmByType has exactly three slots, written as a three-element array.
  o["km"] = QJsonArray{s.kmByType[0], s.kmByType[1], s.kmByType[2]};
  o["privateShare"] = s.privateShare;
  o["lastTrip"] = Q(DateText(s.lastTrip));
  o["findings"] = s.findings;
  QJsonArray kinds;
  for (const std::string& k : s.findingKinds) kinds.append(Q(k));
  o["findingKinds"] = kinds;
  // Only a present reminder gets a "reminder" object; its absence is how ReadSummary knows there
  // is none.
  if (s.reminder.any) {
    QJsonObject r;
    r["kind"] = s.reminder.kind;
    r["text"] = Q(s.reminder.text);
    r["due"] = Q(DateText(s.reminder.due));
    r["dueOdometer"] = s.reminder.dueOdometer;
    r["byKm"] = s.reminder.byKm;
    r["overdue"] = s.reminder.overdue;
    o["reminder"] = r;
  }
  return o;
}

bool ReadSummary(const QJsonObject& o, FleetSummary& s) {
  const int state = o["state"].toInt(-1);
  const QString decimal = o["decimal"].toString();
  const QJsonArray km = o["km"].toArray();
  // Only state, separator and km array are checked; elsewhere a missing number reads as 0, a
  // missing text as empty and a missing flag as false. Example: a state number past kNotALogbook,
  // or a separator text of two characters, rejects the whole entry.
  if (state < 0 || state > static_cast<int>(FleetState::kNotALogbook) || decimal.size() != 1 ||
      km.size() != 3) {
    return false;
  }
  s.state = static_cast<FleetState>(state);
  s.error = o["error"].toString().toStdString();
  s.make = o["make"].toString().toStdString();
  s.plate = o["plate"].toString().toStdString();
  s.owner = o["owner"].toString().toStdString();
  // Names are appended to what `s` already holds, so it is passed in empty.
  for (const QJsonValue& d : o["drivers"].toArray())
    s.drivers.push_back(d.toString().toStdString());
  s.taxOfficeMode = o["taxOfficeMode"].toBool();
  s.decimal = decimal[0].toLatin1();
  s.odometer = o["odometer"].toInt();
  s.activeTrips = o["activeTrips"].toInt();
  s.year = o["year"].toInt();
  s.yearKm = o["yearKm"].toInt();
  for (int k = 0; k < 3; ++k) s.kmByType[k] = km[k].toInt();
  s.privateShare = o["privateShare"].toInt();
  s.lastTrip = ParseDate(o["lastTrip"].toString().toStdString());
  s.findings = o["findings"].toInt();
  for (const QJsonValue& k : o["findingKinds"].toArray())
    s.findingKinds.push_back(k.toString().toStdString());
  // A present key always sets `any`, even when its object lacks fields.
  if (o.contains("reminder")) {
    const QJsonObject r = o["reminder"].toObject();
    s.reminder.any = true;
    s.reminder.kind = r["kind"].toInt();
    s.reminder.text = r["text"].toString().toStdString();
    s.reminder.due = ParseDate(r["due"].toString().toStdString());
    s.reminder.dueOdometer = r["dueOdometer"].toInt();
    s.reminder.byKm = r["byKm"].toBool();
    s.reminder.overdue = r["overdue"].toBool();
  }
  return true;
}

}  // namespace

FleetCache LoadFleetCache(const std::string& cacheFile) {
  FleetCache cache;
  QFile file(Q(cacheFile));
  // A missing path or a file that cannot be opened gives an empty cache, so every logbook is read
  // afresh.
  if (cacheFile.empty() || !file.open(QIODevice::ReadOnly)) return cache;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  const QJsonObject root = doc.object();
  // Text that is not a JSON object yields an empty object whose version reads as 0, so damaged
  // files end here just like files of another version.
  if (root["version"].toInt() != kCacheVersion) return cache;
  for (const QJsonValue& value : root["entries"].toArray()) {
    const QJsonObject e = value.toObject();
    const std::string path = e["path"].toString().toStdString();
    FleetCacheEntry entry;
    bool sizeOk = false, timeOk = false;
    // Size and time are kept as decimal text (see StoreFleetCache); text that does not parse as a
    // number makes the entry unusable.
    entry.key.size = e["size"].toString().toULongLong(&sizeOk);
    entry.key.modified = e["modified"].toString().toLongLong(&timeOk);
    entry.key.day = ParseDate(e["day"].toString().toStdString());
    if (path.empty() || !sizeOk || !timeOk || entry.key.day.IsEmpty() ||
        !ReadSummary(e["summary"].toObject(), entry.summary)) {
      // One bad entry is skipped; the rest of the file is still used.
      continue;
    }
    // A path listed twice keeps its last entry.
    cache[path] = std::move(entry);
  }
  return cache;
}

bool StoreFleetCache(const std::string& cacheFile, const FleetCache& cache) {
  if (cacheFile.empty()) return false;
  std::error_code ec;
  // A folder that cannot be created is not reported here; the result of ReplaceFileContent is what
  // the caller gets.
  std::filesystem::create_directories(std::filesystem::path(cacheFile).parent_path(), ec);
  QJsonArray entries;
  for (const auto& [path, entry] : cache) {
    QJsonObject e;
    e["path"] = Q(path);
    // 64-bit values as text: JSON numbers are doubles.
    e["size"] = QString::number(entry.key.size);
    e["modified"] = QString::number(entry.key.modified);
    e["day"] = Q(DateText(entry.key.day));
    e["summary"] = SummaryObject(entry.summary);
    entries.append(e);
  }
  QJsonObject root;
  root["version"] = kCacheVersion;
  root["entries"] = entries;
  // Compact output, with the entries in the map's path order.
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
  return ReplaceFileContent(cacheFile, std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace odolux

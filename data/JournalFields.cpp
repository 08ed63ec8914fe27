/*
 * Gives each journalled record kind an ordered table of named fields, each read and written as
 * text. WithFields picks a table by type code and hands it the record's field struct. FieldTexts
 * and SetFieldText apply the tables, and AddChanges compares the texts of two record states into
 * journal changes. A field's number is its position in its table plus one, with 0 reserved for
 * existence, so journalled numbers stay valid only while a table keeps its order; a new field
 * belongs at the end.
 */
#include "data/JournalFields.h"

#include <cstdio>
#include <functional>

#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/CHeimladung.h"
#include "data/COptionItem.h"
#include "data/CTermin.h"

namespace odolux {
namespace {

std::string IntText(long long v) {
  return std::to_string(v);
}
// Text that is not numeric gives 0.
int IntOf(const std::string& t) {
  return static_cast<int>(std::strtol(t.c_str(), nullptr, 10));
}
// An empty date writes as empty text and reads back as Date{}. Otherwise the format is a
// four-digit year and two-digit month and day, joined by dashes.
std::string DateText(const Date& d) {
  if (d == Date{}) return {};
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
  return b;
}
Date DateOf(const std::string& t) {
  Date d;
  // Parts that sscanf does not match keep their Date defaults.
  if (!t.empty()) std::sscanf(t.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day);
  return d;
}
std::string TimeText(const Time& t) {
  // An empty time writes as empty text, otherwise as two-digit "hh:mm"; TimeOf reads it back the
  // same way.
  if (t == Time{}) return {};
  char b[40];
  std::snprintf(b, sizeof b, "%02d:%02d", t.hour, t.minute);
  return b;
}
Time TimeOf(const std::string& text) {
  Time t;
  if (!text.empty()) std::sscanf(text.c_str(), "%d:%d", &t.hour, &t.minute);
  return t;
}

// One field of a record class: its name and how it reads and writes as text.
template <class Record>
struct FieldDef {
  // Name, getter and setter of one field; the getter's text is what the journal stores as its old
  // or new value.
  const char* name;
  std::function<std::string(const Record&)> get;
  std::function<void(Record&, const std::string&)> set;
};

// Works for any integer member: it writes with to_string and reads through IntOf, casting to the
// member's type.
template <class Record, class T>
FieldDef<Record> Int(const char* name, T Record::*member) {
  return {name, [member](const Record& r) { return IntText(r.*member); },
          [member](Record& r, const std::string& t) { r.*member = static_cast<T>(IntOf(t)); }};
}
template <class Record>
FieldDef<Record> Text(const char* name, std::string Record::*member) {
  return {name, [member](const Record& r) { return r.*member; },
          [member](Record& r, const std::string& t) { r.*member = t; }};
}
template <class Record>
FieldDef<Record> DateF(const char* name, Date Record::*member) {
  return {name, [member](const Record& r) { return DateText(r.*member); },
          [member](Record& r, const std::string& t) { r.*member = DateOf(t); }};
}
template <class Record>
FieldDef<Record> TimeF(const char* name, Time Record::*member) {
  return {name, [member](const Record& r) { return TimeText(r.*member); },
          [member](Record& r, const std::string& t) { r.*member = TimeOf(t); }};
}
// Writes "1" or "0". When reading, only "1" is true and any other text is false.
template <class Record>
FieldDef<Record> Flag(const char* name, bool Record::*member) {
  return {name, [member](const Record& r) { return std::string(r.*member ? "1" : "0"); },
          [member](Record& r, const std::string& t) { r.*member = t == "1"; }};
}

// The position in this table is the field number; "note" is field 3 of a trip. Each table is built
// once, on first use.
const std::vector<FieldDef<TripFields>>& TripDefs() {
  using F = TripFields;
  static const std::vector<FieldDef<F>> defs = {
      DateF("entryDate", &F::entryDate),
      Int("tripType", &F::tripType),
      Text("note", &F::note),
      Text("startStreet", &F::startStreet),
      Text("startPlace", &F::startPlace),
      Text("destinationStreet", &F::destinationStreet),
      Text("destinationPlace", &F::destinationPlace),
      Text("route", &F::route),
      Text("purpose", &F::purpose),
      Int("distance", &F::distance),
      Int("startOdometer", &F::startOdometer),
      Int("driverId", &F::driverId),
      DateF("startDate", &F::startDate),
      TimeF("startTime", &F::startTime),
      DateF("endDate", &F::endDate),
      TimeF("endTime", &F::endTime),
      Flag("struck", &F::struck),
      Flag("returnTrip", &F::returnTrip),
      Flag("writtenBySystem", &F::writtenBySystem),
      Int("destinationSymbol", &F::destinationSymbol),
  };
  return defs;
}

const std::vector<FieldDef<ReceiptFields>>& ReceiptDefs() {
  using F = ReceiptFields;
  static const std::vector<FieldDef<F>> defs = {
      Int("groupId", &F::groupId),
      DateF("date", &F::date),
      Int("odometer", &F::odometer),
      Int("quantity", &F::quantity),
      Int("amountGross", &F::amountGross),
      Int("vatRate", &F::vatRate),
      Text("street", &F::street),
      Text("place", &F::place),
      Text("receiptNumber", &F::receiptNumber),
      Text("note", &F::note),
      Int("repeatMonths", &F::repeatMonths),
      Int("occurrences", &F::occurrences),
  };
  return defs;
}

const std::vector<FieldDef<DriverFields>>& DriverDefs() {
  using F = DriverFields;
  static const std::vector<FieldDef<F>> defs = {Int("symbol", &F::symbol), Text("name", &F::name)};
  return defs;
}

const std::vector<FieldDef<CostGroupFields>>& GroupDefs() {
  using F = CostGroupFields;
  static const std::vector<FieldDef<F>> defs = {
      Int("fuelGroup", &F::fuelGroup),
      Int("symbol", &F::symbol),
      Text("name", &F::name),
      Flag("taxDeductible", &F::taxDeductible),
      Flag("fixedCosts", &F::fixedCosts),
      Text("standardNote", &F::standardNote),
      Int("vatRate", &F::vatRate),
      Int("standardIndex", &F::standardIndex),
  };
  return defs;
}

const std::vector<FieldDef<OptionFields>>& OptionDefs() {
  using F = OptionFields;
  static const std::vector<FieldDef<F>> defs = {Int("key", &F::key), Text("value", &F::value)};
  return defs;
}

const std::vector<FieldDef<HomeChargingFields>>& HomeChargingDefs() {
  using F = HomeChargingFields;
  static const std::vector<FieldDef<F>> defs = {Int("receiptId", &F::receiptId),
                                                Int("meterReading", &F::meterReading)};
  return defs;
}

const std::vector<FieldDef<ReminderFields>>& ReminderDefs() {
  using F = ReminderFields;
  static const std::vector<FieldDef<F>> defs = {Int("kind", &F::kind),
                                                Text("text", &F::text),
                                                DateF("dueDate", &F::dueDate),
                                                Int("dueOdometer", &F::dueOdometer),
                                                Int("everyMonths", &F::everyMonths),
                                                Int("everyKm", &F::everyKm),
                                                Text("note", &F::note),
                                                Flag("done", &F::done),
                                                DateF("doneDate", &F::doneDate),
                                                Int("doneOdometer", &F::doneOdometer),
                                                Int("receiptId", &F::receiptId)};
  return defs;
}

// Calls `visit(defs, fields)` with the field table and the fields of the record's kind.
template <class Record, class Visit>
bool WithFields(Record& record, Visit visit) {
  // The dynamic type must match the type code: a reference dynamic_cast throws std::bad_cast
  // otherwise. The cast keeps the record's constness, so the same visitor serves reading and
  // writing.
  switch (record.TypeCode()) {
    case RecordType::kTrip:
      visit(
          TripDefs(),
          dynamic_cast<std::conditional_t<std::is_const_v<Record>, const CFahrt&, CFahrt&>>(record)
              .Fields());
      return true;
    case RecordType::kReceipt:
      visit(ReceiptDefs(),
            dynamic_cast<std::conditional_t<std::is_const_v<Record>, const CEreignis&, CEreignis&>>(
                record)
                .Fields());
      return true;
    case RecordType::kDriver:
      visit(DriverDefs(),
            dynamic_cast<std::conditional_t<std::is_const_v<Record>, const CFahrer&, CFahrer&>>(
                record)
                .Fields());
      return true;
    case RecordType::kCostGroup:
      visit(GroupDefs(),
            dynamic_cast<std::conditional_t<std::is_const_v<Record>, const CGruppen&, CGruppen&>>(
                record)
                .Fields());
      return true;
    case RecordType::kOption:
      visit(
          OptionDefs(),
          dynamic_cast<
              std::conditional_t<std::is_const_v<Record>, const COptionItem&, COptionItem&>>(record)
              .Fields());
      return true;
    case RecordType::kHomeCharging:
      visit(
          HomeChargingDefs(),
          dynamic_cast<
              std::conditional_t<std::is_const_v<Record>, const CHeimladung&, CHeimladung&>>(record)
              .Fields());
      return true;
    case RecordType::kReminder:
      visit(ReminderDefs(),
            dynamic_cast<std::conditional_t<std::is_const_v<Record>, const CTermin&, CTermin&>>(
                record)
                .Fields());
      return true;
    // Any other kind, kOptionImage among them, is not visited, and the visitor is not called.
    default:
      return false;
  }
}

template <class Defs>
std::vector<std::string> NamesOf(const Defs& defs) {
  std::vector<std::string> names;
  for (const auto& d : defs) names.push_back(d.name);
  return names;
}

// Mirrors WithFields by kind, for when there is no record at hand.
std::vector<std::string> Names(int kind) {
  switch (kind) {
    case RecordType::kTrip:
      return NamesOf(TripDefs());
    case RecordType::kReceipt:
      return NamesOf(ReceiptDefs());
    case RecordType::kDriver:
      return NamesOf(DriverDefs());
    case RecordType::kCostGroup:
      return NamesOf(GroupDefs());
    case RecordType::kOption:
      return NamesOf(OptionDefs());
    case RecordType::kHomeCharging:
      return NamesOf(HomeChargingDefs());
    case RecordType::kReminder:
      return NamesOf(ReminderDefs());
    default:
      return {};
  }
}

}  // namespace

// The same seven kinds as WithFields, Names and MakeJournalledRecord; a new kind needs all four.
bool IsJournalledKind(int kind) {
  return kind == RecordType::kTrip || kind == RecordType::kReceipt || kind == RecordType::kDriver ||
         kind == RecordType::kCostGroup || kind == RecordType::kOption ||
         kind == RecordType::kHomeCharging || kind == RecordType::kReminder;
}

// Null for a kind outside the seven.
std::unique_ptr<CVarData> MakeJournalledRecord(int kind, CVarBase& file) {
  switch (kind) {
    case RecordType::kTrip:
      return std::make_unique<CFahrt>(file);
    case RecordType::kReceipt:
      return std::make_unique<CEreignis>(file);
    case RecordType::kDriver:
      return std::make_unique<CFahrer>(file);
    case RecordType::kCostGroup:
      return std::make_unique<CGruppen>(file);
    case RecordType::kOption:
      return std::make_unique<COptionItem>(file);
    case RecordType::kHomeCharging:
      return std::make_unique<CHeimladung>(file);
    case RecordType::kReminder:
      return std::make_unique<CTermin>(file);
    default:
      return nullptr;
  }
}

// texts[i] is field i + 1. A kind without a table gives an empty list.
std::vector<std::string> FieldTexts(const CVarData& record) {
  std::vector<std::string> texts;
  WithFields(record, [&](const auto& defs, const auto& fields) {
    texts.reserve(defs.size());
    for (const auto& d : defs) texts.push_back(d.get(fields));
  });
  return texts;
}

bool SetFieldText(CVarData& record, int field, const std::string& text) {
  bool set = false;
  WithFields(record, [&](const auto& defs, auto& fields) {
    // Field 0 (existence) and numbers past the table leave the record unchanged and make the call
    // return false.
    if (field < 1 || field > static_cast<int>(defs.size())) return;
    defs[static_cast<std::size_t>(field - 1)].set(fields, text);
    set = true;
  });
  return set;
}

std::string FieldName(int kind, int field) {
  if (field == 0) return "exists";
  // The names of each kind, made once: listings name every change of the journal.
  static const std::vector<std::vector<std::string>> byKind = [] {
    // Covers codes 0..255, the range DecodeChanges lets a kind take.
    std::vector<std::vector<std::string>> all(256);
    for (int k = 0; k < 256; ++k) all[static_cast<std::size_t>(k)] = Names(k);
    return all;
  }();
  static const std::vector<std::string> none;
  const std::vector<std::string>& names =
      kind >= 0 && kind < 256 ? byKind[static_cast<std::size_t>(kind)] : none;
  if (field >= 1 && field <= static_cast<int>(names.size()))
    return names[static_cast<std::size_t>(field - 1)];
  // Kinds without a table, and fields past one, fall back to their number.
  return "field " + std::to_string(field);
}

std::string KindName(int kind) {
  switch (kind) {
    case RecordType::kTrip:
      return "trip";
    case RecordType::kReceipt:
      return "receipt";
    case RecordType::kDriver:
      return "driver";
    case RecordType::kCostGroup:
      return "group";
    case RecordType::kOption:
      return "option";
    case RecordType::kHomeCharging:
      return "home-charging";
    case RecordType::kOptionImage:
      return "photo";
    case RecordType::kReminder:
      return "reminder";
    default:
      // Unknown kinds print as their number.
      return std::to_string(kind);
  }
}

void AddChanges(std::vector<JournalChange>& changes, const CVarData* before,
                const CVarData* after) {
  // The kind and id come from `after` when present, so from the new or edited record, and from
  // `before` on a deletion. Both null add nothing.
  const CVarData* any = after ? after : before;
  if (!any) return;
  const int kind = any->TypeCode();
  const std::uint32_t id = any->Id();
  std::vector<std::string> old = before ? FieldTexts(*before) : std::vector<std::string>{};
  std::vector<std::string> now = after ? FieldTexts(*after) : std::vector<std::string>{};
  // A creation or deletion adds an existence change first. For example, a new driver with symbol 3
  // and name N gives (0, "0", "1"), (1, "", "3") and (2, "", "N").
  if (!before || !after) changes.push_back({kind, id, 0, before ? "1" : "0", after ? "1" : "0"});
  // Covers the longer of the two text lists; a missing text counts as empty.
  const std::size_t n = std::max(old.size(), now.size());
  for (std::size_t f = 0; f < n; ++f) {
    const std::string o = f < old.size() ? old[f] : std::string{};
    const std::string v = f < now.size() ? now[f] : std::string{};
    // Only an edit skips unchanged fields. A creation or deletion records every field, empty ones
    // included, so the entry holds the whole record.
    if (before && after && o == v) continue;
    changes.push_back({kind, id, static_cast<int>(f + 1), o, v});
  }
}

}  // namespace odolux

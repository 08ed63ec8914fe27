/*
 * Holds the state of the trip entry dialog: a working CFahrt copy, the trip before it in the
 * ledger, and flags for extended time, multi-day, locked distance and private without details. The
 * constructor derives these from the request, the options and the ledger. Setters and Leave
 * handlers then adjust dependent values such as end date, arrival and distance, and rebuild the
 * suggestion list whenever start, type or date change. Confirm runs its checks in a fixed order,
 * stops at the first one that fails and names the field to focus. After an accepted Confirm,
 * CommitTo writes the values back while keeping the request record's id.
 */
#include "ledger/TripEntryModel.h"

#include <algorithm>
#include <set>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextCase.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "data/CEreignis.h"
#include "data/CStandardFahrt.h"
#include "data/DriverList.h"
#include "data/OptionTable.h"
#include "data/SealMessages.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
// The start place link: large up to this many characters, then normal, and cut beyond.
constexpr std::size_t kLargeStartPlace = 34;
constexpr std::size_t kNormalStartPlace = 40;
// A start place of 50 or more characters is cut to 46 characters plus "...", which gives 49 in
// all. Texts of 35 to 49 characters therefore appear whole in normal size.
constexpr std::size_t kCutStartPlaceAfter = 49;
constexpr std::size_t kCutStartPlaceTo = 46;

int Minutes(const Time& t) {
  // Minutes since midnight; for example, 13:45 gives 825.
  return t.hour * 60 + t.minute;
}

Time FromMinutes(int minutes) {
  // Wraps any value into 0..1439, negative values included: -30 gives 1410, which is 23:30, and
  // 1500 gives 60, which is 01:00.
  minutes = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  return Time{minutes / 60, minutes % 60};
}

// A trip on one day with both times and the arrival after the departure; its duration.
std::optional<int> OneDayDuration(const TripEntry& e) {
  if (e.startTime.IsEmpty() || e.endTime.IsEmpty()) return std::nullopt;
  // An empty end date counts as the same day as the start date.
  if (!e.endDate.IsEmpty() && !(e.endDate == e.startDate)) return std::nullopt;
  int d = Minutes(e.endTime) - Minutes(e.startTime);
  // Zero or a negative difference means the arrival is not after the departure, as on a trip over
  // midnight, so no duration is given.
  if (d <= 0) return std::nullopt;
  return d;
}

std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  // Counts only the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "Köln"
  // has 5 bytes but 4 characters.
  for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
  return n;
}

// The first `count` characters of a UTF-8 text.
std::string FirstChars(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cuts just before the lead byte of character number count+1, so a multibyte character is
      // never split. A shorter text is returned whole.
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  // For example, "  a b " becomes "a b". A text of blanks only gives an empty string.
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Adds a text to a list unless it is empty or already there ignoring letter case.
void AddUnique(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& t) {
  if (t.empty()) return;
  // The set holds the folded forms, and the list keeps the first spelling that was seen.
  if (seen.insert(FoldCase(t)).second) list.push_back(t);
}

void SortFolded(std::vector<std::string>& list) {
  // A stable sort, so that texts that are equal after folding keep the order in which they were
  // found.
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return FoldCase(a) < FoldCase(b);
  });
}

}  // namespace

int SymbolOfTripType(int type) {
  // Every other value, including out-of-range types, gets the business symbol.
  switch (type) {
    case CFahrt::kPrivate:
      return kSymbolPrivate;
    case CFahrt::kHomeToWork:
      return kSymbolHomeToWork;
    default:
      return kSymbolBusiness;
  }
}

std::string ReverseRoute(const std::string& route) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t comma = route.find(',', from);
    // When no comma is left, substr from `from` with npos takes the rest of the text. For example,
    // "A, B,, C" gives the parts A, B and C, and the result "C, B, A". Empty parts are dropped.
    std::string part = Trim(route.substr(from, comma == std::string::npos ? comma : comma - from));
    if (!part.empty()) parts.push_back(part);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += ", ";
    out += *it;
  }
  return out;
}

TripEntryModel::TripEntryModel(const TripEntryRequest& request, TripEntryContext context)
    : c(context), m_trip(request.trip), m_opened(request.trip), m_isNew(request.isNew) {
  m_previousId = request.previousTripId;
  m_nextId = request.nextTripId;
  // A new trip with neither neighbour given is placed after the last active trip of the ledger.
  if (m_isNew && m_previousId == 0 && m_nextId == 0) m_previousId = c.ledger.LastActiveId();
  if (m_previousId != 0) {
    const TripEntry& p = c.ledger.EntryOfId(m_previousId);
    // An entry with id 0 is not taken as the previous trip, so m_previous stays empty.
    if (p.id != 0) m_previous = p;
  }

  // Extended time is on when the record already has an end date, a departure or an arrival, or
  // when the option is set. The option defaults to on.
  m_extendedTime = !m_trip.endDate.IsEmpty() || !m_trip.startTime.IsEmpty() ||
                   !m_trip.endTime.IsEmpty() ||
                   c.options.GetNumber(OptionKey::kExtendedDateEntry, 1) != 0;
  if (!m_trip.startDate.IsEmpty() && !m_trip.endDate.IsEmpty() &&
      CompareDates(m_trip.endDate, m_trip.startDate) > 0) {
    // For example, a start on the 3rd at 22:00 and an end on the 4th at 01:30 is overnight and not
    // multi-day. An end on the 5th makes the trip multi-day.
    const bool overnight = AddDays(m_trip.startDate, 1) == m_trip.endDate &&
                           !m_trip.startTime.IsEmpty() && !m_trip.endTime.IsEmpty() &&
                           Minutes(m_trip.endTime) < Minutes(m_trip.startTime);
    m_multiDay = !overnight;
  }

  if (m_previous) {
    m_startSymbol = m_previous->destinationSymbol;
    // A new trip that was not prefilled and has no departure takes the arrival time of the nearest
    // earlier active trip that has one, searching back from the previous trip.
    if (m_isNew && !request.prefilled && m_extendedTime && m_trip.startTime.IsEmpty()) {
      const TripEntry* withArrival =
          NearestEarlier([](const TripEntry& e) { return !e.endTime.IsEmpty(); });
      if (withArrival) m_trip.startTime = withArrival->endTime;
    }
  }
  // A return trip is offered only after a previous trip that is not itself a return, and only when
  // the new trip is appended at the end, with no next trip.
  m_returnOffered = m_previous && !m_previous->returnTrip && m_nextId == 0;
  // In mode 1 (the tax-office mode), a trip inserted before an existing one keeps its distance.
  // Standard trips, return trips and routes then leave the distance unchanged.
  m_distanceLocked = m_nextId != 0 && c.options.GetNumber(OptionKey::kMode, 0) == 1;

  if (m_isNew && !request.prefilled) {
    // The option makes every new trip private without details. Otherwise the trip takes the type
    // remembered by SetType.
    if (c.options.GetNumber(OptionKey::kNewTripPrivate, 0) != 0) {
      m_trip.tripType = CFahrt::kPrivate;
      m_privateNoDetails = true;
    } else {
      m_trip.tripType = c.memory.lastType;
    }
  } else {
    // An existing or prefilled record is left with its own type, and the flag is derived from its
    // texts.
    m_privateNoDetails = IsPrivateTripWithoutDetails(m_trip);
  }
  // ProposeStartPlace clears this flag. It is only ever set for a new trip with an empty start
  // that has a previous trip.
  m_wantsProposal = m_isNew && Start().IsEmpty() && m_previous.has_value();
  RebuildSuggestions();
}

bool TripEntryModel::OdometerEditable() const {
  // With no active trips the odometer can always be set. Otherwise it can be set only when there
  // is no previous trip and the mode is not 1.
  if (!c.ledger.AnyActive()) return true;
  return !m_previous && c.options.GetNumber(OptionKey::kMode, 0) != 1;
}

const TripEntry* TripEntryModel::NearestEarlier(bool (*wanted)(const TripEntry&)) const {
  if (!m_previous) return nullptr;
  // Walks back from the previous trip's index, inclusive. A negative index runs no iteration.
  for (int i = c.ledger.IndexOfId(m_previous->id); i >= 0; --i) {
    const TripEntry& e = c.ledger.At(i);
    if (e.IsActive() && wanted(e)) return &e;
  }
  return nullptr;
}

int TripEntryModel::ProposedSymbol() const {
  if (m_privateNoDetails) return kSymbolPrivateNoDetails;
  const Place destination = Destination();
  if (!destination.city.empty()) {
    const auto& items = c.standardTrips.Items();
    // Only the last standard trip with the same destination is looked at. Its symbol wins if it is
    // set; otherwise the symbol of the trip type is used.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->Destination().SameAs(destination)) {
        if (it->destinationSymbol >= 0) return it->destinationSymbol;
        break;
      }
    }
  }
  return SymbolOfTripType(m_trip.tripType);
}

int TripEntryModel::ShownSymbol() const {
  // A stored symbol of 0 or more wins over the proposal; -1 means none is stored.
  return m_trip.destinationSymbol >= 0 ? m_trip.destinationSymbol : ProposedSymbol();
}

std::string TripEntryModel::StartLineText() const {
  const TextSource& texts = c.messages.texts;
  if (!m_previous) return texts.Text(msg::kTextCurrentLocation);
  const TripEntry& p = *m_previous;
  const bool hasEnd = !p.endDate.IsEmpty() || !p.endTime.IsEmpty();
  const Date date = !p.endDate.IsEmpty() ? p.endDate : p.startDate;
  // With an end date but no arrival time, the end counts anyway, so no time is shown.
  const Time time = hasEnd ? p.endTime : p.startTime;
  std::string when = WeekdayName(Weekday(date), texts) + ", " + FormatDate(date, c.dateFormat);
  if (!time.IsEmpty()) when += "  " + FormatTime(time, c.language);
  return FormatText(texts.Text(msg::kTextLocationOn), {when});
}

std::string TripEntryModel::StartPlaceText() const {
  const Place start = Start();
  if (start.IsEmpty()) {
    return FormatText("<h1><link>%s</link>", {c.messages.texts.Text(msg::kTextLocationUnknown)});
  }
  std::string text = start.DisplayText();
  const std::size_t n = CharCount(text);
  // Counted and cut as typed; only then made literal for the markup.
  if (n <= kLargeStartPlace) return FormatText("<h1><link>%s</link>", {LiteralMarkup(text)});
  // For example, 60 characters become the first 46 plus "...". The cut happens before
  // LiteralMarkup, so no escape sequence is ever split.
  if (n > kCutStartPlaceAfter) text = FirstChars(text, kCutStartPlaceTo) + "...";
  return FormatText("<link>%s</link>", {LiteralMarkup(text)});
}

std::string TripEntryModel::StartOdometerText() const {
  return FormatText("<big>%s",
                    {OdometerText(m_trip.startOdometer, c.decimalSymbol, c.messages.texts)});
}

std::string TripEntryModel::EndOdometerValue() const {
  return KmText(m_trip.EndOdometer(), c.decimalSymbol);
}

std::string TripEntryModel::TypeText() const {
  const TextSource& texts = c.messages.texts;
  std::string name =
      m_privateNoDetails
          ? texts.Text(msg::kTextPrivateNoDetails)
          : texts.Text(msg::kTextFirstTripType + TripEntry{.type = m_trip.tripType}.ClampedType());
  return FormatText("<h1><link>%s</link>", {name});
}

std::string TripEntryModel::DriverText(const CDriverList& drivers) const {
  const int at = drivers.IndexOfId(static_cast<std::uint32_t>(m_trip.driverId));
  // A driver id of 0, or one that is not in the list, is shown in red as a request to choose.
  if (m_trip.driverId == 0 || at < 0) {
    return FormatText("<red><link>%s</link></red>",
                      {c.messages.texts.Text(msg::kTextPleaseChoose)});
  }
  return FormatText("<link>%s</link>", {LiteralMarkup(drivers.NameAt(at))});
}

std::string TripEntryModel::LinkedGroupText() const {
  // A group of 0, or one that no longer exists, shows the gray no-entry text.
  if (m_linkedGroup == 0 || c.groups.IndexOf(m_linkedGroup) < 0) {
    return FormatText("<link><gray>%s</gray></link>",
                      {c.messages.texts.Text(msg::kTextNoCostEntry)});
  }
  return FormatText("<link>%s</link>", {LiteralMarkup(c.groups.Get(m_linkedGroup).name)});
}

void TripEntryModel::SetType(int type, bool withoutDetails) {
  m_trip.tripType = std::clamp(type, 0, 2);
  // Without details holds only for a private trip. Choosing another type always clears the flag.
  m_privateNoDetails = withoutDetails && m_trip.tripType == CFahrt::kPrivate;
  // Remembered, so that the next new trip that is not prefilled proposes this type in the
  // constructor.
  c.memory.lastType = m_trip.tripType;
  RebuildSuggestions();
}

void TripEntryModel::SetStartLocation(const Place& place, int odometer) {
  m_trip.startStreet = place.street;
  m_trip.startPlace = place.city;
  // The place is always taken. The odometer is taken only where OdometerEditable allows it, and is
  // kept otherwise.
  if (OdometerEditable()) m_trip.startOdometer = odometer;
  RebuildSuggestions();
}

bool TripEntryModel::ProposeStartPlace() {
  m_wantsProposal = false;
  // Proposes the destination of the nearest earlier active trip that has one. The flag is cleared
  // even when the user answers No or there is nothing to propose.
  const TripEntry* p = NearestEarlier([](const TripEntry& e) { return !e.destination.IsEmpty(); });
  if (!p) return false;
  Message question{msg::kAskProposedStartPlace,
                   {},
                   MB_YESNO | MB_ICONQUESTION,
                   0,
                   {{"[ORT]", FormatText("%s<br>%s", {LiteralMarkup(p->destination.city),
                                                      LiteralMarkup(p->destination.street)})}}};
  if (c.messages.messages.Show(question) != IDYES) return false;
  m_trip.startStreet = p->destination.street;
  m_trip.startPlace = p->destination.city;
  RebuildSuggestions();
  return true;
}

void TripEntryModel::LeaveStartDate(const Date& date) {
  const bool changed = !(date == m_trip.startDate);
  m_trip.startDate = date;
  if (m_extendedTime && !date.IsEmpty() &&
      (m_trip.endDate.IsEmpty() || CompareDates(m_trip.endDate, date) < 0)) {
    m_trip.endDate = date;
  }
  // Suggestions depend on the date, so they are rebuilt only when it changes.
  if (changed) RebuildSuggestions();
}

void TripEntryModel::LeaveDeparture(const Time& departure) {
  const Time before = m_trip.startTime;
  // Shifts the arrival by the same amount as the departure, which keeps the duration. For example,
  // 08:00 to 09:30 with a new departure of 23:30 gives 23:30 + 90 minutes, that is 01:00. This
  // happens only when the old arrival was after the old departure.
  if (!before.IsEmpty() && !m_trip.endTime.IsEmpty() && !departure.IsEmpty() &&
      Minutes(m_trip.endTime) > Minutes(before)) {
    m_trip.endTime = FromMinutes(Minutes(departure) + Minutes(m_trip.endTime) - Minutes(before));
  }
  m_trip.startTime = departure;
}

void TripEntryModel::SetExtendedTime(bool on) {
  m_extendedTime = on;
  c.options.SetNumber(OptionKey::kExtendedDateEntry, on ? 1 : 0);
  // Switching off drops the end date, both times and the multi-day state, so a trip without times
  // keeps only its start date.
  if (!on) {
    m_trip.endDate = Date{};
    m_trip.startTime = Time{};
    m_trip.endTime = Time{};
    m_multiDay = false;
  }
}

void TripEntryModel::SetMultiDay(bool on) {
  // Leaving multi-day makes the trip end on its start date.
  if (m_multiDay && !on) m_trip.endDate = m_trip.startDate;
  m_multiDay = on;
}

void TripEntryModel::SetDistance(int distance) {
  // Negative distances become 0.
  m_trip.distance = std::max(distance, 0);
}

void TripEntryModel::LeaveDistance(int distance) {
  SetDistance(distance);
}

void TripEntryModel::LeaveEndOdometer(int endOdometer) {
  // An end odometer below the start odometer gives a distance of 0.
  SetDistance(std::max(endOdometer, m_trip.startOdometer) - m_trip.startOdometer);
}

Date TripEntryModel::SuggestionDate() const {
  return !m_trip.endDate.IsEmpty() ? m_trip.endDate : m_trip.startDate;
}

void TripEntryModel::RebuildSuggestions() {
  // Without a suggestion source the current list is left as it is.
  if (!c.suggestions) return;
  TripSuggestionQuery q;
  q.start = Start();
  q.type = m_trip.tripType;
  q.date = SuggestionDate();
  // Points into m_previous. A return trip is suggested only when the constructor offered one.
  q.returnOf = m_returnOffered ? &*m_previous : nullptr;
  q.decimalSymbol = c.decimalSymbol;
  q.dateFormat = c.dateFormat;
  m_suggestions = BuildTripSuggestions(q, c.standardTrips, c.receipts, c.groups, c.messages.texts);
}

void TripEntryModel::SetDestination(const Place& place) {
  m_trip.destinationStreet = place.street;
  m_trip.destinationPlace = place.city;
}

void TripEntryModel::TakeOver(int row) {
  // Rows outside the current list are ignored.
  if (row < 0 || row >= static_cast<int>(m_suggestions.size())) return;
  // A copy, because SetType and ReturnTrip rebuild m_suggestions and would leave a reference
  // dangling.
  const TripSuggestion s = m_suggestions[static_cast<std::size_t>(row)];
  switch (s.kind) {
    case TripSuggestion::Kind::kReturnTrip:
      ReturnTrip();
      return;
    case TripSuggestion::Kind::kStandardTrip: {
      const CStandardFahrtItem* t = c.standardTrips.Find(s.id);
      if (!t) return;
      // The type comes with the destination, so that a business destination taken over while
      // "Privat" was shown does not become a private trip with a business purpose.
      if (const int type = TypeOfStandardTrip(*t); type >= 0) SetType(type);
      SetDestination(t->Destination());
      m_trip.route = t->route;
      m_trip.purpose = t->purpose;
      m_trip.note = t->note;
      // A locked distance keeps the distance already entered.
      if (!m_distanceLocked) SetDistance(t->distance);
      m_trip.destinationSymbol = t->destinationSymbol;
      // Estimates the arrival from the latest ledger trip with the same start and destination that
      // has a one-day duration. For example, a departure at 08:00 plus an earlier 45-minute trip
      // gives 08:45.
      if (m_extendedTime && !m_trip.startTime.IsEmpty() && m_trip.endTime.IsEmpty()) {
        const Place start = Start();
        const auto& entries = c.ledger.Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
          if (!it->start.SameAs(start) || !it->destination.SameAs(t->Destination())) continue;
          if (auto d = OneDayDuration(*it)) {
            m_trip.endTime = FromMinutes(Minutes(m_trip.startTime) + *d);
            break;
          }
        }
      }
      return;
    }
    case TripSuggestion::Kind::kReceipt: {
      const CEreignisItem* r = c.receipts.Find(s.id);
      if (!r) return;
      SetDestination(Place{r->street, r->place});
      // The destination symbol comes from the receipt's cost group.
      m_trip.destinationSymbol = c.groups.Get(r->groupId).symbol;
      m_trip.startDate = r->date;
      if (m_extendedTime) m_trip.endDate = r->date;
      // For a new trip the route and purpose are cleared, so that only a candidate that is the
      // only one of its kind is filled in below.
      if (m_isNew) {
        m_trip.route.clear();
        m_trip.purpose.clear();
      }
      const std::vector<std::string> routes = Routes();
      // A single known route goes through ChooseRoute, which can also set the distance.
      if (routes.size() == 1) ChooseRoute(routes.front());
      const std::vector<std::string> purposes = Purposes();
      if (purposes.size() == 1) m_trip.purpose = purposes.front();
      RebuildSuggestions();
      return;
    }
  }
}

int TripEntryModel::TypeOfStandardTrip(const CStandardFahrtItem& t) const {
  const Place start = t.Start(), destination = t.Destination();
  const auto& entries = c.ledger.Entries();
  // The latest active ledger trip between the same two places decides first. After that come the
  // home-to-work flag and then the symbol. The result is -1 when none of them gives a type, and
  // TakeOver then keeps the current type.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->IsActive() && it->destination.SameAs(destination) && it->start.SameAs(start)) {
      return it->ClampedType();
    }
  }
  if (t.homeToWork) return CFahrt::kHomeToWork;
  switch (t.destinationSymbol) {
    case kSymbolBusiness:
      return CFahrt::kBusiness;
    case kSymbolPrivate:
      return CFahrt::kPrivate;
    case kSymbolHomeToWork:
      return CFahrt::kHomeToWork;
    default:
      return -1;
  }
}

void TripEntryModel::RemoveSuggestions(const std::vector<int>& rows) {
  CVarBase* file = c.standardTrips.File();
  // Without a file nothing is removed, and the list is not rebuilt either.
  if (!file) return;
  bool wrote = false;
  for (int row : rows) {
    if (row < 0 || row >= static_cast<int>(m_suggestions.size())) continue;
    const TripSuggestion& s = m_suggestions[static_cast<std::size_t>(row)];
    // Only standard-trip rows can be removed. Each one is reread by id, marked as removed and
    // written back, and a failed read or update only skips that row.
    if (s.kind != TripSuggestion::Kind::kStandardTrip) continue;
    CStandardFahrt record(*file);
    if (!record.ReadById(s.id)) continue;
    record.removed = true;
    if (!record.Update()) continue;
    c.standardTrips.Put(record);
    wrote = true;
  }
  // Synced once, and only if at least one record was written.
  if (wrote) file->Sync();
  RebuildSuggestions();
}

void TripEntryModel::ReturnTrip() {
  if (!m_previous) return;
  const TripEntry& p = *m_previous;
  // The start and destination of the previous trip are swapped.
  m_trip.startStreet = p.destination.street;
  m_trip.startPlace = p.destination.city;
  SetDestination(p.start);
  m_trip.route = ReverseRoute(p.route);
  const std::string word = ReturnTripWord(c.messages.texts);
  // The purpose and the note get the return-trip word placed in front of them.
  m_trip.purpose = FormatText("%s %s", {word, p.purpose});
  m_trip.note = FormatText("%s %s", {word, p.note});
  if (!m_distanceLocked) SetDistance(p.distance);
  m_trip.returnTrip = true;
  // The way back is the same kind of trip as the way there, and its row shows the symbol of
  // that kind: a private return must not show the business symbol its destination once had.
  SetType(p.ClampedType());
  m_trip.destinationSymbol = SymbolOfTripType(m_trip.tripType);
  if (m_extendedTime && !m_trip.startTime.IsEmpty() && m_trip.endTime.IsEmpty()) {
    // The arrival is estimated from the previous trip's one-day duration.
    if (auto d = OneDayDuration(p)) m_trip.endTime = FromMinutes(Minutes(m_trip.startTime) + *d);
  }
}

std::vector<std::string> TripEntryModel::DestinationCities() const {
  return KnownCities(c.standardTrips);
}

std::vector<std::string> TripEntryModel::StreetsOf(const std::string& city) const {
  return KnownStreets(c.standardTrips, city);
}

std::vector<std::string> TripEntryModel::Routes() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  const Place start = Start(), destination = Destination();
  for (const CStandardFahrtItem& s : c.standardTrips.Items()) {
    // Removed standard trips are skipped, and only trips between the current start and destination
    // count.
    if (!s.removed && s.Start().SameAs(start) && s.Destination().SameAs(destination)) {
      AddUnique(out, seen, s.route);
    }
  }
  return out;
}

std::vector<std::string> TripEntryModel::Purposes() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  // With the option set, the purposes of all standard trips are offered, sorted ignoring case.
  // Otherwise only those of the current start and destination are offered, in stored order.
  const bool independent = c.options.GetNumber(OptionKey::kPurposeIndependent, 0) != 0;
  const Place start = Start(), destination = Destination();
  for (const CStandardFahrtItem& s : c.standardTrips.Items()) {
    if (s.removed) continue;
    if (independent || (s.Start().SameAs(start) && s.Destination().SameAs(destination))) {
      AddUnique(out, seen, s.purpose);
    }
  }
  if (independent) SortFolded(out);
  return out;
}

void TripEntryModel::ChooseRoute(const std::string& route) {
  m_trip.route = route;
  // With a locked distance only the route changes. Otherwise the first matching standard trip with
  // this route sets the distance.
  if (m_distanceLocked) return;
  const Place start = Start(), destination = Destination();
  for (const CStandardFahrtItem& s : c.standardTrips.Items()) {
    if (!s.removed && s.route == route && s.Start().SameAs(start) &&
        s.Destination().SameAs(destination)) {
      SetDistance(s.distance);
      return;
    }
  }
}

void TripEntryModel::PrepareLinkedReceipt(CEreignis& receipt) const {
  receipt.groupId = static_cast<int>(m_linkedGroup);
  // The receipt is dated at the trip's end and carries the odometer reading at arrival.
  receipt.date = !m_trip.endDate.IsEmpty() ? m_trip.endDate : m_trip.startDate;
  receipt.odometer = m_trip.EndOdometer();
  receipt.street = m_trip.destinationStreet;
  receipt.place = m_trip.destinationPlace;
}

bool TripEntryModel::ShowCheck(int id, TripEntryField field, Outcome& out,
                               std::initializer_list<FormatArg> args) {
  // Always returns false, after naming the field that should get the focus.
  c.messages.Show(id, MessageStyle::kInformation, args);
  out.focus = field;
  return false;
}

TripEntryModel::Outcome TripEntryModel::Confirm() {
  Outcome out;
  CFahrt& t = m_trip;
  if (t.startDate.IsEmpty()) {
    ShowCheck(msg::kAskTripDate, TripEntryField::kStartDate, out);
    return out;
  }
  // Outside multi-day, extended time makes the trip end on its start date, or on the next day once
  // an arrival before the departure is confirmed. Without times the end date is cleared.
  if (!m_multiDay) {
    if (m_extendedTime) {
      t.endDate = t.startDate;
      if (!t.startTime.IsEmpty() && !t.endTime.IsEmpty() &&
          Minutes(t.endTime) < Minutes(t.startTime)) {
        // Over midnight, or a typing error: asked, since the tax-office mode cannot take it back.
        if (!AskOvernight(out)) return out;
        t.endDate = AddDays(t.startDate, 1);
      }
    } else {
      // Without times a trip has no end date of its own: it ends on its start date.
      t.endDate = Date{};
    }
  }
  const Date end = t.endDate.IsEmpty() ? t.startDate : t.endDate;
  // Only a multi-day trip can reach this check with an end before its start, since the cases above
  // never set an earlier end date.
  if (CompareDates(end, t.startDate) < 0) {
    ShowCheck(msg::kCheckArrivalDate, TripEntryField::kStartDate, out);
    return out;
  }
  if (!t.startTime.IsEmpty() && !t.endTime.IsEmpty() && end == t.startDate &&
      Minutes(t.startTime) > Minutes(t.endTime)) {
    ShowCheck(msg::kCheckArrivalTime, TripEntryField::kDeparture, out);
    return out;
  }
  const Place start = Start(), destination = Destination();
  // A private trip without details needs no start or destination.
  if (!m_privateNoDetails) {
    if (start.IsEmpty()) {
      ShowCheck(msg::kAskStartPlace, TripEntryField::kStartPlace, out);
      return out;
    }
    if (destination.IsEmpty()) {
      ShowCheck(msg::kAskDestination, TripEntryField::kDestinationCity, out);
      return out;
    }
  }
  // Identical start and destination must be confirmed. Declining puts the focus on the
  // destination.
  if (!start.IsEmpty() && start.SameAs(destination) &&
      c.messages.Show(msg::kAskSameStartAndDestination, MessageStyle::kConfirm) != IDOK) {
    out.focus = TripEntryField::kDestinationCity;
    return out;
  }
  if (m_previous) {
    const TripEntry& p = *m_previous;
    // The new trip may not begin before the previous one ends. The previous trip's end date and
    // arrival are used, or its start date and departure when they are empty.
    const Date pDate = !p.endDate.IsEmpty() ? p.endDate : p.startDate;
    const Time pTime = !p.endTime.IsEmpty() ? p.endTime : p.startTime;
    const TextSource& texts = c.messages.texts;
    if (CompareDates(pDate, t.startDate) > 0) {
      ShowCheck(msg::kCheckDateAfterPrevious, TripEntryField::kStartDate, out,
                {FormatLongDate(pDate, c.dateFormat, texts),
                 FormatLongDate(t.startDate, c.dateFormat, texts)});
      return out;
    }
    if (pDate == t.startDate && !pTime.IsEmpty() && !t.startTime.IsEmpty() &&
        Minutes(pTime) > Minutes(t.startTime)) {
      ShowCheck(msg::kCheckDepartureAfterPrevious, TripEntryField::kDeparture, out,
                {FormatLongDate(pDate, c.dateFormat, texts), FormatTime(pTime, c.language),
                 FormatTime(t.startTime, c.language)});
      return out;
    }
    // When the start differs from the previous destination, a warning is shown. Declining returns
    // without any focus.
    if (!m_privateNoDetails && !p.destination.IsEmpty() && !p.destination.SameAs(start) &&
        c.messages.Show(msg::kAskStartDiffersFromPrevious, MessageStyle::kWarnCancelDefault,
                        {p.destination.DisplayText()}) != IDOK) {
      return out;
    }
  }
  if (t.distance <= 0) {
    ShowCheck(msg::kAskTripDistance, TripEntryField::kDistance, out);
    return out;
  }
  if (!AskFutureDate(out)) return out;
  WarnLateEntry();
  // The private-without-details flag survives only on a private trip. It clears every text except
  // the note.
  if (t.tripType != CFahrt::kPrivate) m_privateNoDetails = false;
  if (m_privateNoDetails) {
    t.startStreet.clear();
    t.startPlace.clear();
    t.destinationStreet.clear();
    t.destinationPlace.clear();
    t.route.clear();
    t.purpose.clear();
  }
  // A trip without a symbol gets the proposed one.
  if (t.destinationSymbol < 0) t.destinationSymbol = ProposedSymbol();
  out.accepted = true;
  return out;
}

bool TripEntryModel::AskOvernight(Outcome& out) {
  const CFahrt& t = m_trip;
  // An existing overnight trip that is confirmed unchanged, as it was opened, is not asked about
  // again.
  const bool asOpened = !m_isNew && m_opened.startDate == t.startDate &&
                        m_opened.startTime == t.startTime && m_opened.endTime == t.endTime &&
                        m_opened.endDate == AddDays(t.startDate, 1);
  if (asOpened) return true;
  const bool taxMode = c.options.GetNumber(OptionKey::kMode, 0) == 1;
  const TextSource& texts = c.messages.texts;
  const int answer =
      c.messages.Show(taxMode ? msg::kAskOvernightTaxMode : msg::kAskOvernight,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                      {FormatTime(t.endTime, c.language), FormatTime(t.startTime, c.language),
                       FormatLongDate(AddDays(t.startDate, 1), c.dateFormat, texts)});
  if (answer == IDYES) return true;
  out.focus = TripEntryField::kArrival;
  return false;
}

bool TripEntryModel::AskFutureDate(Outcome& out) {
  const CFahrt& t = m_trip;
  const Date end = t.endDate.IsEmpty() ? t.startDate : t.endDate;
  // No question is asked when today is unknown or the trip does not end after today.
  if (c.today.IsEmpty() || CompareDates(end, c.today) <= 0) return true;
  const Date openedEnd = m_opened.endDate.IsEmpty() ? m_opened.startDate : m_opened.endDate;
  // An existing trip whose end date is unchanged is not asked about.
  if (!m_isNew && openedEnd == end) return true;  // not what this edit changed
  const bool taxMode = c.options.GetNumber(OptionKey::kMode, 0) == 1;
  const TextSource& texts = c.messages.texts;
  const int answer = c.messages.Show(
      taxMode ? msg::kAskFutureDateTaxMode : msg::kAskFutureDate,
      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
      {FormatLongDate(end, c.dateFormat, texts), FormatLongDate(c.today, c.dateFormat, texts)});
  if (answer == IDYES) return true;
  out.focus = TripEntryField::kStartDate;
  return false;
}

void TripEntryModel::WarnLateEntry() {
  // Warns at most once per model, only for new trips in mode 1, and only when the end date is more
  // than kPromptEntryDays days before today.
  if (m_lateEntryWarned || !m_isNew || c.today.IsEmpty()) return;
  if (c.options.GetNumber(OptionKey::kMode, 0) != 1) return;
  const CFahrt& t = m_trip;
  const Date end = t.endDate.IsEmpty() ? t.startDate : t.endDate;
  const long long late = DaySerial(c.today) - DaySerial(end);
  if (late <= kPromptEntryDays) return;
  m_lateEntryWarned = true;
  c.messages.Show(msg::kLateEntryWarning, MessageStyle::kInformation,
                  {FormatDate(end, c.dateFormat), static_cast<int>(late)});
}

void TripEntryModel::CommitTo(TripEntryRequest& request) const {
  // The working copy carries the record id from the request as it was when the dialog opened.
  // Setting the id again keeps whatever id the request record holds now.
  const std::uint32_t id = request.trip.Id();
  request.trip = m_trip;
  request.trip.SetId(id);
}

}  // namespace odolux

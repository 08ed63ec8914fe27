/*
 * Checks a logbook for implausible or incomplete entries and its record file for damage, returning
 * findings that each carry a German sentence. Auditor takes the ledger's trips and the receipts,
 * runs the trip checks and then the receipt checks, and gathers the findings in m_findings in that
 * order. A trip is compared with the unstruck trip before it in ledger order, and a fuel receipt
 * with the fuel receipt before it. Entries outside the settings' period give no findings but still
 * serve for comparison. StructureFindings turns the problems of a record file check into findings,
 * and AuditKindName gives each kind a fixed English name.
 */
#include "app/LogbookAudit.h"

#include <algorithm>
#include <unordered_map>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/TextFormat.h"
#include "costs/ConsumptionReport.h"
#include "data/CFahrt.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

// A point in time for comparing trips; either part may be unknown.
struct Moment {
  long long day = 0;  // DaySerial; 0 = no date
  int minute = -1;    // minute of the day; -1 = no time
};

Moment StartOf(const TripEntry& t) {
  return {DaySerial(t.startDate),
          t.startTime.IsEmpty() ? -1 : t.startTime.hour * 60 + t.startTime.minute};
}

// A trip without an end date is taken to end on its start date, at its end time.
Moment EndOf(const TripEntry& t) {
  if (t.endDate.IsEmpty()) {
    return {DaySerial(t.startDate),
            t.endTime.IsEmpty() ? -1 : t.endTime.hour * 60 + t.endTime.minute};
  }
  return {DaySerial(t.endDate), t.endTime.IsEmpty() ? -1 : t.endTime.hour * 60 + t.endTime.minute};
}

const Date& EndDateOf(const TripEntry& t) {
  return t.endDate.IsEmpty() ? t.startDate : t.endDate;
}

// True when `start` lies before `end`: on an earlier day, or on the same day at an earlier
// time when both times are known.
bool Before(const Moment& start, const Moment& end) {
  // An unknown day never counts as before, and on the same day an unknown time does not either. On
  // day 100, 08:00 before 09:00 gives true; 08:00 against an unknown time gives false.
  if (start.day == 0 || end.day == 0) return false;
  if (start.day != end.day) return start.day < end.day;
  return start.minute >= 0 && end.minute >= 0 && start.minute < end.minute;
}

// An empty date, or an empty today, is never in the future.
bool After(const Date& date, const Date& today) {
  return !date.IsEmpty() && !today.IsEmpty() && CompareDates(date, today) > 0;
}

class Auditor {
 public:
  Auditor(const AuditInput& input, const AuditSettings& settings) : m_in(input), m_set(settings) {}

  std::vector<AuditFinding> Run() {
    CheckTrips();
    CheckReceipts();
    return std::move(m_findings);
  }

 private:
  std::string Km(long long tenths) const { return OdometerText(tenths, m_set.decimal, "km"); }
  std::string DateText(const Date& d) const { return FormatDate(d, m_set.dateFormat); }
  std::string TimeText(const Time& t) const { return FormatTime(t, 0); }

  bool InPeriod(const Date& date) const {
    // A trip without a date belongs to no period and is still looked at.
    return date.IsEmpty() || m_set.period.Contains(date);
  }

  void AddTrip(AuditKind kind, const TripEntry& t, std::string sentence) {
    AuditFinding f;
    f.kind = kind;
    f.subject = AuditFinding::Subject::kTrip;
    f.date = t.startDate;
    f.number = std::to_string(t.dayNumber);
    f.id = t.id;
    f.sentence = std::move(sentence);
    m_findings.push_back(std::move(f));
  }

  void AddReceipt(AuditKind kind, const CEreignisItem& r, std::string sentence) {
    AuditFinding f;
    f.kind = kind;
    f.subject = AuditFinding::Subject::kReceipt;
    f.date = r.date;
    f.number = r.receiptNumber;
    f.id = r.id;
    f.sentence = std::move(sentence);
    m_findings.push_back(std::move(f));
  }

  void CheckTrips() {
    const std::vector<TripEntry>& trips = m_in.ledger.Entries();
    // The newest active trip that starts at each reading: a struck trip is replaced by a
    // corrected trip entered after it at the same start.
    std::unordered_map<int, std::uint32_t> newestActiveAt;
    // Built only in tax office mode, the only mode that reports struck trips. operator[] starts a
    // new reading at id 0, so max keeps the highest id.
    if (m_set.taxOfficeMode) {
      for (const TripEntry& t : trips) {
        if (!t.IsActive()) continue;
        std::uint32_t& id = newestActiveAt[t.startOdometer];
        id = std::max(id, t.id);
      }
    }
    const TripEntry* previous = nullptr;  // the active trip before, in odometer order
    for (const TripEntry& t : trips) {
      // Entries with id 0 are skipped entirely.
      if (t.id == 0) continue;
      const bool inPeriod = InPeriod(t.startDate);
      if (t.struck) {
        if (inPeriod && m_set.taxOfficeMode) {
          auto it = newestActiveAt.find(t.startOdometer);
          // The struck trip is reported unless an active trip at the same start has a higher id.
          // Struck id 7 at 152300 with active id 9 there gives nothing; with only active id 5
          // there it gives a finding.
          if (it == newestActiveAt.end() || it->second < t.id) {
            AddTrip(AuditKind::kStruckWithoutCorrection, t,
                    FormatText("Die gestrichene Fahrt ab %s wurde durch keine korrigierte Fahrt "
                               "ersetzt.",
                               {Km(t.startOdometer)}));
          }
        }
        continue;
      }
      // previous is set for every unstruck trip, also outside the period, so the first trip of the
      // period is still compared with the last trip before it.
      if (inPeriod) {
        if (previous) CheckPair(*previous, t);
        CheckTrip(t);
      }
      previous = &t;
    }
  }

  void CheckPair(const TripEntry& before, const TripEntry& t) {
    // Readings are tenths of a km: a previous end of 152300 and a start of 152500 report a gap of
    // 200 tenths. Equal readings give neither finding.
    const int end = before.EndOdometer();
    if (t.startOdometer > end) {
      AddTrip(AuditKind::kOdometerGap, t,
              FormatText("Lücke im Kilometerstand: Die Fahrt beginnt bei %s, die vorige Fahrt "
                         "endete bei %s; %s sind nicht eingetragen.",
                         {Km(t.startOdometer), Km(end), Km(t.startOdometer - end)}));
    } else if (t.startOdometer < end) {
      AddTrip(AuditKind::kOdometerOverlap, t,
              FormatText("Überschneidung im Kilometerstand: Die Fahrt beginnt bei %s, die vorige "
                         "Fahrt endete erst bei %s.",
                         {Km(t.startOdometer), Km(end)}));
    }
    // The time overlap is checked apart from the readings, so one pair can give two findings.
    if (Before(StartOf(t), EndOf(before))) {
      AddTrip(AuditKind::kTimeOverlap, t,
              FormatText("Zeitliche Überschneidung: Die Fahrt beginnt am %s %s, die vorige Fahrt "
                         "endete erst am %s %s.",
                         {DateText(t.startDate), TimeText(t.startTime), DateText(EndDateOf(before)),
                          TimeText(before.endTime)}));
    }
  }

  void CheckTrip(const TripEntry& t) {
    // Missing details are checked only for business trips; a purpose made only of spaces counts as
    // missing.
    if (t.ClampedType() == CFahrt::kBusiness) {
      std::vector<std::string> missing;
      if (t.startDate.IsEmpty()) missing.push_back("das Datum");
      if (t.start.IsEmpty()) missing.push_back("der Abfahrtsort");
      if (t.destination.IsEmpty()) missing.push_back("das Ziel");
      if (t.purpose.find_first_not_of(' ') == std::string::npos) missing.push_back("der Zweck");
      if (t.distance <= 0) missing.push_back("die Strecke");
      if (!missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i) {
          // Items are joined German style: "a, b und c".
          if (i > 0) list += i + 1 == missing.size() ? " und " : ", ";
          list += missing[i];
        }
        AddTrip(AuditKind::kMissingDetails, t, FormatText("Der Geschäftsfahrt fehlt %s.", {list}));
      }
    }
    const Date& ended = EndDateOf(t);
    if (!t.entryDate.IsEmpty() && !ended.IsEmpty()) {
      // Days from the end (the start date when there is no end date) to the entry; only more than
      // lateDays counts as late.
      const long long late = DaySerial(t.entryDate) - DaySerial(ended);
      if (late > m_set.lateDays) {
        AddTrip(AuditKind::kLateEntry, t,
                FormatText("Nicht zeitnah: Die Fahrt endete am %s und wurde erst am %s "
                           "eingetragen, %d Tage später.",
                           {DateText(ended), DateText(t.entryDate), static_cast<long long>(late)}));
      }
    }
    const Moment start = StartOf(t), end = EndOf(t);
    if (start.day != 0 && end.day != 0 && start.minute >= 0 && end.minute >= 0 && t.distance > 0) {
      // Minutes across days: 23:30 to 00:30 on the next day gives 1440 + 30 - 1410 = 60.
      const long long minutes = (end.day - start.day) * 1440 + end.minute - start.minute;
      // tenths of a km per minute × 6 = km/h
      if (minutes > 0 && static_cast<long long>(t.distance) * 6 > kAuditSpeedLimitKmh * minutes) {
        AddTrip(AuditKind::kSpeed, t,
                FormatText(
                    "Unplausible Geschwindigkeit: %s in %d Minuten ergeben im Schnitt "
                    "%d km/h.",
                    {Km(t.distance), minutes, static_cast<long long>(t.distance) * 6 / minutes}));
      }
    }
    const Date* future = nullptr;
    // Of the start, end and entry dates, the latest one after today is named, so a trip gets at
    // most one such finding.
    for (const Date* d : {&t.startDate, &t.endDate, &t.entryDate}) {
      if (After(*d, m_set.today) && (!future || CompareDates(*d, *future) > 0)) future = d;
    }
    if (future) {
      AddTrip(AuditKind::kFutureDate, t,
              FormatText("Datum in der Zukunft: Die Fahrt trägt das Datum %s, heute ist der %s.",
                         {DateText(*future), DateText(m_set.today)}));
    }
  }

  void CheckReceipts() {
    // The range of readings covered by all active trips, over the whole ledger regardless of
    // period.
    int chainLow = 0, chainHigh = 0;
    bool anyTrip = false;
    for (const TripEntry& t : m_in.ledger.Entries()) {
      if (!t.IsActive()) continue;
      if (!anyTrip || t.startOdometer < chainLow) chainLow = t.startOdometer;
      if (!anyTrip || t.EndOdometer() > chainHigh) chainHigh = t.EndOdometer();
      anyTrip = true;
    }

    // Consumption between consecutive fuel receipts with readings: what the later one filled
    // up over the distance since the earlier one.
    struct Interval {
      const CEreignisItem* receipt;
      const CEreignisItem* previous;
      std::int64_t per100;  // tenths of the unit per 100 km
    };
    std::vector<Interval> intervals;
    const CEreignisItem* previousFuel = nullptr;
    // Receipts are taken in the order of m_in.receipts; the future-date check covers every receipt
    // in the period, fuel or not.
    for (const CEreignisItem& r : m_in.receipts) {
      const bool inPeriod = m_set.period.Contains(r.date);
      if (inPeriod && After(r.date, m_set.today)) {
        AddReceipt(
            AuditKind::kFutureDate, r,
            FormatText("Datum in der Zukunft: Der Beleg trägt das Datum %s, heute ist der %s.",
                       {DateText(r.date), DateText(m_set.today)}));
      }
      const bool fuel =
          m_in.fuelGroupId != 0 && static_cast<std::uint32_t>(r.groupId) == m_in.fuelGroupId;
      // Only fuel receipts with a reading take part from here; with fuelGroupId 0, no receipt
      // counts as fuel.
      if (!fuel || r.odometer <= 0) continue;
      if (inPeriod && anyTrip && (r.odometer < chainLow || r.odometer > chainHigh)) {
        AddReceipt(AuditKind::kFuelOdometerOutside, r,
                   FormatText("Der Kilometerstand des Tankbelegs (%s) liegt außerhalb der "
                              "eingetragenen Fahrten (%s bis %s).",
                              {Km(r.odometer), Km(chainLow), Km(chainHigh)}));
      }
      if (previousFuel) {
        if (r.odometer < previousFuel->odometer) {
          if (inPeriod) {
            AddReceipt(AuditKind::kFuelOdometerBehind, r,
                       FormatText("Der Kilometerstand des Tankbelegs (%s) liegt unter dem des "
                                  "vorigen Tankbelegs vom %s (%s).",
                                  {Km(r.odometer), DateText(previousFuel->date),
                                   Km(previousFuel->odometer)}));
          }
          // Which of the two readings is wrong is unknown: no consumption is computed from
          // either side of it.
          previousFuel = nullptr;
          continue;
        }
        // An equal reading or a zero quantity gives no interval, but the receipt still becomes the
        // base for the next one.
        if (r.odometer > previousFuel->odometer && r.quantity > 0) {
          intervals.push_back(
              {&r, previousFuel,
               ConsumptionPer100Km(r.quantity, r.odometer - previousFuel->odometer)});
        }
      }
      previousFuel = &r;
    }
    // Too few intervals give no usual value to compare against.
    if (static_cast<int>(intervals.size()) < kAuditConsumptionMinIntervals) return;
    std::vector<std::int64_t> values;
    values.reserve(intervals.size());
    for (const Interval& i : intervals) values.push_back(i.per100);
    // The middle value, the upper one for an even count: of 4 values, the third smallest.
    // Intervals from the whole history count here, while findings are given only for receipts in
    // the period.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    const std::int64_t median = values[values.size() / 2];
    if (median <= 0) return;
    for (const Interval& i : intervals) {
      if (!m_set.period.Contains(i.receipt->date)) continue;
      // Multiplied rather than divided so both sides stay integers. With a median of 70, high
      // means above 70 × factor, and low means per100 × factor below 70.
      const bool high = i.per100 > median * kAuditConsumptionFactor;
      const bool low = i.per100 * kAuditConsumptionFactor < median;
      if (!high && !low) continue;
      const std::string per100 = KmText(i.per100, m_set.decimal) + " " + m_set.fuelUnit;
      const std::string usual = KmText(median, m_set.decimal) + " " + m_set.fuelUnit;
      AddReceipt(high ? AuditKind::kConsumptionHigh : AuditKind::kConsumptionLow, *i.receipt,
                 FormatText(high ? "Unplausibler Verbrauch: %s auf 100 km seit dem Tankbeleg vom "
                                   "%s, mehr als das Dreifache des üblichen Verbrauchs (%s)."
                                 : "Unplausibler Verbrauch: %s auf 100 km seit dem Tankbeleg vom "
                                   "%s, weniger als ein Drittel des üblichen Verbrauchs (%s).",
                            {per100, DateText(i.previous->date), usual}));
    }
  }

  const AuditInput& m_in;
  const AuditSettings& m_set;
  std::vector<AuditFinding> m_findings;
};

// One German sentence per problem kind, with the block number or record id filled in; a value
// outside the enumeration gives an empty text.
std::string StructureSentence(const RecordFileProblem& p) {
  using Kind = RecordFileProblem::Kind;
  const long long block = static_cast<long long>(p.block);
  switch (p.kind) {
    case Kind::kNotAFile:
      return FormatText("Die Datei kann nicht gelesen werden (%s).", {p.detail});
    case Kind::kPartialBlock:
      return "Die Dateilänge ist kein Vielfaches der Blockgröße; das Dateiende ist abgeschnitten.";
    case Kind::kNoHeader:
      return "Der Datei fehlt der Kopfblock.";
    case Kind::kUnreadable:
      return FormatText("Block %d der Datei kann nicht gelesen werden.", {block});
    case Kind::kHeaderFrame:
    case Kind::kHeaderPayload:
      return "Der Kopfblock der Datei ist beschädigt.";
    case Kind::kFreeBlockNotZero:
      return FormatText("Der freie Block %d enthält Daten.", {block});
    case Kind::kRunStart:
      return FormatText("Der Datensatz ab Block %d ist beschädigt.", {block});
    case Kind::kContinuation:
      return FormatText("Block %d gehört nicht zu seinem Datensatz.", {block});
    case Kind::kIdOutOfRange:
      return FormatText("Der Datensatz in Block %d hat eine ungültige Nummer.", {block});
    case Kind::kUnknownType:
      return FormatText("Der Datensatz in Block %d hat eine unbekannte Art.", {block});
    case Kind::kDuplicateId:
      return FormatText("Die Datensatznummer %u ist mehrfach vergeben.", {p.id});
    case Kind::kRecordUnreadable:
      return FormatText("Der Datensatz %u in Block %d kann nicht gelesen werden.", {p.id, block});
  }
  return {};
}

}  // namespace

// Fixed English names, one per kind; a value outside the enumeration gives "unknown".
std::string_view AuditKindName(AuditKind kind) {
  switch (kind) {
    case AuditKind::kStructure:
      return "structure";
    case AuditKind::kOdometerGap:
      return "odometer-gap";
    case AuditKind::kOdometerOverlap:
      return "odometer-overlap";
    case AuditKind::kMissingDetails:
      return "missing-details";
    case AuditKind::kLateEntry:
      return "late-entry";
    case AuditKind::kTimeOverlap:
      return "time-overlap";
    case AuditKind::kSpeed:
      return "speed";
    case AuditKind::kFutureDate:
      return "future-date";
    case AuditKind::kFuelOdometerOutside:
      return "fuel-odometer-outside";
    case AuditKind::kFuelOdometerBehind:
      return "fuel-odometer-behind";
    case AuditKind::kConsumptionHigh:
      return "consumption-high";
    case AuditKind::kConsumptionLow:
      return "consumption-low";
    case AuditKind::kStruckWithoutCorrection:
      return "struck-without-correction";
    case AuditKind::kJournalChainBroken:
      return "journal-chain-broken";
    case AuditKind::kJournalDisagrees:
      return "journal-disagrees";
    case AuditKind::kJournalPending:
      return "journal-pending";
    case AuditKind::kSealedRecordChanged:
      return "sealed-record-changed";
    case AuditKind::kSealDamaged:
      return "seal-damaged";
    case AuditKind::kBundledEntry:
      return "bundled-entry";
  }
  return "unknown";
}

// A fresh Auditor per call; trip findings come back first, then receipt findings.
std::vector<AuditFinding> AuditLogbook(const AuditInput& input, const AuditSettings& settings) {
  return Auditor(input, settings).Run();
}

// Findings for the file itself: one per problem in check order, carrying the problem's record id
// and no date or number.
std::vector<AuditFinding> StructureFindings(const RecordFileCheckResult& check) {
  std::vector<AuditFinding> findings;
  for (const RecordFileProblem& p : check.problems) {
    AuditFinding f;
    f.kind = AuditKind::kStructure;
    f.subject = AuditFinding::Subject::kFile;
    f.id = p.id;
    f.sentence = StructureSentence(p);
    findings.push_back(std::move(f));
  }
  return findings;
}

}  // namespace odolux

#pragma once
// The fields of the record kinds that the change journal follows, as texts: numbered from 1 in
// the order the record stores them, with a name for listings. Field 0 is the record's existence.
// Texts round-trip: setting a field from its text gives back the stored value.
#include <memory>
#include <string>
#include <vector>

#include "data/ChangeJournal.h"

namespace odolux {

// Field numbers that commands journal without a whole record at hand.
namespace JournalField {
inline constexpr int kExists = 0;
inline constexpr int kTripStartOdometer = 11;
inline constexpr int kTripStruck = 17;
inline constexpr int kTripDestinationSymbol = 20;
}  // namespace JournalField

// Trips, receipts, drivers, cost groups, options and home-charging marks.
bool IsJournalledKind(int kind);
// A record of the kind on `file`; nullptr for a kind the journal does not follow.
std::unique_ptr<CVarData> MakeJournalledRecord(int kind, CVarBase& file);
// The texts of fields 1..n (index 0 is field 1); empty for a kind the journal does not follow.
std::vector<std::string> FieldTexts(const CVarData& record);
// Sets field `field` (from 1) from its text; false for a field the kind does not have.
bool SetFieldText(CVarData& record, int field, const std::string& text);
// "startOdometer", "name", ...; "exists" for field 0, "field N" for one unknown.
std::string FieldName(int kind, int field);
// "trip", "receipt", "driver", "group", "option", "home-charging", or the type code.
std::string KindName(int kind);

// The changes from `before` to `after` of one record: every field that differs. A creation
// (before null) lists the existence and every field, a deletion (after null) the existence and
// every field's last value.
void AddChanges(std::vector<JournalChange>& changes, const CVarData* before, const CVarData* after);

}  // namespace odolux

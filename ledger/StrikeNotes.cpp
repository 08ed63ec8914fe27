#include "ledger/StrikeNotes.h"

#include <algorithm>

#include "data/CStreichvermerk.h"
#include "data/RecordFileHold.h"
#include "data/RecordRewrite.h"

namespace odolux {

StrikeNotes LoadStrikeNotes(CVarBase& file) {
  StrikeNotes notes;
  CStreichvermerk record(file);
  while (record.ReadNext()) {
    for (std::uint32_t id : record.tripIds) {
      if (id != 0) notes[id] = StrikeNote{record.struckOn, record.struckAt, record.correctionId};
    }
  }
  return notes;
}

bool NoteStrike(CVarBase& file, const std::vector<std::uint32_t>& tripIds, const Date& day,
                const Time& time, std::uint32_t correctionId) {
  RecordFileHold hold(file);
  bool ok = true;
  for (std::size_t first = 0; first < tripIds.size(); first += CStreichvermerk::kMaxTrips) {
    const std::size_t end = std::min(tripIds.size(), first + CStreichvermerk::kMaxTrips);
    CStreichvermerk record(file);
    record.struckOn = day;
    record.struckAt = time;
    record.correctionId = correctionId;
    record.tripIds.assign(tripIds.begin() + static_cast<std::ptrdiff_t>(first),
                          tripIds.begin() + static_cast<std::ptrdiff_t>(end));
    ok = record.Append() && ok;
  }
  return ok;
}

bool DeleteStrikeNotes(CVarBase& file) {
  std::vector<std::uint32_t> ids;
  CStreichvermerk reader(file);
  while (reader.ReadNext()) ids.push_back(reader.Id());
  if (ids.empty()) return true;
  return RewriteRecords<CStreichvermerk>(file, ids, [](CStreichvermerk& note) {
    note.SetUsed(false);
    return true;
  });
}

}  // namespace odolux

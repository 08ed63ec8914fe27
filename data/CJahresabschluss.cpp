#include "data/CJahresabschluss.h"

#include "data/RecordStream.h"

namespace odolux {

void CJahresabschluss::Serialize(RecordStream& s) {
  s.Int32(kind);
  // The kind is streamed first so that a load knows which layout follows. A digest part holds only
  // its seal id, position and entry bytes, then returns.
  if (kind == kDigestPart) {
    int id = static_cast<int>(sealId);
    s.Int32(id);
    sealId = static_cast<std::uint32_t>(id);
    s.Int32(part);
    s.Blob(entries);
    return;
  }
  s.Int32(year);
  s.PlainText(sealedAt);
  s.PlainText(yearDigest);
  s.PlainText(journalHead);
  s.Int32(tripCount);
  s.Int32(receiptCount);
  s.PlainText(reason);
  // Two placeholder flags fill the three-flag slot; their loaded values are discarded.
  bool unused1 = false, unused2 = false;
  s.Flags(reopened, unused1, unused2);
  s.PlainText(reopenedAt);
  s.PlainText(reopenReason);
}

}  // namespace odolux

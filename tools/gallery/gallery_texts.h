/*
 * Serves a fixed set of string-table entries through the TextSource interface, so the gallery's
 * dialogs can show real captions and messages.
 */
#pragma once
// The strings the gallery needs, as the program's string table has them.
#include <map>
#include <string>

#include "common/TextSource.h"

namespace odolux::gallery {

class GalleryTexts : public TextSource {
 public:
  std::string Text(int id) const override {
    // As a function-local static, the map is built once on the first lookup, and C++11 makes that
    // initialisation thread-safe.
    static const std::map<int, std::string> texts = {
        {29027, "Ja"},
        {29028, "Nein"},
        {29240, "Automatisch in [SEKUNDEN]"},
        {29241, "1 Sekunde"},
        {29242, "%d Sekunden"},
        {135,
         "<h1><red>Fahrtenbuchdatei konnte nicht geöffnet werden</red></h1><br><br>Die "
         "Fahrtenbuchdatei konnte nicht geöffnet werden.<br>Prüfen Sie, ob der Datenträger "
         "(z.B. USB-Stick) entfernt, oder die Datei gelöscht oder verschoben wurde. Evtl. "
         "ist der Datenträger oder die Datei auch schreibgeschützt, z.B. wenn die Datei von "
         "einer CD wiederhergestellt wurde.<br><br>Datei: '%s'"},
    };
    auto it = texts.find(id);
    // An id not in the map yields an empty string instead of throwing.
    return it == texts.end() ? std::string() : it->second;
  }
};

}  // namespace odolux::gallery

#pragma once
// `odolux fleet DIR [--recursive] [--format text|csv|json]`: the fleet overview of a folder.
// Exit status 0 when every logbook is in order, 1 when one needs a look (not kept for more than
// seven days, findings of the check, damaged, locked or unreadable), 2 for a folder that cannot
// be read or an unknown format.
#include <ostream>
#include <string>

namespace odolux {

class ShellContext;

inline constexpr const char* kFleetUsage =
    "Aufruf: odolux fleet DIR [--recursive] [--format text|csv|json]\n"
    "  Zeigt alle Fahrtenbücher (*.km2) des Ordners DIR, mit --recursive auch der Unterordner:\n"
    "  Kennzeichen, Marke, Halter, Fahrer, Kilometerstand, km des laufenden Jahres nach\n"
    "  Fahrtart mit dem Privatanteil, letzte Fahrt und Tage seitdem, Befunde der Prüfung, den\n"
    "  nächsten Termin und ob ein anderes Programm das Fahrtenbuch geöffnet hat. Geschützte\n"
    "  Fahrtenbücher erscheinen ohne ihre Daten. Ergebnis 0 alles in Ordnung, 1 ein Fahrtenbuch\n"
    "  braucht Aufmerksamkeit (seit mehr als 7 Tagen nicht geführt, Befunde, beschädigt,\n"
    "  gesperrt, nicht lesbar).\n";

// Writes the overview to `out`; on status 2 `error` holds the error line.
int FleetCommand(ShellContext& shell, const std::string& folder, bool recursive,
                 const std::string& format, std::ostream& out, std::string* error);

}  // namespace odolux

/*
 * Runs one odolux command from its argument list and returns the exit status. RunCommandLine finds
 * the command's CommandSyntax by its exact name, lets ParseArguments sort the rest into positional
 * arguments, value options and flags, reads any password file, and only then builds the
 * ApplicationContext and hands it to that command's handler. A CommandLineInteraction stands in
 * for every dialog: it gives the password once, answers the save dialog with the output path, and
 * records the first warning so that a failing handler can build its error line from it. Handlers
 * write into a string buffer and report failure by throwing CommandError; RunCommandLine catches
 * it, prints "odolux: " and the line on the error stream, returns kExitError, and passes all
 * output through ValidUtf8.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/ApplicationContext.h"
#include "app/AuditorPackage.h"
#include "app/CommandLineOutput.h"
#include "app/DocumentMessages.h"
#include "app/FleetCommand.h"
#include "app/ImportCommandLine.h"
#include "app/JournalAudit.h"
#include "app/LegacyConversion.h"
#include "app/LegacyMessages.h"
#include "app/LogbookAudit.h"
#include "app/LogbookChecks.h"
#include "app/PeriodArgument.h"
#include "app/ReminderAnnouncement.h"
#include "app/ReminderCommandLine.h"
#include "app/ReportFilters.h"
#include "app/ShellMessages.h"
#include "app/TaxCommandLine.h"
#include "app/WindowlessInteraction.h"
#include "app/YearClose.h"
#include "app/YearSealOutput.h"
#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/NumberText.h"
#include "common/OutputText.h"
#include "common/PathText.h"
#include "common/TextCase.h"
#include "costs/ConsumptionReport.h"
#include "costs/CostMessages.h"
#include "costs/CostReport.h"
#include "costs/ReminderMessages.h"
#include "costs/TripStatistics.h"
#include "data/RecordFileCheck.h"
#include "data/RecordFileMessages.h"
#include "ledger/JournalListing.h"
#include "ledger/TripEntryMessages.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"
#include "output/PrintDocument.h"
#include "output/TripExportCommands.h"

namespace odolux {
namespace {

// The general help, printed when the first argument is --help, -h or help. Each command's own text
// lives in its Commands() entry, so a new command or option must be described in both places.
constexpr const char* kUsage =
    "Aufruf: odolux BEFEHL DATEI [OPTIONEN]\n"
    "\n"
    "Befehle:\n"
    "  info FILE                        Fahrzeug, Halter, Modus, Fahrer, Anzahl der Fahrten und\n"
    "                                   Belege, erste und letzte Fahrt, Kilometerstand\n"
    "  export csv|gdpdu FILE --out PATH [--period P]\n"
    "                                   CSV-Datei oder GDPdU-Export (PATH ist dann ein Ordner)\n"
    "  report consumption|costs|stats FILE [--period P] [--net|--gross]\n"
    "         [--format text|csv|json]  die Zahlen der Auswertungen\n"
    "         costs: [--deductible|--non-deductible], stats: [--driver NAME] [--group GRUPPE]\n"
    "  report tax|charging FILE [--year Y] [--format text|csv|json]\n"
    "                                   1-%-Regelung gegen Fahrtenbuch, Ladestrom zu Hause\n"
    "  print FILE --out REPORT.pdf [--landscape] [--period P]\n"
    "                                   das gedruckte Fahrtenbuch als PDF-Datei\n"
    "  tax-data FILE [--list-price EURO ...] [--format text|json]\n"
    "                                   zeigt oder speichert die Steuerdaten des Fahrzeugs\n"
    "  mark-charging FILE --receipt ID [--meter KWH|--remove]\n"
    "                                   markiert einen Tankbeleg als zu Hause geladen\n"
    "  convert OLD.km                   wandelt ein Fahrtenbuch im älteren Format um und nennt\n"
    "                                   die neue Datei\n"
    "  check FILE [--period P] [--format text|json] [--late-days N]\n"
    "                                   prüft das Fahrtenbuch wie ein Betriebsprüfer\n"
    "  fleet DIR [--recursive] [--format text|csv|json]\n"
    "                                   alle Fahrtenbücher eines Ordners in einer Tabelle\n"
    "  remind FILE... [--within DAYS] [--format text|json]\n"
    "                                   fällige Termine (HU/AU, Inspektion, ...); Ergebnis 1,\n"
    "                                   wenn etwas fällig ist; --add, --done, --edit: odolux\n"
    "                                   remind --help\n"
    "  close-year FILE --year Y [--reason TEXT] [--format text|json]\n"
    "                                   schließt das Jahr Y ab (Siegel über Fahrten und Belege)\n"
    "  reopen-year FILE --year Y --reason TEXT\n"
    "                                   öffnet ein abgeschlossenes Jahr mit Begründung wieder\n"
    "  package FILE --year Y --out DIR  erstellt das Prüferpaket des Jahres Y (Ordner und .zip)\n"
    "  journal FILE [--period P] [--trip ID] [--format text|csv|json]\n"
    "                                   das Änderungsprotokoll: jede Änderung mit altem und\n"
    "                                   neuem Wert\n"
    "  import FILE SOURCE.csv|TRACK.gpx [--mapping NAME] [--dry-run]\n"
    "                                   Fahrten aus einer CSV-Datei, Tracks als Entwürfe\n"
    "  new FILE --like OTHER.km2        leeres Fahrtenbuch desselben Fahrzeugs\n"
    "  drafts FILE [--enter ID [--type G|P|W] ...] [--remove ID]\n"
    "                                   Entwürfe zeigen, als Fahrt eintragen oder löschen\n"
    "  destination-point FILE --place ORT [--street STRASSE] --lat B --lon L\n"
    "                                   Koordinaten eines Standardziels (für GPX-Tracks)\n"
    "\n"
    "Zeitraum P: all, 2025, 2025-03 oder 2025-01-01..2025-06-30 (Vorgabe: all).\n"
    "Geschützte Fahrtenbücher: --password-file F liest das Kennwort aus der ersten Zeile von F.\n"
    "Ergebnis: 0 in Ordnung, 1 Befunde (check), 2 Fehler (eine Zeile auf stderr), auch wenn das\n"
    "Fahrtenbuch nicht vollständig gelesen werden konnte.\n"
    "Hilfe zu einem Befehl: odolux BEFEHL --help\n";

// One command's grammar. ParseArguments accepts an option only if its name, with the leading
// dashes, is in one of the two sets: valueOptions take a value, flags take none. To add an option
// to a command it must go into a set here and be read by the handler, or the parser rejects it as
// unknown.
struct CommandSyntax {
  const char* name;
  const char* usage;
  std::set<std::string> valueOptions;
  std::set<std::string> flags;
};

// Built on the first call as a function-local static. RunCommandLine searches it in order without
// stopping at the first match, so of two entries with the same name the later one would be used.
const std::vector<CommandSyntax>& Commands() {
  static const std::vector<CommandSyntax> commands = {
      {"info", "Aufruf: odolux info FILE [--password-file F]\n", {"--password-file"}, {}},
      {"export",
       "Aufruf: odolux export csv|gdpdu FILE --out PATH [--period P] [--password-file F]\n"
       "  csv: schreibt die Fahrten des Zeitraums in die CSV-Datei PATH.\n"
       "  gdpdu: schreibt fahrten.csv, index.xml und die DTD in den Ordner PATH.\n",
       {"--out", "--period", "--password-file"},
       {}},
      {"report",
       "Aufruf: odolux report consumption|costs|stats FILE [--period P] [--net|--gross]\n"
       "       [--format text|csv|json] [--password-file F]\n"
       "  consumption: Verbrauch je Monat und die Tankbelege des Zeitraums\n"
       "  costs: Kosten je Gruppe im Zeitraum, Durchschnitte und Kosten je Monat\n"
       "  stats: Kilometer nach Fahrtart und je Monat, Kostenaufteilung, Kosten je Monat\n"
       "  Die Monatstabellen zeigen das Jahr, in dem der Zeitraum endet (bei all das laufende).\n"
       "  Filter wie in den Ansichten: costs --deductible (nur abzugsfähige Kosten) oder\n"
       "  --non-deductible (nur nicht-abzugsfähige); stats --driver NAME (Kilometer eines\n"
       "  Fahrers) und --group GRUPPE (Kosten je Monat und Kostenaufteilung einer Kostengruppe).\n"
       "\n"
       "       odolux report tax FILE [--year Y] [--net|--gross] [--format text|csv|json]\n"
       "       [--list-price EURO] [--acquired JJJJ-MM-TT]\n"
       "       [--drive combustion|hybrid|electric|fuel-cell] [--co2 G] [--electric-range KM]\n"
       "       [--commute-km KM] [--user employee|self-employed] [--months N]\n"
       "       [--depreciation EURO]\n"
       "  tax: Privatnutzung des Dienstwagens nach der 1-%-Regelung und nach dem Fahrtenbuch\n"
       "  im Jahr Y (Vorgabe: das laufende). Die Optionen ersetzen die Steuerdaten des\n"
       "  Fahrtenbuchs für diese Rechnung, ohne die Datei zu ändern. Eine Schätzung, keine\n"
       "  Steuerberatung.\n"
       "\n"
       "       odolux report charging FILE [--year Y] [--month 1-12] [--price EURO_JE_KWH]\n"
       "       [--format text|csv|json]\n"
       "  charging: die zu Hause geladenen kWh je Monat und der Betrag, den der Arbeitgeber\n"
       "  steuerfrei erstatten darf (Vertragspreis oder Durchschnittspreis des Jahres); mit\n"
       "  --month nur dieser Monat.\n",
       [] {
         // report takes the options of all its kinds at once; Report and TaxReport then reject
         // those that do not fit the kind that was asked for.
         std::set<std::string> options = {"--period", "--format", "--password-file",
                                          "--driver", "--group",  "--month"};
         // The what-if tax options are accepted by the parser here, so that report tax can lay
         // them over the logbook's own tax data.
         options.insert(TaxReportOptions().begin(), TaxReportOptions().end());
         return options;
       }(),
       {"--net", "--gross", "--deductible", "--non-deductible"}},
      {"print",
       "Aufruf: odolux print FILE --out REPORT.pdf [--landscape] [--period P] [--password-file F]\n"
       "  Schreibt das gedruckte Fahrtenbuch mit den Druckoptionen des Fahrtenbuchs (Ränder,\n"
       "  kompakter Druck, Linienfarbe) als PDF-Datei, hochkant oder mit --landscape quer.\n",
       {"--out", "--period", "--password-file"},
       {"--landscape"}},
      {"tax-data",
       "Aufruf: odolux tax-data FILE [--list-price EURO] [--acquired JJJJ-MM-TT]\n"
       "       [--drive combustion|hybrid|electric|fuel-cell] [--co2 G] [--electric-range KM]\n"
       "       [--commute-km KM] [--user employee|self-employed] [--months N]\n"
       "       [--depreciation EURO] [--price EURO_JE_KWH] [--format text|json]\n"
       "       [--password-file F]\n"
       "  Zeigt die Steuerdaten des Fahrzeugs (wie unter Fahrtenbuch Optionen -> Steuerdaten).\n"
       "  Mit Optionen werden die genannten Angaben im Fahrtenbuch gespeichert.\n",
       [] {
         // tax-data takes the same tax options as report tax, with --format and --password-file
         // added.
         std::set<std::string> options = {"--format", "--password-file"};
         options.insert(TaxReportOptions().begin(), TaxReportOptions().end());
         // tax-data shows and stores the vehicle's data and not one year's figures, so --year is
         // taken out and the parser rejects it as an unknown option.
         options.erase("--year");
         return options;
       }(),
       {}},
      {"mark-charging",
       "Aufruf: odolux mark-charging FILE --receipt ID [--meter KWH | --remove]\n"
       "       [--password-file F]\n"
       "  Markiert den Tankbeleg mit der Id ID als zu Hause geladen, mit dem Zählerstand des\n"
       "  Ladepunkts in kWh, oder nimmt die Markierung mit --remove zurück (für report charging).\n"
       "  Schreibt in das Fahrtenbuch; der Beleg selbst bleibt unverändert.\n",
       {"--receipt", "--meter", "--password-file"},
       {"--remove"}},
      {"convert",
       "Aufruf: odolux convert OLD.km [--password-file F]\n"
       "  Schreibt OLD.km2 (oder OLD2.km2), benennt OLD.km in OLD.km.old um (OLD.km.1.old, …,\n"
       "  wenn dieser Name vergeben ist; nichts wird überschrieben) und nennt die neue Datei\n"
       "  und in der zweiten Zeile den Namen, unter dem OLD.km aufbewahrt ist.\n",
       {"--password-file"},
       {}},
      {"check",
       "Aufruf: odolux check FILE [--period P] [--format text|json] [--late-days N]\n"
       "       [--password-file F]\n"
       "  Prüft den Aufbau der Datei, die Kilometerkette, fehlende Angaben bei\n"
       "  Geschäftsfahrten, nicht zeitnahe Einträge (später als N Tage, Vorgabe 7),\n"
       "  zeitliche Überschneidungen, Geschwindigkeiten über 250 km/h, Daten in der Zukunft,\n"
       "  die Kilometerstände und den Verbrauch der Tankbelege, gestrichene Fahrten ohne\n"
       "  Korrektur, gebündelte Eintragungen und die Siegel abgeschlossener Jahre (nach\n"
       "  Abschluss verändert). Ergebnis 0 ohne Befund, 1 mit Befunden.\n",
       {"--period", "--format", "--late-days", "--password-file"},
       {}},
      {"fleet", kFleetUsage, {"--format"}, {"--recursive"}},
      {"remind",
       "Aufruf: odolux remind FILE... [--within DAYS] [--format text|json] [--password-file F]\n"
       "  Zeigt die Termine, die in den nächsten DAYS Tagen (Vorgabe 30) fällig sind, und die\n"
       "  überfälligen; ein Termin nach Kilometern bekommt ein voraussichtliches Datum aus den\n"
       "  Fahrten der letzten 90 Tagen. Ergebnis 1, wenn etwas fällig ist, sonst 0 (für cron\n"
       "  oder einen systemd-Timer).\n"
       "\n"
       "       odolux remind FILE --add hu|service|tyres|insurance|tax|leasing|text\n"
       "       [--date D] [--km N] [--every-months M] [--every-km K] [--note T] [--title T]\n"
       "  Legt einen Termin an: fällig am Datum D (JJJJ-MM-TT) und/oder bei N km, was zuerst\n"
       "  eintritt; wiederkehrend alle M Monate und/oder alle K km.\n"
       "\n"
       "       odolux remind FILE --done ID [--date D] [--km N]\n"
       "  Trägt den Termin ID als erledigt ein (Vorgabe: heute, beim aktuellen Kilometerstand)\n"
       "  und legt bei einem wiederkehrenden den nächsten an.\n"
       "\n"
       "       odolux remind FILE --edit ID [--kind KIND] [--title T] [--date D|--no-date]\n"
       "       [--km N|--no-km] [--every-months M] [--every-km K] [--note T]\n"
       "  Ändert einen offenen Termin wie der Dialog 'Termin bearbeiten'; was nicht angegeben\n"
       "  ist, bleibt; 0 bei --every-months oder --every-km: nicht wiederkehrend.\n"
       "\n"
       "       odolux remind FILE --delete ID | --from-receipt BELEG_ID\n"
       "  Löscht einen Termin, oder übernimmt die nächste Wiederholung eines Belegs als Termin.\n",
       {"--within", "--format", "--password-file", "--add", "--done", "--edit", "--delete",
        "--from-receipt", "--date", "--km", "--every-months", "--every-km", "--note", "--title",
        "--kind"},
       {"--no-date", "--no-km"}},
      {"close-year",
       "Aufruf: odolux close-year FILE --year Y [--reason TEXT] [--format text|json]\n"
       "       [--password-file F]\n"
       "  Schließt das Jahr Y eines finanzamtkonformen Fahrtenbuchs ab: ein Siegel mit der\n"
       "  SHA-256-Prüfsumme aller Fahrten und Belege des Jahres wird gespeichert; danach\n"
       "  lehnt das Programm jede Änderung an ihnen ab. Die Befunde der Prüfung des Jahres\n"
       "  werden mit ausgegeben.\n",
       {"--year", "--reason", "--format", "--password-file"},
       {}},
      {"reopen-year",
       "Aufruf: odolux reopen-year FILE --year Y --reason TEXT [--password-file F]\n"
       "  Öffnet das abgeschlossene Jahr Y wieder; das Siegel bleibt und vermerkt Zeit und\n"
       "  Begründung.\n",
       {"--year", "--reason", "--password-file"},
       {}},
      {"package",
       "Aufruf: odolux package FILE --year Y --out DIR [--password-file F]\n"
       "  Schreibt das Prüferpaket des Jahres Y in den Ordner DIR und als DIR.zip: GDPdU-Daten\n"
       "  mit Änderungsprotokoll, das gedruckte Fahrtenbuch als PDF, den Prüfbericht (Text\n"
       "  und JSON), das Siegel und SHA256SUMS (prüfbar mit sha256sum -c SHA256SUMS).\n",
       {"--year", "--out", "--password-file"},
       {}},
      {"journal",
       "Aufruf: odolux journal FILE [--period P] [--trip ID] [--format text|csv|json]\n"
       "       [--password-file F]\n"
       "  Listet das Änderungsprotokoll des Fahrtenbuchs: je geändertem Feld eine Zeile mit\n"
       "  Zeit, Benutzer, Computer, Aktion, Datensatz, altem und neuem Wert. --period wählt die\n"
       "  Änderungen nach ihrem Tag, --trip die einer Fahrt (Id wie in info und check).\n"
       "  Die Kette der Prüfsummen prüft odolux check.\n",
       {"--period", "--trip", "--format", "--password-file"},
       {}},
      {"import",
       "Aufruf: odolux import FILE SOURCE.csv [--mapping NAME | --map ZUORDNUNG]\n"
       "       [--save-mapping NAME] [--dry-run] [--accept-conflicts] [--format text|csv|json]\n"
       "       odolux import FILE TRACK.gpx [--stop-minutes N] [--dry-run]\n"
       "       [--password-file F]\n"
       "  CSV: Zeilen mit allem, was eine Fahrt braucht, werden als Fahrten eingetragen (mit den\n"
       "  Prüfungen der Eingabe, Eingabedatum heute), die übrigen als Entwürfe. Die eigene\n"
       "  CSV-Ausgabe wird erkannt; sonst wird die Zuordnung aus den Spaltenköpfen erraten oder\n"
       "  mit --map angegeben, z.B. \"date=1;start-time=2;destination-place=Ziel;distance=5\"\n"
       "  (Felder: date end-date start-time end-time start-km end-km distance start-place\n"
       "  start-street destination-place destination-street purpose partner route type driver).\n"
       "  Zeilen, die sich mit einer Fahrt zeitlich überschneiden oder die Kilometerkette nicht\n"
       "  fortsetzen, werden nur mit --accept-conflicts übernommen, als Entwürfe.\n"
       "  GPX: jeder Track, oder jeder Teil nach einem Halt von N Minuten (Vorgabe 5), wird ein\n"
       "  Entwurf. --dry-run zeigt nur, was geschähe. Ergebnis 1, wenn Zeilen übrig bleiben.\n",
       {"--mapping", "--map", "--save-mapping", "--format", "--stop-minutes", "--password-file",
        "--time-zone"},
       {"--dry-run", "--accept-conflicts"}},
      {"drafts",
       "Aufruf: odolux drafts FILE [--format text|csv|json] [--password-file F]\n"
       "       odolux drafts FILE --enter ID [--type G|P|W] [--purpose TEXT] [--partner TEXT]\n"
       "       [--start ORT] [--start-street STRASSE] [--destination ORT]\n"
       "       [--destination-street STRASSE] [--distance KM]\n"
       "       odolux drafts FILE --remove ID\n"
       "  Ohne Optionen: die Entwürfe mit dem, was ihnen fehlt. --enter trägt einen Entwurf mit\n"
       "  den angegebenen Werten als Fahrt ein, mit allen Prüfungen der Eingabe und dem\n"
       "  heutigen Eingabedatum; --remove löscht ihn.\n",
       {"--format", "--enter", "--remove", "--type", "--purpose", "--partner", "--start",
        "--start-street", "--destination", "--destination-street", "--distance", "--password-file"},
       {}},
      {"destination-point",
       "Aufruf: odolux destination-point FILE --place ORT [--street STRASSE] --lat B --lon L\n"
       "       [--password-file F]\n"
       "  Speichert die Koordinaten (Grad, z.B. 50.9375 6.9603) des Standardziels ORT (STRASSE):\n"
       "  ein GPX-Track, der bis 200 m daneben beginnt oder endet, erhält Ort und Straße.\n",
       {"--place", "--street", "--lat", "--lon", "--password-file"},
       {}},
      {"new",
       "Aufruf: odolux new FILE --like OTHER.km2 [--password-file F]\n"
       "  Legt FILE an, mit den Fahrzeugdaten, Fahrern und Kostengruppen von OTHER.km2 und ohne\n"
       "  Fahrten und Belege. Eine vorhandene Datei wird nicht ersetzt.\n",
       {"--like", "--password-file"},
       {}},
  };
  // A reference to the static table, valid for the whole run; RunCommandLine keeps a pointer to
  // one of its entries.
  return commands;
}

// An error that ends the command with status 2 and this line on the error stream.
struct CommandError {
  // The message without the "odolux: " prefix, which RunCommandLine adds when it prints the line.
  std::string line;
  bool keepOutput = false;  // what the command wrote stays on stdout before the error line
};

// The parsed command line without the command name. Values and flags are keyed by the full option
// name, such as "--period"; an option given twice keeps its last value.
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;

  // An option that is missing gives nullopt, while "--out=" gives an empty string; that is why
  // handlers check both `!target` and `target->empty()`.
  std::optional<std::string> Value(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Flag(const std::string& name) const { return flags.count(name) != 0; }
};

// Starts at index 1 because args[0] is the command name. An argument counts as an option only if
// it begins with "--", so "-x" and "-" become positional arguments. A value option takes whatever
// argument comes next, even one that starts with "--": "--out --period" sets --out to "--period".
// A flag written with "=" is rejected as unknown.
Arguments ParseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args) {
  Arguments a;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg, value;
      // Only the first '=' splits, so a value may itself contain '=': "--map=date=1;distance=5"
      // gives the name "--map" and the value "date=1;distance=5".
      const std::size_t eq = arg.find('=');
      const bool inlineValue = eq != std::string::npos;
      if (inlineValue) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
      if (syntax.valueOptions.count(name)) {
        if (!inlineValue) {
          // A value option as the last argument has nothing left to take, which is an error and
          // not an empty value.
          if (i + 1 >= args.size()) throw CommandError{"Option " + name + " braucht einen Wert"};
          value = args[++i];
        }
        // Assignment, not insertion, so "--period 2024 --period 2025" leaves 2025.
        a.values[name] = value;
      } else if (syntax.flags.count(name) && !inlineValue) {
        a.flags.insert(name);
      } else {
        throw CommandError{"unbekannte Option " + arg + " für " + syntax.name};
      }
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

// Without --period the whole logbook ("all") is used. Any text ParsePeriodArgument rejects ends
// the command, and the message lists the accepted forms.
CZeitraum PeriodOf(const Arguments& a) {
  const std::string text = a.Value("--period").value_or("all");
  std::optional<CZeitraum> period = ParsePeriodArgument(text);
  if (!period) {
    throw CommandError{"unbekannter Zeitraum '" + text +
                       "' (all, JJJJ, JJJJ-MM oder JJJJ-MM-TT..JJJJ-MM-TT)"};
  }
  return *period;
}

// Only the first line of the file is the password; everything after it is ignored. A file whose
// first line is empty still yields a password (the empty string), which is different from having
// no --password-file.
std::string PasswordOf(const Arguments& a) {
  const std::optional<std::string> file = a.Value("--password-file");
  if (!file) return {};
  // A pipe or device would be waited for, or read without end.
  std::error_code error;
  // A path that does not exist passes this test; the ifstream check below then reports it as
  // unreadable.
  if (std::filesystem::exists(*file, error) && !std::filesystem::is_regular_file(*file, error)) {
    throw CommandError{"Kennwortdatei ist keine gewöhnliche Datei: " + *file};
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw CommandError{"Kennwortdatei kann nicht gelesen werden: " + *file};
  std::string line;
  std::getline(in, line);
  // Strips the carriage return of a line that ends in CRLF, so that a password file written with
  // Windows line ends gives the same password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The common system errors in German words, the system's own text kept as a detail.
std::string GermanSystemError(int code) {
  // Codes with the same meaning to the user share one text. Any other code gives an empty string,
  // and the caller then keeps the system's text on its own.
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return "Datei oder Ordner nicht gefunden";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "schreibgeschützter Datenträger";
    case ENOSPC:
    case EDQUOT:
      return "Datenträger voll";
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return "Datei wird von einem anderen Programm benutzt";
    default:
      return {};
  }
}

// For example ENOSPC with the system text "No space left on device" becomes "Datenträger voll (No
// space left on device)"; a code without a German text gives the system text unchanged.
std::string GermanSystemText(int code, const std::string& systemText) {
  const std::string german = GermanSystemError(code);
  return german.empty() ? systemText : german + " (" + systemText + ")";
}

// A message argument that is the system's text of a common error, in German.
std::string GermanSystemText(const std::string& text) {
  // Only a text equal to the whole strerror text of one of these codes is translated; a message
  // argument that merely contains such a text, or some other error's text, comes back unchanged.
  for (int code : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EBUSY, ETXTBSY, EAGAIN}) {
    if (text == std::strerror(code)) return GermanSystemText(code, text);
  }
  return text;
}

// The user of the command line: no dialogs; a password comes from the password file, once;
// the save dialog answers with the output path; messages are kept for the error line.
class CommandLineInteraction : public WindowlessInteraction {
 public:
  // Called for every message the document code would show. It answers at once and records what
  // later error lines and handlers need: whether the read was incomplete, the name the converted
  // original was kept under, and only the first warning or error with its arguments. The masks
  // follow the Windows MessageBox style: the bits under 0xF0 give the icon, those under 0x0F the
  // buttons.
  int Show(const Message& message) override {
    // Set whatever icon the message has, so that Check and PackageCommand can find out afterwards
    // that only part of the logbook was read.
    if (message.id == msg::kIncompleteLoad) incompleteLoad = true;
    // The second argument of this message is the name the original was kept under; Convert prints
    // it as its second line.
    if (message.id == msg::kLegacyOriginalKept && message.args.size() > 1) {
      keptOriginal = message.args[1].Text();
    }
    const unsigned icon = message.style & 0xF0u;
    if ((icon == MB_ICONWARNING || icon == MB_ICONERROR) && !firstWarning) {
      // The body can only be rendered once `texts` is set, which RunCommandLine and Remind do
      // right after building the context; before that an empty text is kept, and it still counts
      // as the first warning.
      firstWarning = texts ? MessageBody(message, *texts) : std::string();
      firstWarningId = message.id;
      // Each argument is kept twice: raw in firstWarningArgs, for the block counts that
      // OpenReadOnly and IncompleteBlocks compare, and with common system errors in German, joined
      // by ", ", in warningArgs for ErrorLine.
      for (const FormatArg& arg : message.args) {
        firstWarningArgs.push_back(arg.Text());
        if (!warningArgs.empty()) warningArgs += ", ";
        warningArgs += GermanSystemText(arg.Text());
      }
    }
    // The only question asked while reading is whether to go on with an incomplete logbook.
    if ((message.style & 0x0Fu) == MB_OKCANCEL) return acceptIncomplete ? IDOK : IDCANCEL;
    return IDOK;
  }
  // The password is handed out once only. If the document asks again, which happens when the given
  // password did not open it, the answer is nullopt and the open fails instead of asking for ever.
  // passwordAsked tells the open helpers that the logbook is protected, so that without
  // --password-file they can say so.
  std::optional<std::string> AskPassword(const std::string&) override {
    passwordAsked = true;
    if (!password || passwordGiven) return std::nullopt;
    passwordGiven = true;
    return password;
  }

  // The error line for a command that failed: the first warning's heading and its arguments.
  std::string ErrorLine(const std::string& fallback) const {
    // Nothing warned, so the caller's own text is the whole line.
    if (!firstWarning) return fallback;
    // An incomplete read carries four arguments: three block counts and then a fourth that is
    // appended to the counts in words. For example {"0", "0", "1", X} gives the headline, then ":
    // 1 Block beschädigt: " and X.
    if (firstWarningId == msg::kIncompleteLoad && firstWarningArgs.size() == 4) {
      return MessageHeadline(*firstWarning) + ": " + IncompleteBlocks() + firstWarningArgs[3];
    }
    std::string line = MessageHeadline(*firstWarning);
    if (!warningArgs.empty()) line += ": " + warningArgs;
    return line;
  }

  // The blocks an incomplete read left out, in words, only the kinds there were: "1 Block
  // beschädigt: " (the counts alone, "0, 0, 1", say nothing on a terminal).
  std::string IncompleteBlocks() const {
    // firstWarningArgs[0..2] must be the counts in the order locked, unreadable, damaged;
    // ErrorLine calls this only when there are four arguments. For example "2", "0", "1" gives "2
    // Blöcke gesperrt, 1 Block beschädigt: ", and three "0"s give the empty string, so no ": " is
    // left over.
    constexpr const char* kKinds[3] = {"gesperrt", "nicht lesbar", "beschädigt"};
    std::string parts;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string& count = firstWarningArgs[k];
      if (count == "0") continue;
      if (!parts.empty()) parts += ", ";
      parts += count + (count == "1" ? " Block " : " Blöcke ") + kKinds[k];
    }
    return parts.empty() ? parts : parts + ": ";
  }

  // Set by the caller once the context exists; while it is null no message body is rendered.
  const TextSource* texts = nullptr;
  // nullopt when no --password-file was given; Remind copies it into the interaction of each
  // logbook it reads.
  std::optional<std::string> password;
  // The answer to the OK/Cancel question asked while reading: Check and PackageCommand set it to
  // read a damaged logbook as far as it goes, and every other command cancels the open.
  bool acceptIncomplete = false;
  bool incompleteLoad = false;  // part of the logbook was locked, unreadable or damaged
  // Set by every AskPassword call, even one that gets no password.
  bool passwordAsked = false;
  // Set when the single password has been handed out.
  bool passwordGiven = false;
  // The rendered body of the first warning or error shown; engaged even when that body is empty.
  std::optional<std::string> firstWarning;
  // The id of that first warning, compared by OpenReadOnly and ErrorLine against known message
  // ids.
  int firstWarningId = 0;
  std::vector<std::string> firstWarningArgs;
  std::string warningArgs;
  std::string keptOriginal;  // the name the converted original was kept under
};

// A case-insensitive ".km" ending: "Auto.KM" counts as the older format, and "auto.km2" does not,
// because its last three characters are "km2".
bool IsLegacyPath(const std::string& path) {
  return path.size() >= 3 &&
         EqualsIgnoreCase(std::string_view(path).substr(path.size() - 3), ".km");
}

// Opens the logbook read-only, sharing it with running program instances.
void OpenReadOnly(ApplicationContext& ctx, CommandLineInteraction& ui, const std::string& path) {
  // Refuses the older format before anything is read, then marks the logbook file read-only before
  // Open. If the open fails, the most specific cause it can find is reported: the logbook is in
  // use elsewhere, a password is missing, the file is not there, and otherwise the first warning.
  // Callers that accept an incomplete read look at ui.incompleteLoad afterwards.
  if (IsLegacyPath(path)) {
    throw CommandError{"Fahrtenbuch im älteren Format, zuerst umwandeln (odolux convert): " + path};
  }
  ctx.files.LogbookFile.SetReadOnly(true);
  if (ctx.document.Open(path, true)) return;
  // Locked parts: another copy of the program is working on the logbook right now.
  const bool lockedBlocks = ui.firstWarningId == msg::kIncompleteLoad &&
                            !ui.firstWarningArgs.empty() && ui.firstWarningArgs[0] != "0";
  // A password that cannot be read is reported the same way as locked blocks, as the logbook being
  // in use by another program.
  if (ui.firstWarningId == msg::kPasswordUnreadable || lockedBlocks) {
    throw CommandError{
        "Das Fahrtenbuch wird gerade von einem anderen Programm benutzt; bitte später noch einmal "
        "versuchen: " +
        path};
  }
  // The document asked for a password and none was given, so the line names --password-file.
  if (ui.passwordAsked && !ui.password) {
    throw CommandError{"Das Fahrtenbuch ist durch ein Kennwort geschützt (--password-file F): " +
                       path};
  }
  // A file that is not there: say so, in German words.
  std::error_code status;
  if (!std::filesystem::exists(path, status)) {
    // A failing status check reports its own code; a clean "does not exist" is given as ENOENT. So
    // a missing file reads as the headline, "Datei oder Ordner nicht gefunden" with the system
    // text in brackets, and the path.
    const int code = status ? status.value() : ENOENT;
    const std::string headline = ui.firstWarning ? MessageHeadline(*ui.firstWarning)
                                                 : "Das Fahrtenbuch kann nicht geöffnet werden";
    throw CommandError{headline + ": " + GermanSystemText(code, std::strerror(code)) + ": " + path};
  }
  throw CommandError{ui.ErrorLine("Das Fahrtenbuch kann nicht geöffnet werden: " + path)};
}

// Requires the positional argument at `index` to be there and to be the last one. For `export csv
// a.km2`, positional is {"csv", "a.km2"}, so NeedFile(a, 1, ...) returns "a.km2", and one more
// argument would be rejected by name. The result refers into `a` and lives as long as it does.
const std::string& NeedFile(const Arguments& a, std::size_t index, const char* what) {
  if (a.positional.size() <= index) throw CommandError{std::string(what) + " fehlt"};
  if (a.positional.size() > index + 1) {
    throw CommandError{"überzähliges Argument '" + a.positional[index + 1] + "'"};
  }
  return a.positional[index];
}

// Without --format the output is text. csv is accepted only where the command can write it; in any
// other case the message names the format given.
OutputFormat FormatOf(const Arguments& a, bool csvAllowed) {
  const std::string f = a.Value("--format").value_or("text");
  if (f == "text") return OutputFormat::kText;
  if (f == "json") return OutputFormat::kJson;
  if (f == "csv" && csvAllowed) return OutputFormat::kCsv;
  throw CommandError{"unbekanntes Format '" + f + "'"};
}

// Prints a fixed list of "Key: value" lines about the logbook. Struck trips are counted apart and
// left out of the first and last date; trips without a start date are also left out of those
// dates, but not out of the count. For example ten entries with two struck give "Fahrten: 8
// (gestrichen: 2)".
int Info(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
         std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  OpenReadOnly(ctx, ui, path);
  const LogbookDocument& d = ctx.document;
  const int dateFormat = ctx.shell.localization.DateFormat();
  const char decimal = d.Formats().decimalSeparator;
  std::string drivers;
  for (int i = 0; i < d.drivers.Count(); ++i) {
    if (i > 0) drivers += ", ";
    drivers += d.drivers.NameAt(i);
  }
  int struck = 0;
  // Both dates stay empty until an active trip with a start date is found, and the first such trip
  // sets both.
  Date first, last;
  for (const TripEntry& t : d.ledger.Entries()) {
    if (t.struck) {
      ++struck;
      continue;
    }
    if (t.startDate.IsEmpty()) continue;
    if (first.IsEmpty() || CompareDates(t.startDate, first) < 0) first = t.startDate;
    if (last.IsEmpty() || CompareDates(t.startDate, last) > 0) last = t.startDate;
  }
  // Only mode 1 is shown as the localized tax-office mode; any other value, and the default 0 when
  // the option is missing, is shown as "Frei".
  const bool taxMode = ctx.options.GetNumber(OptionKey::kMode, 0) == 1;
  out << "Datei: " << path << '\n'
      << "Fahrzeug: " << ctx.options.GetText(OptionKey::kMake) << ' '
      << ctx.options.GetText(OptionKey::kPlate) << '\n'
      << "Halter: " << ctx.options.GetText(OptionKey::kOwner) << '\n'
      << "Modus: "
      << (taxMode ? ctx.shell.localization.Text(msg::kTextTaxOfficeMode) : std::string("Frei"))
      << '\n'
      << "Fahrer: " << drivers << '\n'
      << "Fahrten: " << d.ledger.Count() - struck << " (gestrichen: " << struck << ")\n"
      << "Belege: " << d.receipts.Count() << '\n'
      << "Erste Fahrt: " << FormatDate(first, dateFormat) << '\n'
      << "Letzte Fahrt: " << FormatDate(last, dateFormat) << '\n'
      << "Kilometerstand: " << OdometerText(d.ledger.EndOdometerOfLastActive(), decimal, "km")
      << '\n';
  return kExitSuccess;
}

// Checks the kind, the file, --out and the period before opening, so a bad command line never
// touches the logbook. gdpdu also creates the target folder; the export commands then get their
// output path from the save dialog, which the interaction answers with ui.savePath.
int Export(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a) {
  if (a.positional.empty()) throw CommandError{"Art des Exports fehlt (csv oder gdpdu)"};
  const std::string& kind = a.positional[0];
  if (kind != "csv" && kind != "gdpdu") throw CommandError{"unbekannter Export '" + kind + "'"};
  const std::string& path = NeedFile(a, 1, "Fahrtenbuchdatei");
  const std::optional<std::string> target = a.Value("--out");
  if (!target || target->empty()) throw CommandError{"--out PATH fehlt"};
  const CZeitraum period = PeriodOf(a);
  OpenReadOnly(ctx, ui, path);
  const bool csv = kind == "csv";
  if (!csv) {
    std::error_code error;
    // create_directories with an existing folder sets no error, so exporting again into the same
    // folder works.
    std::filesystem::create_directories(*target, error);
    if (error) {
      throw CommandError{"Der Ordner kann nicht angelegt werden: " +
                         GermanSystemText(error.value(), error.message()) + ": " + *target};
    }
  }
  // The GDPdU export takes the folder of the file the save dialog names.
  ui.savePath = csv ? *target : WithTrailingSlash(*target) + "fahrten.csv";
  const bool done = csv ? CsvExportCommand(ctx, period) : GdpduExportCommand(ctx, period);
  // A failed export reports the first warning the export showed, or this line if it showed none.
  if (!done) throw CommandError{ui.ErrorLine("Der Export ist fehlgeschlagen: " + *target)};
  return kExitSuccess;
}

// `report tax` and `report charging`: one calendar year, the tax data of the logbook with the
// what-if options laid over them.
int TaxReport(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
              std::ostream& out, const std::string& kind) {
  // positional[0] is the kind ("tax" or "charging"), so the file is at index 1.
  const std::string& path = NeedFile(a, 1, "Fahrtenbuchdatei");
  if (a.Value("--period")) throw CommandError{"report " + kind + " nimmt --year statt --period"};
  if (a.Flag("--net") && a.Flag("--gross"))
    throw CommandError{"--net und --gross schließen sich aus"};
  const OutputFormat format = FormatOf(a, true);
  // Without --year the current year of the shell's clock is used.
  int year = ctx.shell.clock.Today().year;
  if (const auto text = a.Value("--year")) {
    // Exactly four digits, so std::stoi cannot fail: "2025" gives 2025, while "25" or "20x5" give
    // 0 and fail the range check of 1990 to 2100.
    const bool digits =
        text->size() == 4 && text->find_first_not_of("0123456789") == std::string::npos;
    year = digits ? std::stoi(*text) : 0;
    if (year < 1990 || year > 2100)
      throw CommandError{"--year braucht ein Jahr, nicht '" + *text + "'"};
  }
  // 0 means no --month was given; it is passed on as such to HomeChargingOfYear.
  int month = 0;
  if (const auto text = a.Value("--month")) {
    if (kind != "charging") throw CommandError{"--month gilt nur für report charging"};
    // One or two digits: "7" and "07" give 7, while "0", "13" and "" are rejected.
    const bool digits = !text->empty() && text->size() <= 2 &&
                        text->find_first_not_of("0123456789") == std::string::npos;
    month = digits ? std::stoi(*text) : 0;
    if (month < 1 || month > 12)
      throw CommandError{"--month braucht einen Monat von 1 bis 12, nicht '" + *text + "'"};
  }
  // The what-if values are checked before the file is opened.
  VehicleTaxData probe;
  if (auto error = ApplyTaxOptions(probe, a.values)) throw CommandError{*error};
  OpenReadOnly(ctx, ui, path);
  VehicleTaxData data = ReadVehicleTaxData(ctx.options);
  // The result is not checked again: the same values already passed the check on `probe`.
  ApplyTaxOptions(data, a.values);
  const EvaluationSource source = EvaluationSourceOf(ctx);
  EvaluationFormat f = EvaluationFormatOf(ctx);
  // --net or --gross override the logbook's own choice for this run only; giving both was rejected
  // above.
  if (a.Flag("--net")) f.net = true;
  if (a.Flag("--gross")) f.net = false;
  const std::string vehicle =
      ctx.options.GetText(OptionKey::kMake) + " " + ctx.options.GetText(OptionKey::kPlate);
  if (kind == "tax") {
    out << TaxComparisonOutput(CompareTaxMethods(source, data, year, f.net), format, f.decimal,
                               vehicle);
    return kExitSuccess;
  }
  // The year's home charging from the marks stored in the logbook file, with the price from the
  // tax data, which --price may have replaced.
  const std::optional<HomeChargingStatement> statement = HomeChargingOfYear(
      source, LoadHomeChargingMarks(ctx.files.LogbookFile), year, data.chargingPricePerKwh, month);
  // No statement comes back when there is no price for the year, so the message asks for --price.
  if (!statement) {
    throw CommandError{"Für " + std::to_string(year) +
                       " ist kein Durchschnittspreis für Strom hinterlegt: --price EURO_JE_KWH "
                       "angeben"};
  }
  out << HomeChargingOutput(*statement, format, f.decimal, f.dateFormat, vehicle);
  return kExitSuccess;
}

// The statistics' cost series: the costs of each month of the year (in the current year up to
// the current month) of one group or all, in the currency.
TableSection MonthlyCostSection(const EvaluationSource& source, const EvaluationFormat& f, int year,
                                std::uint32_t groupId) {
  // The header and the series name come from the chart and the amounts from MonthlyCostSums. The
  // number of rows is the number of values in the chart's first series, so sums must hold at least
  // that many months.
  const LineChartView chart = MonthlyCostChart(source, f, year, groupId);
  const auto sums = MonthlyCostSums(source, year, groupId, f.net);
  TableSection table{PlainMarkup(chart.header), {}};
  table.columns = {"Monat", PlainMarkup(chart.chart.series.front().name)};
  table.unit = f.currency;
  table.decimal = f.decimal;
  const std::size_t months = chart.chart.series.front().values.size();
  for (std::size_t m = 0; m < months; ++m) {
    table.rows.push_back({MonthName(static_cast<int>(m) + 1, f.texts),
                          AmountText(sums[m], f.decimal, std::string())});
  }
  return table;
}

// Kilometres by trip type and month of the year, of one driver or all.
TableSection MonthlyDistanceSection(const EvaluationSource& source, const EvaluationFormat& f,
                                    int year, const ReportFilters& filters) {
  // Always twelve rows. byType[0], [1] and [2] fill the business, private and home-to-work columns
  // in that order, and the total is the last column; a new trip type needs a column here.
  const MonthlyDistances km = ComputeMonthlyDistances(source.ledger, year, filters.driverId);
  const LineChartView chart =
      MonthlyDistanceChart(source, f, year, filters.driverId, filters.driverName, true);
  TableSection table{PlainMarkup(chart.header), {}};
  table.columns = {"Monat", f.texts.Text(msg::kTextTripTypeBusiness),
                   f.texts.Text(msg::kTextTripTypePrivate),
                   f.texts.Text(msg::kTextTripTypeHomeToWork), "km"};
  table.unit = "km";
  table.decimal = f.decimal;
  const char decimal = f.decimal;
  for (int m = 0; m < 12; ++m) {
    table.rows.push_back({MonthName(m + 1, f.texts), KmText(km.byType[0][m], decimal),
                          KmText(km.byType[1][m], decimal), KmText(km.byType[2][m], decimal),
                          KmText(km.total[m], decimal)});
  }
  return table;
}

// Kinds are dispatched in this order: tax and charging go to TaxReport before the tax options are
// refused, and every other kind has its options, file, filters, period and format checked before
// the logbook is opened. Each kind then builds a list of TableSections, which SectionsOutput
// writes in the chosen format.
int Report(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
           std::ostream& out) {
  if (a.positional.empty()) throw CommandError{"Art der Auswertung fehlt"};
  const std::string& kind = a.positional[0];
  // Filter names are taken from the command line as they stand: CheckReportFilters checks them
  // against the kind before opening, and ResolveReportFilters matches them to the logbook's
  // drivers and groups after opening.
  const ReportFilterRequest filterRequest{a.Value("--driver"), a.Value("--group"),
                                          a.Flag("--deductible"), a.Flag("--non-deductible")};
  if (kind == "tax" || kind == "charging") {
    if (auto error = CheckReportFilters(kind, filterRequest)) throw CommandError{*error};
    return TaxReport(ctx, ui, a, out, kind);
  }
  // The what-if options only mean something to report tax and charging; with any other kind they
  // are an error and not silently ignored.
  for (const std::string& option : TaxReportOptions()) {
    if (a.Value(option))
      throw CommandError{"Option " + option + " gilt nur für report tax und charging"};
  }
  if (a.Value("--month")) throw CommandError{"--month gilt nur für report charging"};
  if (kind != "consumption" && kind != "costs" && kind != "stats") {
    throw CommandError{"unbekannte Auswertung '" + kind + "'"};
  }
  const std::string& path = NeedFile(a, 1, "Fahrtenbuchdatei");
  if (a.Flag("--net") && a.Flag("--gross"))
    throw CommandError{"--net und --gross schließen sich aus"};
  if (auto error = CheckReportFilters(kind, filterRequest)) throw CommandError{*error};
  const CZeitraum period = PeriodOf(a);
  const OutputFormat format = FormatOf(a, true);
  OpenReadOnly(ctx, ui, path);
  ReportFilters filters;
  if (auto error = ResolveReportFilters(ctx, filterRequest, &filters)) throw CommandError{*error};
  const Deductibility deductibility = filters.deductibility;
  const EvaluationSource source = EvaluationSourceOf(ctx);
  EvaluationFormat f = EvaluationFormatOf(ctx);
  if (a.Flag("--net")) f.net = true;
  if (a.Flag("--gross")) f.net = false;
  // The monthly tables show one year: the one the period ends in, else the current one.
  const int year = period.all ? f.today.year : period.end.year;
  std::vector<TableSection> sections;
  if (kind == "consumption") {
    // The cells carry their units (litres or kWh, km, the currency): JSON names them per column.
    for (TableSection section : {SectionOf(MonthlyConsumptionReport(source, f, year)),
                                 SectionOf(FuelReceiptReport(source, f, period))}) {
      // One unit per column in this order: the fuel unit, km, the currency.
      section.cellUnits = {FuelUnitsOf(f).shortUnit, "km", f.currency};
      section.decimal = f.decimal;
      sections.push_back(std::move(section));
    }
  } else if (kind == "costs") {
    // Every amount of the cost report is in the logbook's currency: JSON names it once.
    const auto inCurrency = [&](TableSection section) {
      section.unit = f.currency;
      section.decimal = f.decimal;
      return section;
    };
    // The sums end with the kilometres driven: a section of their own, in km, under the same
    // title, so that JSON gives them as numbers of the unit they are in.
    TableSection sums = inCurrency(SectionOf(CostSumReport(source, f, period, deductibility)));
    // The km row is found by its first cell, the localized heading followed by ":". If no row
    // matches, kmRow is rows.end(), the km section stays empty and is left out, and sums keeps all
    // its rows.
    const std::string kmHeading = f.texts.Text(msg::kTextKmDriven) + ":";
    const auto kmRow = std::find_if(sums.rows.begin(), sums.rows.end(), [&](const auto& row) {
      return !row.empty() && row[0] == kmHeading;
    });
    // The km rows are copied before they are erased from sums below.
    TableSection km{sums.title, {kmRow, sums.rows.end()}};
    km.unit = "km";
    km.decimal = f.decimal;
    sums.rows.erase(kmRow, sums.rows.end());
    sections.push_back(std::move(sums));
    if (!km.rows.empty()) sections.push_back(std::move(km));
    sections.push_back(inCurrency(SectionOf(CostAverageReport(source, f, period, deductibility))));
    // The monthly table: one row per group and the totals row, each cell under its month.
    const MonthlyCostTable monthly = MonthlyCosts(source, f, year, deductibility);
    // Markup is stripped from the header, the column titles and every cell; the footer, the totals
    // row, goes in last.
    TableSection table{PlainMarkup(monthly.header), {}};
    for (const std::string& title : monthly.columnTitles)
      table.columns.push_back(PlainMarkup(title));
    const auto plainRow = [](const std::vector<std::string>& cells) {
      std::vector<std::string> plain;
      for (const std::string& cell : cells) plain.push_back(PlainMarkup(cell));
      return plain;
    };
    for (const auto& row : monthly.rows) table.rows.push_back(plainRow(row.cells));
    table.rows.push_back(plainRow(monthly.footer));
    sections.push_back(inCurrency(std::move(table)));
  } else {
    // A pie chart as a table: one name and value row per legend entry, separators left out, and
    // the footer, if any, as a row of one cell.
    auto pie = [](const PieChartView& view) {
      TableSection s{PlainMarkup(view.header), {}};
      for (const PieLegendRow& row : view.legend) {
        if (!row.separator) s.rows.push_back({PlainMarkup(row.name), PlainMarkup(row.value)});
      }
      if (!view.footer.empty()) s.rows.push_back({PlainMarkup(view.footer)});
      return s;
    };
    // Kilometres by trip type, of the --driver given, or of all drivers.
    TableSection types =
        pie(TripTypeSplitChart(source, f, period, filters.driverId, filters.driverName));
    types.unit = "km";
    types.decimal = f.decimal;
    sections.push_back(std::move(types));
    // The cost split, of the --group given, or of all groups.
    TableSection split = pie(CostSplitChart(source, f, period, filters.groupId));
    split.unit = f.currency;
    split.decimal = f.decimal;
    sections.push_back(std::move(split));
    sections.push_back(MonthlyCostSection(source, f, year, filters.groupId));
    sections.push_back(MonthlyDistanceSection(source, f, year, filters));
  }
  // All sections go out at once, so a kind that fails while its sections are built writes nothing.
  out << SectionsOutput(sections, format);
  return kExitSuccess;
}

// Opens the logbook for writing, as the program does (which stores a stale current odometer).
void OpenForWriting(ApplicationContext& ctx, CommandLineInteraction& ui, const std::string& path) {
  if (IsLegacyPath(path)) {
    throw CommandError{"Fahrtenbuch im älteren Format, zuerst umwandeln (odolux convert): " + path};
  }
  if (ctx.document.Open(path, true)) return;
  if (ui.passwordAsked && !ui.password) {
    throw CommandError{"Das Fahrtenbuch ist durch ein Kennwort geschützt (--password-file F): " +
                       path};
  }
  throw CommandError{ui.ErrorLine("Das Fahrtenbuch kann nicht geöffnet werden: " + path)};
}

// Shows the vehicle's tax data; with options, stores what they name first (and nothing else).
int TaxData(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
            std::ostream& out) {
  // Every value option except --format and --password-file counts as a change. Without changes the
  // logbook is only read; with changes it is opened for writing, the given values are laid over
  // the stored tax data, written back and synced. What is printed is the data after the change.
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const OutputFormat format = FormatOf(a, false);
  std::map<std::string, std::string> changes = a.values;
  changes.erase("--format");
  changes.erase("--password-file");
  VehicleTaxData probe;
  // The check runs on an empty record, so a bad value fails before the logbook is opened for
  // writing.
  if (auto error = ApplyTaxOptions(probe, changes)) throw CommandError{*error};
  if (changes.empty()) {
    OpenReadOnly(ctx, ui, path);
  } else {
    OpenForWriting(ctx, ui, path);
  }
  VehicleTaxData data = ReadVehicleTaxData(ctx.options);
  if (!changes.empty()) {
    ApplyTaxOptions(data, changes);
    WriteVehicleTaxData(ctx.options, data);
    // Synced only when something was written; a plain display leaves the file as it was.
    ctx.files.LogbookFile.Sync();
  }
  out << VehicleTaxDataOutput(data, format, ctx.document.Formats().decimalSeparator);
  return kExitSuccess;
}

// Marks a fuel receipt as charged at home, or removes the mark; it changes nothing else.
int MarkCharging(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                 std::ostream& out) {
  // The receipt id is one to nine digits, so it fits std::uint32_t and std::stoul cannot fail.
  // --meter may hold digits, ',' and '.', with at least one digit, and is read by ParseAmount with
  // ',' as the decimal separator; the value is shown again with two decimals by FixedPointText.
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const std::string idText = a.Value("--receipt").value_or("");
  if (idText.empty() || idText.size() > 9 ||
      idText.find_first_not_of("0123456789") != std::string::npos) {
    throw CommandError{"--receipt braucht die Id eines Tankbelegs, nicht '" + idText + "'"};
  }
  const auto receiptId = static_cast<std::uint32_t>(std::stoul(idText));
  const bool remove = a.Flag("--remove");
  int meter = 0;
  if (const auto text = a.Value("--meter")) {
    // A meter reading only makes sense when marking, so it is refused together with --remove.
    if (remove) throw CommandError{"--meter und --remove schließen sich aus"};
    const bool number = !text->empty() && text->size() <= 12 &&
                        text->find_first_not_of("0123456789,.") == std::string::npos &&
                        text->find_first_of("0123456789") != std::string::npos;
    if (!number)
      throw CommandError{"--meter braucht einen Zählerstand in kWh, nicht '" + *text + "'"};
    meter = static_cast<int>(ParseAmount(*text, ','));
  }
  OpenForWriting(ctx, ui, path);
  const EvaluationSource source = EvaluationSourceOf(ctx);
  const CEreignisItem* receipt = ctx.document.receipts.Find(receiptId);
  // The id must name a receipt of the fuel group; any other receipt is reported as "no fuel
  // receipt" with the same message as a missing one.
  if (!receipt || static_cast<std::uint32_t>(receipt->groupId) != source.fuelGroupId) {
    throw CommandError{"Kein Tankbeleg mit der Id " + idText + ": " + path};
  }
  CVarBase& file = ctx.files.LogbookFile;
  // The mark is written to the logbook file, and the receipt record is left unchanged; a failed
  // write reports the first warning.
  if (!(remove ? UnmarkHomeCharging(file, receiptId) : MarkHomeCharging(file, receiptId, meter))) {
    throw CommandError{ui.ErrorLine("Die Markierung kann nicht geschrieben werden: " + path)};
  }
  out << "Beleg " << idText
      << (remove ? ": nicht zu Hause geladen\n"
                 : ": zu Hause geladen, Zählerstand " + FixedPointText(meter, 2, ',') + " kWh\n");
  return kExitSuccess;
}

// Builds the printed logbook for the period in the portrait or landscape print document and saves
// that as a PDF. A period without trips ends the command before any file is written.
int Print(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const std::optional<std::string> target = a.Value("--out");
  if (!target || target->empty()) throw CommandError{"--out REPORT.pdf fehlt"};
  const CZeitraum period = PeriodOf(a);
  const bool landscape = a.Flag("--landscape");
  OpenReadOnly(ctx, ui, path);
  // The trip list's print command lays out both documents; the tool needs the one it writes.
  CPrintDocument& document = landscape ? ctx.printLandscape : ctx.printPortrait;
  // The document is cleared first, so nothing laid out before remains in it.
  document.Reset();
  BuildLogbookReport(document, LogbookReportSourceOf(ctx), period,
                     VisibleTripListColumns(ctx.options), landscape, ctx.options.GetMargins());
  if (document.ItemCount() == 0) throw CommandError{"Im Zeitraum liegen keine Fahrten: " + path};
  std::string why;
  if (!SavePrintDocumentAsPdf(document, landscape, *target, &why)) {
    // The cause in German words (a missing folder, a full disk), the system's text as a detail.
    throw CommandError{"Die PDF-Datei kann nicht geschrieben werden: " +
                       (why.empty() ? std::string() : GermanSystemText(why) + ", ") + *target};
  }
  return kExitSuccess;
}

int Convert(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
            std::ostream& out, std::ostream& err) {
  // Only a .km path is accepted. On success ConvertLegacyLogbook returns the new file's path, and
  // the name the original was kept under reaches `ui.keptOriginal` through a message.
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei im älteren Format");
  if (!IsLegacyPath(path)) throw CommandError{"keine Datei im älteren Format (.km): " + path};
  const std::optional<std::string> converted =
      ConvertLegacyLogbook(path, false, ctx.LegacyConversion());
  if (!converted) {
    if (ui.passwordAsked && !ui.password) {
      throw CommandError{"Das Fahrtenbuch ist durch ein Kennwort geschützt (--password-file F): " +
                         path};
    }
    throw CommandError{ui.ErrorLine("Die Umwandlung ist fehlgeschlagen: " + path)};
  }
  out << *converted << '\n';
  // The kept original's name is the second line: a later conversion never overwrites it.
  if (!ui.keptOriginal.empty()) {
    // keptOriginal is a bare file name; it is joined to the original's folder so the printed line
    // is a full path.
    out << (std::filesystem::path(path).parent_path() / ui.keptOriginal).string() << '\n';
  }
  // Values the conversion had to change are told, though the conversion succeeded.
  if (ui.firstWarning) err << "odolux: " << ui.ErrorLine("") << '\n';
  return kExitSuccess;
}

int Check(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
          std::ostream& out) {
  // --late-days must be a whole number from 0 up: "7x" leaves characters unused, "-1" is below 0,
  // and "" or a value too large for int make std::stoi throw, which sets used to 0; each of these
  // is rejected.
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const CZeitraum period = PeriodOf(a);
  const OutputFormat format = FormatOf(a, false);
  int lateDays = 7;
  if (const auto text = a.Value("--late-days")) {
    std::size_t used = 0;
    try {
      lateDays = std::stoi(*text, &used);
    } catch (...) {
      used = 0;
    }
    if (used != text->size() || used == 0 || lateDays < 0) {
      throw CommandError{"--late-days braucht eine ganze Zahl ab 0, nicht '" + *text + "'"};
    }
  }
  // A damaged logbook is still checked with what could be read (nothing is written), and the
  // command then ends as an error: what was checked is not the whole logbook.
  ui.acceptIncomplete = true;
  OpenReadOnly(ctx, ui, path);
  LogbookCheckRequest request;
  request.period = period;
  request.lateDays = lateDays;
  // Runs every check over the open logbook for the period, with entries later than lateDays
  // counted as not timely.
  const std::vector<AuditFinding> findings = CheckOpenLogbook(ctx, request).findings;
  const FindingFormat ff{ctx.shell.localization.DateFormat(), path};
  out << (format == OutputFormat::kJson ? FindingsJson(findings, ff) : FindingsText(findings, ff));
  // Findings over part of a logbook are no verdict on the whole of it.
  if (ui.incompleteLoad) {
    throw CommandError{ui.ErrorLine("Das Fahrtenbuch wurde nicht vollständig gelesen: " + path),
                       true};
  }
  // kExitFindings (1) as soon as there is one finding.
  return findings.empty() ? kExitSuccess : kExitFindings;
}

// A record id from the command line.
std::uint32_t IdOption(const Arguments& a, const char* name) {
  // One to nine digits and not zero: "0012" gives 12, while "0", "" and "12a" are rejected.
  const std::string text = a.Value(name).value_or("");
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos || std::stoul(text) == 0) {
    throw CommandError{std::string(name) + " braucht eine Id, nicht '" + text + "'"};
  }
  return static_cast<std::uint32_t>(std::stoul(text));
}

// Adds, marks done, edits, deletes or takes over one reminder of one logbook.
int ChangeReminder(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                   std::ostream& out) {
  // Checks that the options form one change to one logbook, parses the fields of a new reminder
  // before opening, then opens the logbook for writing and takes `now`, a snapshot of its
  // reminders, before anything changes. Each branch writes one change and prints it as stored; the
  // file is synced only after a change succeeded.
  if (a.positional.size() != 1) {
    throw CommandError{
        "--add, --done, --edit, --delete und --from-receipt nehmen genau eine Datei"};
  }
  const std::string& path = a.positional[0];
  // Zero modes is possible: Remind also sends --date or --km alone here, and that case ends in the
  // last else branch.
  const int modes = int(a.Value("--add").has_value()) + int(a.Value("--done").has_value()) +
                    int(a.Value("--edit").has_value()) + int(a.Value("--delete").has_value()) +
                    int(a.Value("--from-receipt").has_value());
  if (modes > 1)
    throw CommandError{"--add, --done, --edit, --delete und --from-receipt schließen sich aus"};
  if (a.Value("--kind") && !a.Value("--edit")) throw CommandError{"--kind gilt nur mit --edit"};
  for (const char* flag : {"--no-date", "--no-km"}) {
    if (a.Flag(flag) && !a.Value("--edit"))
      throw CommandError{std::string(flag) + " gilt nur mit --edit"};
  }
  const Date today = ctx.shell.clock.Today();
  const int dateFormat = ctx.shell.localization.DateFormat();
  ReminderFields fields;
  if (const auto kind = a.Value("--add")) {
    const std::optional<int> k = ReminderKindOfName(*kind);
    if (!k) {
      throw CommandError{"unbekannte Art '" + *kind +
                         "' (hu, service, tyres, insurance, tax, leasing, text)"};
    }
    fields.kind = *k;
    if (auto error = ReminderFieldsFromOptions(a.values, dateFormat, today, fields)) {
      throw CommandError{*error};
    }
  }
  OpenForWriting(ctx, ui, path);
  CVarBase& file = ctx.files.LogbookFile;
  // The snapshot `now` is taken once: `find`, the offers of --from-receipt and the odometer of
  // --done all come from the state before the change.
  const LogbookReminders now = RemindersOf(ctx.document, file, today);
  const TextSource& texts = ctx.shell.localization;
  const ReminderTextFormat format{ctx.document.Formats().decimalSeparator, dateFormat};
  auto writeFailed = [&] {
    return CommandError{ui.ErrorLine("Der Termin kann nicht geschrieben werden: " + path)};
  };
  // Only open reminders are found, and id 0 never matches, so --edit and --done refuse a reminder
  // that is already done.
  auto find = [&](std::uint32_t id) -> const DueReminder* {
    for (const DueReminder& r : now.open) {
      if (id != 0 && r.id == id) return &r;
    }
    return nullptr;
  };
  // Reads the reminders again after the write, so the printed title and due text are what was
  // stored; a reminder that is not open prints nothing.
  auto tell = [&](std::uint32_t id, const char* what) {
    for (const DueReminder& r : RemindersOf(ctx.document, file, today).open) {
      if (r.id != id) continue;
      out << "Termin " << id << ' ' << what << ": " << ReminderTitle(r.fields, texts) << ", "
          << ReminderDueText(r, texts, format) << '\n';
    }
  };
  if (a.Value("--add")) {
    // AddReminder returns 0 when nothing was written.
    const std::uint32_t id = AddReminder(file, fields);
    if (id == 0) throw writeFailed();
    tell(id, "angelegt");
  } else if (a.Value("--from-receipt")) {
    const std::uint32_t receiptId = IdOption(a, "--from-receipt");
    const DueReminder* offer = nullptr;
    // If more than one open offer comes from the same receipt, the last one in the list is taken.
    for (const DueReminder& r : now.open) {
      if (r.IsOffer() && r.fields.receiptId == receiptId) offer = &r;
    }
    if (!offer)
      throw CommandError{"Kein wiederkehrender Beleg mit der Id " +
                         a.Value("--from-receipt").value_or("") +
                         " bietet einen Termin an: " + path};
    const std::uint32_t id = AddReminder(file, offer->fields);
    if (id == 0) throw writeFailed();
    tell(id, "angelegt");
  } else if (a.Value("--edit")) {
    // Only an open reminder is edited, as in the window's list.
    const std::uint32_t id = IdOption(a, "--edit");
    const DueReminder* r = find(id);
    if (!r)
      throw CommandError{"Kein offener Termin mit der Id " + std::to_string(id) + ": " + path};
    // Starts from the stored fields, so what the options do not name stays as it was.
    ReminderFields edited = r->fields;
    if (auto error = EditReminderFromOptions(a.values, a.flags, format.decimal, dateFormat, today,
                                             texts, edited)) {
      throw CommandError{*error};
    }
    if (!UpdateReminder(file, id, edited)) throw writeFailed();
    tell(id, "geändert");
  } else if (a.Value("--delete")) {
    const std::uint32_t id = IdOption(a, "--delete");
    bool known = false;
    // Deleting looks through all stored reminders, done ones included, not only through the open
    // ones.
    for (const ReminderItem& r : LoadReminders(file)) known = known || r.id == id;
    if (!known) throw CommandError{"Kein Termin mit der Id " + std::to_string(id) + ": " + path};
    if (!DeleteReminder(file, id)) throw writeFailed();
    out << "Termin " << id << " gelöscht\n";
  } else if (a.Value("--done")) {
    const std::uint32_t id = IdOption(a, "--done");
    if (!find(id))
      throw CommandError{"Kein offener Termin mit der Id " + std::to_string(id) + ": " + path};
    Date doneDate = today;
    // The odometer is kept in tenths of a km: --km takes whole km and multiplies by 10, so "--km
    // 123456" gives 1234560. At most seven digits keep the product inside int.
    int doneOdometer = now.odometer;
    if (const auto text = a.Value("--date")) {
      // ParseUserDate reads the date by the localized date format, relative to today; an empty
      // result means the text was not a date.
      doneDate = ParseUserDate(*text, dateFormat, today);
      if (doneDate.IsEmpty())
        throw CommandError{"--date braucht ein Datum (JJJJ-MM-TT), nicht '" + *text + "'"};
    }
    if (const auto text = a.Value("--km")) {
      const bool digits = !text->empty() && text->size() <= 7 &&
                          text->find_first_not_of("0123456789") == std::string::npos;
      if (!digits)
        throw CommandError{"--km braucht einen Kilometerstand in ganzen km, nicht '" + *text + "'"};
      doneOdometer = std::stoi(*text) * 10;
    }
    const DoneResult done = MarkReminderDone(file, id, doneDate, doneOdometer);
    if (!done.ok) throw writeFailed();
    out << "Termin " << id << " erledigt am " << FormatDate(doneDate, dateFormat) << " bei "
        << OdometerText(doneOdometer, format.decimal, "km") << '\n';
    // A recurring reminder comes back with the id of the next one, which is printed as well.
    if (done.nextId != 0) tell(done.nextId, "als nächster angelegt");
  } else {
    // Reached only when --date or --km were given without a mode.
    throw CommandError{"--date und --km gelten nur mit --add, --done oder --edit"};
  }
  ctx.files.LogbookFile.Sync();
  return kExitSuccess;
}

// What is due in each logbook; an error in one logbook is told and the others are still shown.
// Each logbook is read in a context of its own; `ctx` names the texts and today.
int Remind(ApplicationContext& ctx, CommandLineInteraction& ui, const ShellEnvironment& environment,
           const Arguments& a, std::ostream& out, std::ostream& err) {
  // With any option that changes reminders, Remind hands over to ChangeReminder, after checking
  // that --within, which only filters the display, is not given. Otherwise each file is opened in
  // a context and interaction of its own with the same password, and a file that fails is reported
  // on the error stream while the others are still listed. The status is 2 if any file failed,
  // else 1 if anything is due, else 0.
  if (a.positional.empty()) throw CommandError{"Fahrtenbuchdatei fehlt"};
  const OutputFormat format = FormatOf(a, false);
  int within = kDueSoonDays;
  if (const auto text = a.Value("--within")) {
    const bool digits = !text->empty() && text->size() <= 5 &&
                        text->find_first_not_of("0123456789") == std::string::npos;
    // Up to five digits, so std::stoi cannot fail: "45" gives 45, while "abc" gives -1 and fails
    // the range check of 0 to 36600.
    within = digits ? std::stoi(*text) : -1;
    if (within < 0 || within > 36600) {
      throw CommandError{"--within braucht eine Zahl von Tagen ab 0, nicht '" + *text + "'"};
    }
  }
  if (!a.Value("--add") && !a.Value("--edit")) {
    // These fields only describe a new or edited reminder, so without --add or --edit they are an
    // error.
    for (const char* option : {"--every-months", "--every-km", "--note", "--title"}) {
      if (a.Value(option))
        throw CommandError{std::string(option) + " gilt nur mit --add oder --edit"};
    }
  }
  if (a.Value("--add") || a.Value("--done") || a.Value("--edit") || a.Value("--delete") ||
      a.Value("--from-receipt") || a.Value("--date") || a.Value("--km") || a.Value("--kind") ||
      a.Flag("--no-date") || a.Flag("--no-km")) {
    if (a.Value("--within")) throw CommandError{"--within gilt nur für die Anzeige"};
    return ChangeReminder(ctx, ui, a, out);
  }
  const Date today = ctx.shell.clock.Today();
  ReminderTextFormat textFormat{',', ctx.shell.localization.DateFormat()};
  std::vector<LogbookDue> logbooks;
  bool failed = false;
  bool anyDue = false;
  for (const std::string& path : a.positional) {
    // A fresh interaction per file, so one logbook's warning never becomes another's error line
    // and the single password is handed out again for each file.
    CommandLineInteraction fileUi;
    fileUi.password = ui.password;
    ApplicationContext fileCtx(environment, fileUi);
    // Set right after the context is built, so the messages of this file's open are rendered.
    fileUi.texts = &fileCtx.shell.localization;
    try {
      OpenReadOnly(fileCtx, fileUi, path);
    } catch (const CommandError& e) {
      err << "odolux: " << ValidUtf8(e.line) << '\n';
      failed = true;
      continue;
    }
    // The decimal separator of the whole output comes from the first logbook that opened; later
    // logbooks do not change it.
    if (logbooks.empty()) textFormat.decimal = fileCtx.document.Formats().decimalSeparator;
    LogbookReminders all = RemindersOf(fileCtx.document, fileCtx.files.LogbookFile, today);
    LogbookDue due;
    due.file = path;
    due.vehicle = fileCtx.options.GetText(OptionKey::kMake) + " " +
                  fileCtx.options.GetText(OptionKey::kPlate);
    due.odometer = all.odometer;
    for (DueReminder& r : all.open) {
      // Only reminders due within `within` days are listed; they are moved out of `all`, which is
      // not used afterwards.
      if (r.DueWithin(within)) due.due.push_back(std::move(r));
    }
    anyDue = anyDue || !due.due.empty();
    logbooks.push_back(std::move(due));
  }
  // The list is written even when some files failed, whose error lines are already on the error
  // stream.
  out << RemindersOutput(logbooks, format, within, today, ctx.shell.localization, textFormat);
  if (failed) return kExitError;
  return anyDue ? kExitFindings : kExitSuccess;
}

// --year is required here, with the same rule as in TaxReport: exactly four digits and 1990 to
// 2100.
int YearOf(const Arguments& a) {
  const std::optional<std::string> text = a.Value("--year");
  if (!text) throw CommandError{"--year Y fehlt"};
  const bool digits =
      text->size() == 4 && text->find_first_not_of("0123456789") == std::string::npos;
  const int year = digits ? std::stoi(*text) : 0;
  if (year < 1990 || year > 2100)
    throw CommandError{"--year braucht ein Jahr, nicht '" + *text + "'"};
  return year;
}

// The error line of a year close or reopening that did not happen.
std::string YearCloseError(const YearCloseResult& r, CommandLineInteraction& ui,
                           const std::string& path) {
  // Each refused outcome gets its own message naming the year and the file; any other outcome is
  // reported through the first warning, or as a seal that could not be written.
  const std::string year = std::to_string(r.year);
  using Outcome = YearCloseResult::Outcome;
  switch (r.outcome) {
    case Outcome::kNotTaxMode:
      return "Nur ein finanzamtkonformes Fahrtenbuch kann abgeschlossen werden: " + path;
    case Outcome::kAlreadyClosed:
      return "Das Jahr " + year + " ist bereits abgeschlossen: " + path;
    case Outcome::kNotClosed:
      return "Das Jahr " + year + " ist nicht abgeschlossen: " + path;
    case Outcome::kNoRecords:
      return "Im Jahr " + year + " gibt es keine Fahrten und Belege: " + path;
    case Outcome::kNeedsReason:
      return "--reason TEXT fehlt: ein Jahr wird nur mit Begründung wieder geöffnet";
    default:
      return ui.ErrorLine("Das Siegel kann nicht geschrieben werden: " + path);
  }
}

// Closes the year with the logbook open for writing; the confirmation callback says yes to
// everything. In text format the findings of the year come after the seal; in JSON only the seal
// is written.
int CloseYearCommand(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                     std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const int year = YearOf(a);
  const OutputFormat format = FormatOf(a, false);
  OpenForWriting(ctx, ui, path);
  // The command is the confirmation: the tool asks nothing.
  const YearCloseResult r = CloseYear(ctx, year, a.Value("--reason").value_or(""),
                                      [](const YearCloseResult&) { return true; });
  if (r.outcome != YearCloseResult::Outcome::kDone) throw CommandError{YearCloseError(r, ui, path)};
  out << YearSealOutput(r.sealId, r.seal, format);
  if (format == OutputFormat::kText && !r.findings.empty()) {
    out << "Befunde des Jahres beim Abschluss:\n"
        << FindingsText(r.findings, FindingFormat{ctx.shell.localization.DateFormat(), path});
  }
  return kExitSuccess;
}

int ReopenYearCommand(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                      std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const int year = YearOf(a);
  const std::string reason = a.Value("--reason").value_or("");
  // A reason made only of spaces and tabs counts as missing; this is checked before the logbook is
  // opened.
  if (reason.find_first_not_of(" \t") == std::string::npos) {
    throw CommandError{"--reason TEXT fehlt: ein Jahr wird nur mit Begründung wieder geöffnet"};
  }
  OpenForWriting(ctx, ui, path);
  const YearCloseResult r = ReopenYear(ctx, year, reason);
  if (r.outcome != YearCloseResult::Outcome::kDone) throw CommandError{YearCloseError(r, ui, path)};
  // The new state of the seal, always as text; this command takes no --format.
  out << YearSealOutput(r.sealId, r.seal, OutputFormat::kText);
  return kExitSuccess;
}

// Accepting an incomplete read lets the open succeed, so the refusal below reports through the
// first warning which blocks were left out, instead of an open that failed; no package is ever
// written from a partial read.
int PackageCommand(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                   std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const int year = YearOf(a);
  const std::optional<std::string> target = a.Value("--out");
  if (!target || target->empty()) throw CommandError{"--out DIR fehlt"};
  ui.acceptIncomplete = true;
  OpenReadOnly(ctx, ui, path);
  if (ui.incompleteLoad) {
    throw CommandError{ui.ErrorLine("Das Fahrtenbuch wurde nicht vollständig gelesen: " + path)};
  }
  // The folder and the archive paths come back in the result and are printed on two lines; a
  // failure carries its own reason in r.error.
  const PackageResult r = WriteAuditorPackage(ctx, year, *target);
  if (!r.ok) throw CommandError{"Das Prüferpaket kann nicht erstellt werden: " + r.error};
  out << r.folder << '\n' << r.archive << '\n';
  return kExitSuccess;
}

int Journal(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
            std::ostream& out) {
  // Lists the change journal as one table, with --period and --trip as filters.
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  JournalFilter filter;
  filter.period = PeriodOf(a);
  const OutputFormat format = FormatOf(a, true);
  if (const auto text = a.Value("--trip")) {
    if (text->empty() || text->size() > 10 ||
        text->find_first_not_of("0123456789") != std::string::npos ||
        std::stoull(*text) > 0xFFFFFFFEull || std::stoull(*text) == 0) {
      throw CommandError{"--trip braucht die Id einer Fahrt, nicht '" + *text + "'"};
    }
    filter.tripId = static_cast<std::uint32_t>(std::stoul(*text));
  }
  OpenReadOnly(ctx, ui, path);
  TableSection section;
  section.title = "Änderungsprotokoll";
  section.columns = JournalColumns();
  for (const JournalRow& row : JournalRows(ChangeJournal(ctx.files.LogbookFile).ReadAll(), filter))
    section.rows.push_back(JournalCells(row));
  out << SectionsOutput({section}, format);
  return kExitSuccess;
}

int Import(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
           std::ostream& out) {
  // positional[0] is the logbook and positional[1] the source; NeedFile also refuses a third
  // argument.
  if (a.positional.size() < 2) throw CommandError{"Fahrtenbuchdatei oder Quelldatei fehlt"};
  const std::string& source = NeedFile(a, 1, "Quelldatei");
  const std::string& path = a.positional[0];
  ImportCommandOptions o;
  o.source = source;
  o.mappingName = a.Value("--mapping");
  o.mappingText = a.Value("--map");
  o.saveMapping = a.Value("--save-mapping");
  o.dryRun = a.Flag("--dry-run");
  o.acceptConflicts = a.Flag("--accept-conflicts");
  // An empty string when --time-zone is not given; RunImportCommand gets it as it is.
  o.timeZone = a.Value("--time-zone").value_or("");
  o.format = FormatOf(a, true);
  if (const auto text = a.Value("--stop-minutes")) {
    std::size_t used = 0;
    int minutes = 0;
    try {
      minutes = std::stoi(*text, &used);
    } catch (...) {
      used = 0;
    }
    // --stop-minutes must be a whole number of at least 1; "5m", "0" and "" are rejected.
    if (used != text->size() || minutes < 1)
      throw CommandError{"--stop-minutes braucht eine ganze Zahl ab 1, nicht '" + *text + "'"};
    o.stopMinutes = minutes;
  }
  // A dry run only reads, so the logbook is opened read-only and is not written.
  if (o.dryRun) {
    OpenReadOnly(ctx, ui, path);
  } else {
    OpenForWriting(ctx, ui, path);
  }
  const ImportCommandOutcome outcome = RunImportCommand(ctx, o, out);
  if (outcome.status == kExitError) throw CommandError{outcome.error};
  // Any status other than kExitError is returned as it is, such as 1 when rows were left over.
  return outcome.status;
}

// One to nine digits, so std::stoul cannot fail and the value fits std::uint32_t.
std::uint32_t DraftIdOption(const Arguments& a, const std::string& name) {
  const std::string text = a.Value(name).value_or("");
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    throw CommandError{name + " braucht die Id eines Entwurfs, nicht '" + text + "'"};
  return static_cast<std::uint32_t>(std::stoul(text));
}

// Lists the drafts, or enters one as a trip or removes one. All values are checked before the
// logbook is opened, and only --enter or --remove open it for writing.
int Drafts(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
           std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  DraftsCommandOptions o;
  o.format = FormatOf(a, true);
  if (a.Value("--enter")) o.enter = DraftIdOption(a, "--enter");
  if (a.Value("--remove")) o.remove = DraftIdOption(a, "--remove");
  if (o.enter && o.remove) throw CommandError{"--enter und --remove schließen sich aus"};
  if (const auto type = a.Value("--type")) {
    // G, P and W are the only accepted letters, matched with case; "g" is rejected.
    if (*type == "G")
      o.tripType = CFahrt::kBusiness;
    else if (*type == "P")
      o.tripType = CFahrt::kPrivate;
    else if (*type == "W")
      o.tripType = CFahrt::kHomeToWork;
    else
      throw CommandError{"--type braucht G, P oder W, nicht '" + *type + "'"};
  }
  o.purpose = a.Value("--purpose");
  o.partner = a.Value("--partner");
  o.startPlace = a.Value("--start");
  o.startStreet = a.Value("--start-street");
  o.destinationPlace = a.Value("--destination");
  o.destinationStreet = a.Value("--destination-street");
  if (const auto km = a.Value("--distance")) {
    // --distance may hold digits, ',' and '.', and is read by ParseKm with ',' as the decimal
    // separator.
    const bool number = !km->empty() && km->size() <= 12 &&
                        km->find_first_not_of("0123456789,.") == std::string::npos;
    if (!number) throw CommandError{"--distance braucht Kilometer, nicht '" + *km + "'"};
    o.distance = static_cast<int>(ParseKm(*km, ','));
  }
  const bool writes = o.enter || o.remove;
  // Values for a trip without --enter or --remove are refused rather than ignored.
  if (!writes && (o.tripType || o.purpose || o.partner || o.startPlace || o.destinationPlace ||
                  o.distance || o.startStreet || o.destinationStreet))
    throw CommandError{"Werte für einen Entwurf gelten nur mit --enter ID"};
  if (writes) {
    OpenForWriting(ctx, ui, path);
  } else {
    OpenReadOnly(ctx, ui, path);
  }
  const ImportCommandOutcome outcome = RunDraftsCommand(ctx, o, out);
  if (outcome.status == kExitError) throw CommandError{outcome.error};
  return outcome.status;
}

// Checks the place and both coordinates before opening the logbook for writing, then stores them
// through SetDestinationPointCommand.
int DestinationPoint(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a,
                     std::ostream& out) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const std::string place = a.Value("--place").value_or("");
  if (place.empty()) throw CommandError{"--place ORT fehlt"};
  auto degrees = [&](const char* name, double limit) {
    const std::string text = a.Value(name).value_or("");
    // Read without the process locale: the decimal point is always ".".
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read: "50.9375" passes, while "50,9" stops at the comma and is
    // rejected.
    const bool whole = read.ec == std::errc() && read.ptr == text.data() + text.size();
    if (text.empty() || !whole || value < -limit || value > limit)
      throw CommandError{std::string(name) + " braucht Grad, nicht '" + text + "'"};
    return value;
  };
  // Latitude is limited to ±90 degrees and longitude to ±180.
  const double lat = degrees("--lat", 90), lon = degrees("--lon", 180);
  OpenForWriting(ctx, ui, path);
  const ImportCommandOutcome outcome =
      SetDestinationPointCommand(ctx, place, a.Value("--street").value_or(""), lat, lon, out);
  if (outcome.status == kExitError) throw CommandError{outcome.error};
  return kExitSuccess;
}

// Opens the model logbook named by --like read-only in this context; CreateLogbookLike then
// creates the new file from it.
int NewLike(ApplicationContext& ctx, CommandLineInteraction& ui, const Arguments& a) {
  const std::string& path = NeedFile(a, 0, "Fahrtenbuchdatei");
  const std::optional<std::string> like = a.Value("--like");
  if (!like || like->empty()) throw CommandError{"--like OTHER.km2 fehlt"};
  OpenReadOnly(ctx, ui, *like);
  const ImportCommandOutcome outcome = CreateLogbookLike(ctx, path);
  if (outcome.status == kExitError) throw CommandError{outcome.error};
  return kExitSuccess;
}

}  // namespace

// Help is answered before any parsing: --help, -h or help as the first argument prints the general
// text, and --help or -h anywhere after a known command prints that command's text even among
// otherwise wrong arguments. Everything after that runs inside the try, so every CommandError,
// whether from parsing, from the password file or from a handler, ends as one error line with
// status kExitError.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ShellEnvironment& environment) {
  if (args.empty()) {
    err << "odolux: Befehl fehlt (odolux --help)\n";
    return kExitError;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << kUsage;
    return kExitSuccess;
  }
  const CommandSyntax* syntax = nullptr;
  for (const CommandSyntax& c : Commands()) {
    // An exact, case-sensitive name match.
    if (args[0] == c.name) syntax = &c;
  }
  if (!syntax) {
    err << "odolux: unbekannter Befehl '" << args[0] << "' (odolux --help)\n";
    return kExitError;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << syntax->usage;
      return kExitSuccess;
    }
  }
  // Texts of the logbook may hold anything: what the tool writes is valid UTF-8.
  std::ostringstream text;
  try {
    const Arguments a = ParseArguments(*syntax, args);
    CommandLineInteraction ui;
    // The password is read before the context is built, so it is ready for the first AskPassword;
    // an unreadable password file ends the command before any logbook is opened.
    if (a.Value("--password-file")) ui.password = PasswordOf(a);
    ApplicationContext ctx(environment, ui);
    // Messages shown while the context was being built were recorded with an empty body.
    ui.texts = &ctx.shell.localization;
    const std::string command = syntax->name;
    int status = kExitSuccess;
    if (command == "info") {
      status = Info(ctx, ui, a, text);
    } else if (command == "export") {
      status = Export(ctx, ui, a);
    } else if (command == "report") {
      status = Report(ctx, ui, a, text);
    } else if (command == "print") {
      status = Print(ctx, ui, a);
    } else if (command == "convert") {
      status = Convert(ctx, ui, a, text, err);
    } else if (command == "mark-charging") {
      status = MarkCharging(ctx, ui, a, text);
    } else if (command == "tax-data") {
      status = TaxData(ctx, ui, a, text);
    } else if (command == "fleet") {
      // fleet works on a folder through the shell alone; its error comes back as a string and is
      // turned into a CommandError here.
      const std::string& folder = NeedFile(a, 0, "Ordner");
      std::string error;
      status = FleetCommand(ctx.shell, folder, a.Flag("--recursive"),
                            a.Value("--format").value_or("text"), text, &error);
      if (status == kExitError) throw CommandError{error};
    } else if (command == "remind") {
      status = Remind(ctx, ui, environment, a, text, err);
    } else if (command == "close-year") {
      status = CloseYearCommand(ctx, ui, a, text);
    } else if (command == "reopen-year") {
      status = ReopenYearCommand(ctx, ui, a, text);
    } else if (command == "package") {
      status = PackageCommand(ctx, ui, a, text);
    } else if (command == "journal") {
      status = Journal(ctx, ui, a, text);
    } else if (command == "import") {
      status = Import(ctx, ui, a, text);
    } else if (command == "new") {
      status = NewLike(ctx, ui, a);
    } else if (command == "drafts") {
      status = Drafts(ctx, ui, a, text);
    } else if (command == "destination-point") {
      status = DestinationPoint(ctx, ui, a, text);
    } else {
      // check is the only name in the table without a branch above; a new table entry without a
      // branch of its own would run Check.
      status = Check(ctx, ui, a, text);
    }
    // The whole buffer is cleaned by ValidUtf8 at once, so logbook texts with invalid bytes do not
    // reach the terminal as they are.
    out << ValidUtf8(text.str());
    return status;
  } catch (const CommandError& e) {
    // Only Check sets keepOutput; for every other error what was buffered is dropped.
    if (e.keepOutput) out << ValidUtf8(text.str());
    err << "odolux: " << ValidUtf8(e.line) << '\n';
    return kExitError;
  }
}

}  // namespace odolux

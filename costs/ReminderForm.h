#pragma once
// Reminders as texts: the title and the "when due" line that the panel, the dialogs and the
// command-line tool show, and the reminder dialog's fields shown in the user's number and date
// format and read back; a wrong text is named in a message and its field gets the focus.
#include <string>

#include "costs/Reminders.h"

namespace odolux {

class TextSource;
struct MessageContext;

// Control ids of the reminder dialog's fields.
namespace ReminderField {
inline constexpr int kKind = 1400;  // choice: the number of ReminderKind
inline constexpr int kText = 1401;
inline constexpr int kDate = 1402;
inline constexpr int kKm = 1403;
inline constexpr int kEveryMonths = 1404;
inline constexpr int kEveryKm = 1405;
inline constexpr int kNote = 1406;
inline constexpr int kDoneDate = 1410;
inline constexpr int kDoneKm = 1411;
}  // namespace ReminderField

// A reading in tenths as whole km in the km format ("19.100"); empty for 0.
std::string WholeKmText(int tenths, char decimal);

// The name of a kind ("HU/AU"); a number beyond the list names the own text.
std::string ReminderKindName(int kind, const TextSource& texts);
// What the reminder is called: the own text when there is one, else the kind's name.
std::string ReminderTitle(const ReminderFields& fields, const TextSource& texts);

struct ReminderTextFormat {
  char decimal = ',';
  int dateFormat = 0;
};
// When it is due, as one line: "in 20 Tag(en) fällig – am 04.01.2027", "überfällig seit 3
// Tag(en) – bei 12.000,0 km (500,0 km darüber)", "bei 15.000,0 km (noch 2.000,0 km), keine
// Fahrten in den letzten 90 Tagen: kein Datum vorhersagbar".
std::string ReminderDueText(const DueReminder& reminder, const TextSource& texts,
                            const ReminderTextFormat& format);

struct ReminderTexts {
  int kind = 0;
  std::string text;
  std::string date;  // the due date in the chosen format, empty for none
  std::string km;    // whole km of the due reading, empty for none
  std::string everyMonths;
  std::string everyKm;
  std::string note;

  bool operator==(const ReminderTexts&) const = default;
};

ReminderTexts ReminderTextsOf(const ReminderFields& fields, char decimal, int dateFormat);

// Reads the texts into `fields` (kind, text, due, repeat, note; the rest stays). Returns 0, or
// after showing the message of the first wrong text the id of its field (`fields` unchanged).
int ReadReminderTexts(const ReminderTexts& texts, char decimal, int dateFormat, const Date& today,
                      const MessageContext& messages, ReminderFields& fields);

// Reads what "Erledigt" records: a day and a reading (in km, empty: `odometer`). Returns 0 or
// the id of the wrong field after its message.
int ReadDoneTexts(const std::string& date, const std::string& km, char decimal, int dateFormat,
                  const Date& today, int odometer, const MessageContext& messages, Date& doneDate,
                  int& doneOdometer);

}  // namespace odolux

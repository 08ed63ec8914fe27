/*
 * Parses the tax reports' what-if option values into a VehicleTaxData, and renders the stored tax
 * data, the flat-rate/logbook comparison and the home-charging statement either as indented JSON
 * or as TableSection rows handed to SectionsOutput. Each option value is checked by a local digit
 * parser before it is written into the data. A value that does not read stops the loop with a
 * German error line. Each output function builds its shared figures once and then branches on the
 * format. The comparison's lines and notes are worded through GermanWords instead of the program's
 * localization.
 */
#include "app/TaxCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/NumberText.h"
#include "common/TextSource.h"
#include "costs/VehicleTaxData.h"

namespace odolux {
namespace {

// Month names indexed from 0 for January; HomeChargingOutput indexes them with the statement's
// month minus one only when that month is not 0, 0 standing for the whole year.
constexpr const char* kMonthNames[12] = {"Januar",    "Februar", "März",     "April",
                                         "Mai",       "Juni",    "Juli",     "August",
                                         "September", "Oktober", "November", "Dezember"};

// Converts UTF-8 bytes to a QString with an explicit length, so the whole string is taken,
// embedded null characters included, and the umlauts of the German labels survive.
QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Serializes an object as indented JSON and copies its UTF-8 bytes into a std::string by size;
// every JSON branch below returns this form.
std::string Json(const QJsonObject& object) {
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A whole number within limits, digits only.
std::optional<long long> WholeNumber(const std::string& text, long long highest) {
  // At most 12 digits keeps the value below 10^12, so the accumulation below cannot overflow a
  // long long; an empty string, a sign, a space or any other non-digit gives nothing.
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // The upper limit is checked only after all digits are read; for example "100001" with highest
  // 100000 reads fully and is then rejected.
  if (value > highest) return std::nullopt;
  return value;
}

// An amount in euros ("45370", "45.370", "45370,50") in cents.
std::optional<std::int64_t> Euros(const std::string& text) {
  // Up to 16 characters of digits, commas and dots with at least one digit pass this check; ",."
  // or "-5" are rejected here, and the conversion to cents, with the comma as the decimal
  // separator, is left to ParseAmount.
  if (text.empty() || text.size() > 16) return std::nullopt;
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != ',' && c != '.') {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return ParseAmount(text, ',');
}

// The tool writes German whatever language the program is set to.
class GermanWords : public TextSource {
 public:
  // Returns an empty string for every text id; it is the text source handed to TaxComparisonLines
  // and TaxNoteText in place of the program's localization.
  std::string Text(int) const override { return {}; }
};

// Formats a kWh quantity kept in hundredths through FixedPointText with two decimal places and the
// given separator.
std::string KwhText(std::int64_t hundredths, char decimal) {
  return FixedPointText(hundredths, 2, decimal);
}

}  // namespace

// A function-local static set, built on first call, of every option name the tax reports accept;
// --year is listed here, but ApplyTaxOptions has no branch for it.
const std::set<std::string>& TaxReportOptions() {
  static const std::set<std::string> options = {
      "--year",       "--list-price", "--acquired", "--drive",        "--co2",  "--electric-range",
      "--commute-km", "--user",       "--months",   "--depreciation", "--price"};
  return options;
}

std::optional<std::string> ApplyTaxOptions(VehicleTaxData& data,
                                           const std::map<std::string, std::string>& values) {
  // std::map visits the options in name order, and the first value that does not read returns its
  // error; options applied before it stay written into data, and names without a branch, such as
  // --year, leave data unchanged.
  for (const auto& [name, value] : values) {
    // The error prefix is built for every option, valid or not; each branch appends the expected
    // form, e.g. "--months: ungültiger Wert '13' (0 bis 12)".
    const std::string wrong = name + ": ungültiger Wert '" + value + "'";
    if (name == "--list-price") {
      const auto cents = Euros(value);
      if (!cents) return wrong + " (Euro, z.B. 45370)";
      data.listPriceCents = *cents;
    } else if (name == "--acquired") {
      const Date d = ParseDate(value);
      // ParseDate succeeding is not enough: the value must also contain a hyphen, so only the
      // JJJJ-MM-TT form named in the message is accepted.
      if (d.IsEmpty() || value.find('-') == std::string::npos) return wrong + " (Datum JJJJ-MM-TT)";
      data.acquired = d;
    } else if (name == "--drive") {
      const auto drive = ParseTaxDrive(value);
      if (!drive) return wrong + " (combustion, hybrid, electric oder fuel-cell)";
      data.drive = *drive;
    } else if (name == "--user") {
      const auto user = ParseTaxUserKind(value);
      if (!user) return wrong + " (employee oder self-employed)";
      data.user = *user;
    } else if (name == "--co2" || name == "--electric-range" || name == "--commute-km") {
      const auto number = WholeNumber(value, 100000);
      if (!number) return wrong + " (ganze Zahl)";
      // Binds a reference to whichever of the three int fields the option names, so one range
      // check (0 to 100000) and one assignment serve all three; the cast is lossless within that
      // range.
      int& field = name == "--co2"              ? data.co2
                   : name == "--electric-range" ? data.electricRangeKm
                                                : data.commuteKm;
      field = static_cast<int>(*number);
    } else if (name == "--months") {
      // The months of private use run from 0 to 12; "0" is accepted and "13" is not.
      const auto number = WholeNumber(value, 12);
      if (!number) return wrong + " (0 bis 12)";
      data.privateMonths = static_cast<int>(*number);
    } else if (name == "--depreciation") {
      const auto cents = Euros(value);
      if (!cents) return wrong + " (Euro im Jahr)";
      data.yearlyDepreciationCents = *cents;
    } else if (name == "--price") {
      const auto price = ParsePricePerKwh(value);
      // A zero price is refused because 0 in chargingPricePerKwh stands for the year's average
      // price, as VehicleTaxDataOutput shows.
      if (!price || *price == 0) return wrong + " (Euro je kWh, z.B. 0,32)";
      data.chargingPricePerKwh = *price;
    }
  }
  return std::nullopt;
}

std::string VehicleTaxDataOutput(const VehicleTaxData& d, OutputFormat format, char decimal) {
  // JSON keeps the raw stored numbers (cents, hundredths of a cent) and writes null for an empty
  // acquisition date; the text form below formats them with the decimal separator instead.
  if (format == OutputFormat::kJson) {
    return Json(QJsonObject{
        {"listPriceCents", static_cast<qint64>(d.listPriceCents)},
        {"acquired",
         d.acquired.IsEmpty() ? QJsonValue() : QJsonValue(Q(FormatStorageDate(d.acquired)))},
        {"drive", Q(std::string(TaxDriveWord(d.drive)))},
        {"co2", d.co2},
        {"electricRangeKm", d.electricRangeKm},
        {"commuteKm", d.commuteKm},
        {"user", Q(std::string(TaxUserKindWord(d.user)))},
        {"privateMonths", d.privateMonths},
        {"yearlyDepreciationCents", static_cast<qint64>(d.yearlyDepreciationCents)},
        {"chargingPricePerKwh", d.chargingPricePerKwh}});
  }
  std::string out;
  // Appends one newline-terminated "label: value" line to out.
  auto line = [&](const char* label, const std::string& value) {
    out += std::string(label) + ": " + value + '\n';
  };
  line("Bruttolistenpreis", AmountText(d.listPriceCents, decimal, "EUR"));
  line("Angeschafft am", d.acquired.IsEmpty() ? "-" : FormatStorageDate(d.acquired));
  line("Antrieb", std::string(TaxDriveWord(d.drive)));
  line("CO2", std::to_string(d.co2) + " g/km");
  line("Elektrische Reichweite", std::to_string(d.electricRangeKm) + " km");
  line("Entfernung Wohnung-Arbeit", std::to_string(d.commuteKm) + " km");
  line("Nutzer", std::string(TaxUserKindWord(d.user)));
  line("Monate Privatnutzung", std::to_string(d.privateMonths));
  line("Abschreibung/Leasing im Jahr", AmountText(d.yearlyDepreciationCents, decimal, "EUR"));
  // A stored price of 0 is shown as the year's average rather than as a number.
  line("Strompreis zu Hause", d.chargingPricePerKwh == 0
                                  ? std::string("Durchschnittspreis des Jahres")
                                  : PricePerKwhText(d.chargingPricePerKwh, decimal) + " EUR/kWh");
  return out;
}

std::string TaxComparisonOutput(const TaxComparison& c, OutputFormat format, char decimal,
                                const std::string& vehicle) {
  // The lines and notes are computed once and shared by the JSON and table branches.
  const GermanWords german;
  const std::vector<TaxLine> lines = TaxComparisonLines(c, decimal, german);
  std::vector<std::string> notes;
  for (TaxNote note : c.notes) notes.push_back(TaxNoteText(note, c, german));

  if (format == OutputFormat::kJson) {
    QJsonObject figures;
    for (const TaxLine& line : lines) {
      QJsonObject figure{{"label", Q(line.label)},
                         {"value", Q(line.value)},
                         {"rule", Q(line.rule)},
                         {"marked", line.marked}};
      // Only amount lines carry raw cents; the others have just the formatted value.
      if (line.isAmount) figure.insert("cents", static_cast<qint64>(line.cents));
      // Figures are keyed by each line's key; inserting an existing key into a QJsonObject
      // replaces the earlier figure.
      figures.insert(Q(line.key), figure);
    }
    QJsonArray noteArray;
    for (const std::string& note : notes) noteArray.append(Q(note));
    return Json(QJsonObject{{"year", c.year},
                            {"vehicle", Q(vehicle)},
                            {"notice", Q(kTaxEstimateNotice)},
                            {"lower", c.lower == TaxMethod::kLogbook ? "logbook" : "flat-rate"},
                            {"difference", static_cast<qint64>(c.difference)},
                            {"figures", figures},
                            {"notes", noteArray}});
  }

  TableSection figures;
  figures.title = "Steuervergleich " + std::to_string(c.year) +
                  ": 1-%-Regelung oder Fahrtenbuchmethode" +
                  (vehicle.empty() ? std::string() : " (" + vehicle + ")");
  // The first row is the column header; the third column holds the cheaper-method mark of a marked
  // line.
  figures.rows.push_back({"Posten", "Wert", "", "Regel"});
  for (const TaxLine& line : lines) {
    figures.rows.push_back({line.label, line.value, line.marked ? "<- günstiger" : "", line.rule});
  }
  TableSection remarks;
  remarks.title = "Hinweise";
  remarks.rows.push_back({kTaxEstimateNotice});
  // The commute allowance remark is fixed text, added to every comparison ahead of its own notes.
  remarks.rows.push_back(
      {"Die Entfernungspauschale steht bei beiden Methoden gleich zu und ist "
       "nicht abgezogen."});
  for (const std::string& note : notes) remarks.rows.push_back({note});
  // Every format other than JSON goes through SectionsOutput, with the figures before the remarks.
  return SectionsOutput({figures, remarks}, format);
}

std::string HomeChargingOutput(const HomeChargingStatement& s, OutputFormat format, char decimal,
                               int dateFormat, const std::string& vehicle) {
  // The price text, its source and the rule text are shared by both branches; without a contract
  // price the source names the statement's year.
  const std::string price = PricePerKwhText(s.pricePerKwh, decimal) + " EUR/kWh";
  const std::string priceSource =
      s.contractPrice ? "Vertragspreis"
                      : "Durchschnittspreis privater Haushalte " + std::to_string(s.year);
  const std::string rule = TaxRuleSource(TaxRule::kHomeCharging);

  if (format == OutputFormat::kJson) {
    QJsonArray months;
    for (std::size_t m = 0; m < 12; ++m) {
      // A statement month of 0 keeps all twelve months; any other month keeps only its own entry,
      // so month 3 keeps only index 2.
      if (s.month != 0 && static_cast<int>(m) + 1 != s.month) continue;
      // Each month carries both the formatted kWh and the raw hundredths, so a reader need not
      // parse the decimal separator.
      months.append(QJsonObject{{"month", static_cast<int>(m + 1)},
                                {"charges", s.charges[m]},
                                {"kwh", Q(KwhText(s.kwh[m], decimal))},
                                {"kwhHundredths", static_cast<qint64>(s.kwh[m])},
                                {"cents", static_cast<qint64>(s.amount[m])}});
    }
    QJsonArray receipts;
    for (const HomeChargingLine& line : s.lines) {
      // The meter reading is written as stored, 0 included, while the text table shows 0 as "-".
      receipts.append(QJsonObject{{"receiptId", static_cast<qint64>(line.receiptId)},
                                  {"date", Q(FormatStorageDate(line.date))},
                                  {"kwhHundredths", static_cast<qint64>(line.kwh)},
                                  {"meterHundredths", line.meterReading},
                                  {"cents", static_cast<qint64>(line.amount)}});
    }
    return Json(
        QJsonObject{{"year", s.year},
                    {"month", s.month == 0 ? QJsonValue() : QJsonValue(s.month)},
                    {"vehicle", Q(vehicle)},
                    {"pricePerKwh", Q(PricePerKwhText(s.pricePerKwh, decimal))},
                    {"priceHundredthsOfCent", s.pricePerKwh},
                    {"priceSource", s.contractPrice ? "contract" : "household-average"},
                    {"months", months},
                    {"total", QJsonObject{{"charges", s.totalCharges},
                                          {"kwhHundredths", static_cast<qint64>(s.totalKwh)},
                                          {"cents", static_cast<qint64>(s.totalAmount)}}},
                    {"receipts", receipts},
                    {"rule", Q(rule)},
                    {"notice", Q(kTaxEstimateNotice)}});
  }

  TableSection months;
  // With a month set, its name and a space go into the title before the year, so month 3 puts
  // "März " there; with 0 the title names the year alone.
  const std::string monthName =
      s.month == 0 ? std::string() : kMonthNames[s.month - 1] + std::string(" ");
  months.title = "Ladestrom zu Hause " + monthName + std::to_string(s.year) + " (" + price + ", " +
                 priceSource + ")" + (vehicle.empty() ? std::string() : " – " + vehicle);
  months.rows.push_back({"Monat", "Ladungen", "kWh", "Erstattung steuerfrei (EUR)"});
  for (std::size_t m = 0; m < 12; ++m) {
    if (s.month != 0 && static_cast<int>(m) + 1 != s.month) continue;
    months.rows.push_back({kMonthNames[m], std::to_string(s.charges[m]), KwhText(s.kwh[m], decimal),
                           AmountText(s.amount[m], decimal)});
  }
  // The total row follows the month rows in every case and uses the statement's own totals, not a
  // sum of the rows shown.
  months.rows.push_back({"Gesamt", std::to_string(s.totalCharges), KwhText(s.totalKwh, decimal),
                         AmountText(s.totalAmount, decimal)});
  TableSection receipts;
  receipts.title = "Ladevorgänge zu Hause";
  receipts.rows.push_back({"Datum", "kWh", "Zählerstand Ladepunkt", "Betrag (EUR)", "Beleg-Id"});
  for (const HomeChargingLine& line : s.lines) {
    // Receipt dates follow the given date format here, while the JSON branch always uses the
    // storage format.
    receipts.rows.push_back({FormatDate(line.date, dateFormat), KwhText(line.kwh, decimal),
                             line.meterReading == 0 ? "-" : KwhText(line.meterReading, decimal),
                             AmountText(line.amount, decimal), std::to_string(line.receiptId)});
  }
  TableSection remarks;
  remarks.title = "Hinweise";
  remarks.rows.push_back({rule});
  remarks.rows.push_back({kTaxEstimateNotice});
  // The three sections go to SectionsOutput in order: months, receipts, remarks.
  return SectionsOutput({months, receipts, remarks}, format);
}

}  // namespace odolux

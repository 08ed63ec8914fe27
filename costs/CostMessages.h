#pragma once
// String ids of the messages of cost groups and receipts.
namespace odolux::msg {

inline constexpr int kNoDate = 189;
inline constexpr int kNoGroup = 190;
inline constexpr int kNoPlace = 191;
inline constexpr int kNoRepeatCount = 192;
// A repetition whose last occurrence would lie after the calendar's last year; with that year
// and the number of occurrences that still fit.
inline constexpr int kRepeatPastCalendar = 29965;
inline constexpr int kReceiptNumberInUse = 291;
inline constexpr int kAskDeleteGroups = 205;
inline constexpr int kStandardGroupsKept = 350;  // standard groups cannot be deleted
inline constexpr int kAskDeleteReceipts = 183;

// Texts of the receipt views and dialogs.
inline constexpr int kTextEnterFuelReceipt = 178;  // "Tankbeleg eingeben"
inline constexpr int kTextAllCosts = 184;          // "Alle Kosten"
inline constexpr int kTextSelection = 186;         // "Auswahl"
inline constexpr int kTextAllAmountsIn = 187;      // "Alle Angaben in %s"
inline constexpr int kTextRowsMarked = 188;        // "%d markiert"
inline constexpr int kTextNewGroupHeading = 203;   // "<h1><blue>Neue Gruppe anlegen"
inline constexpr int kTextGroupHelp = 204;         // the VAT rate and deductibility hint
inline constexpr int kTextLitresTotal = 278;       // "L" after the quantity total
inline constexpr int kTextTimes = 339;             // "5-mal"; shown without the "5"
inline constexpr int kTextMonthsCount = 348;       // "Monat(e)"
inline constexpr int kTextYearsCount = 349;        // "Jahre(e)"
inline constexpr int kTextFirstFuelColumn = 4168;  // "Datum/Tacho" … 4175 "Beleg"
inline constexpr int kTextFirstCostColumn = 4184;  // "Datum/Tacho" … 4191 "Beleg"
inline constexpr int kTextFirstRepetition = 4216;  // "Einmalige Kosten" … 4221 "Jährlich"

// Texts of the evaluations and statistics.
inline constexpr int kTextLitresShort = 179;         // "L"
inline constexpr int kTextFuelReceipts = 180;        // "Tankbelege"
inline constexpr int kTextAllGroups = 182;           // "Alle Gruppen"
inline constexpr int kTextSum = 185;                 // "Summe"
inline constexpr int kTextMonthlyConsumption = 193;  // "Monatlicher Verbrauch"
inline constexpr int kTextGroup = 194;               // "Gruppe"
inline constexpr int kTextTotal = 195;               // "Gesamt"
inline constexpr int kTextGrossNote = 196;     // "Alle Angaben sind Bruttowerte (inkl. USt.) in %s"
inline constexpr int kTextNetNote = 197;       // "Alle Angaben sind Nettowerte (zzgl. USt.) in %s"
inline constexpr int kTextAmount = 198;        // "Betrag"
inline constexpr int kTextVat = 199;           // "USt."
inline constexpr int kTextPerKm = 200;         // "pro km"
inline constexpr int kTextKmDriven = 201;      // "Gefahrene km"
inline constexpr int kTextOdometer = 232;      // "Tachostand"
inline constexpr int kTextDate = 265;          // "Datum"
inline constexpr int kTextCosts = 281;         // "Kosten"
inline constexpr int kTextNotStated = 282;     // "Ohne Angabe"
inline constexpr int kTextOtherCosts = 283;    // "Sonstige Kosten"
inline constexpr int kTextAllInKm = 285;       // "Alle Angaben in km"
inline constexpr int kTextAllDrivers = 286;    // "Alle Fahrer"
inline constexpr int kTextTrips = 288;         // "Fahrten"
inline constexpr int kTextStatistics = 289;    // "Statistik"
inline constexpr int kTextRefuelling = 297;    // "Tanken"
inline constexpr int kTextPlace = 298;         // "Ort"
inline constexpr int kTextPrice = 299;         // "Preis"
inline constexpr int kTextUsedPer100Km = 300;  // "%s wurden auf 100km verbraucht"
inline constexpr int kTextConsumption = 301;   // "Verbrauch"
inline constexpr int kTextRefuellingTotal = 302;  // "Summe Tanken"
inline constexpr int kTextMonthly = 309;          // "Monatlich"
inline constexpr int kTextAverageMonthlyCosts =
    311;                                            // "Durchschnittliche Fahrzeugkosten pro Monat"
inline constexpr int kTextMonths = 312;             // "%d Monate"
inline constexpr int kTextOneMonth = 313;           // "1 Monat"
inline constexpr int kTextCostBreakdown = 314;      // "Kostenaufstellung"
inline constexpr int kTextPeriod = 315;             // "Zeitraum"
inline constexpr int kTextAverageCosts = 316;       // "Durchschnittskosten"
inline constexpr int kTextUnknownGroup = 323;       // "Unbekannte Gruppe (ID: %lu)"
inline constexpr int kTextConsumptionMonth = 4232;  // "Monat"
inline constexpr int kTextConsumptionRefuelling = 4233;  // "Tanken"
inline constexpr int kTextConsumptionDriven = 4234;      // "Gefahren (km)"
inline constexpr int kTextConsumptionPer100 = 4235;      // "Verbrauch pro 100km"
inline constexpr int kTextConsumptionCosts = 4236;       // "Kosten"
// "Alle Kosten", "Abzugsfähige Kosten", "Nicht-abzugsfähige Kosten", in Deductibility order.
inline constexpr int kTextFirstDeductibility = 4248;
inline constexpr int kTextStatisticsGroup = 4280;  // "Gruppe"
inline constexpr int kTextStatisticsValue = 4281;  // "Wert"

}  // namespace odolux::msg

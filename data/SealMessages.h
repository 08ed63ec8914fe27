#pragma once
// String ids of the year close, the closed-year rule and the auditor's package.
namespace odolux::msg {

inline constexpr int kYearClosed = 31100;          // a record of a closed year stays as it is
inline constexpr int kAskCloseYear = 31101;        // the year's findings; close it?
inline constexpr int kYearClosedDone = 31102;      // the year was closed
inline constexpr int kYearAlreadyClosed = 31103;   // the year is closed already
inline constexpr int kCloseOnlyTaxMode = 31104;    // only a tax-office logbook is closed
inline constexpr int kLateEntryWarning = 31105;    // entered more than seven days late
inline constexpr int kTextCloseYear = 31106;       // "Jahr abschließen…"
inline constexpr int kTextAuditorPackage = 31107;  // "Prüferpaket erstellen…"
inline constexpr int kPackageDone = 31108;         // the package was written
inline constexpr int kPackageFailed = 31109;       // the package could not be written
inline constexpr int kCloseYearFailed = 31110;     // the seal could not be written
inline constexpr int kTextReopenYear = 31111;      // "Jahr wieder öffnen…"
inline constexpr int kYearNotClosed = 31112;       // reopening a year that is not closed
inline constexpr int kYearReopenedDone = 31113;    // the year was reopened
inline constexpr int kReopenNeedsReason = 31114;   // a reopening needs a reason
inline constexpr int kAskYear = 31115;             // which year? (prompt text)
inline constexpr int kAskReopenReason = 31116;     // why reopen? (prompt text)
inline constexpr int kNoTripsInYear = 31117;       // nothing dated in the year

}  // namespace odolux::msg

#pragma once
// The auditor's package ("Prüferpaket") of one year: a folder and a .zip of it that hold
// everything a tax auditor asks for, with checksums the auditor verifies with `sha256sum -c`:
// the GDPdU data set (trips and the year's changes), the printed logbook as PDF with an appendix
// of the changes, the check report as text and JSON, the year's seal and SHA256SUMS.
#include <string>
#include <vector>

namespace odolux {

class ApplicationContext;

inline constexpr const char* kPackageChangesFile = "aenderungen.csv";
inline constexpr const char* kPackageReportText = "pruefbericht.txt";
inline constexpr const char* kPackageReportJson = "pruefbericht.json";
inline constexpr const char* kPackageSealText = "siegel.txt";
inline constexpr const char* kPackageSealJson = "siegel.json";
inline constexpr const char* kPackageSums = "SHA256SUMS";

// One change of the year as the package lists it.
struct PackageChange {
  long long number = 0;  // the change's position in the journal, from 1
  std::string time;      // local time with offset
  std::string user;
  std::string computer;
  std::string action;
  std::string recordKind;  // "Fahrt", "Beleg", …
  std::uint32_t recordId = 0;
  std::uint32_t tripId = 0;  // the trip the change concerns; 0 = none
  std::string fields;        // "Feld: alt -> neu; …"
  std::string reason;
  std::string hash;  // SHA-256 of the journal entry, hex
};

// The name of the PDF of the year: "fahrtenbuch-2025.pdf".
std::string PackagePdfName(int year);

struct PackageResult {
  bool ok = false;
  std::string folder;              // the package folder, without a trailing "/"
  std::string archive;             // folder + ".zip"
  std::vector<std::string> files;  // the files of the folder, SHA256SUMS last
  std::string error;               // why it failed, in German words, with the path
};

// Writes the package of `year` of the open logbook into `folder` (created when missing; files of
// an earlier package there are replaced) and `folder`.zip beside it.
PackageResult WriteAuditorPackage(ApplicationContext& ctx, int year, const std::string& folder);

}  // namespace odolux

#pragma once
// Creating a new logbook from the values of the new-logbook wizard.
#include <cstddef>
#include <string>

namespace odolux {

class LogbookDocument;
struct RecordFiles;
class COptionTable;
class ShellContext;
class TextSource;

struct NewLogbookValues {
  std::string make;
  std::string plate;
  std::string owner;
  bool taxOfficeMode = true;
  std::string currency = "EUR";
  bool dayNumbering = true;  // option 20
  int vatRate = 1900;
  int driveType = 0;          // 0 litres, 1 kWh
  std::string photoPath;      // "" = no photo
  std::string sourceLogbook;  // standard trips are taken over from it; "" = none
};

// Longest make and plate the wizard and the vehicle data take, in characters.
inline constexpr int kMaxMakeLength = 60;
inline constexpr int kMaxPlateLength = 30;
inline constexpr int kMaxOwnerLength = 80;
inline constexpr int kMaxCurrencyLength = 8;

// The file name of a new logbook's vehicle ("VW F-AB 1234.km2" without the extension): blanks
// around it dropped and, for a long make and plate, shortened at a whole UTF-8 character so that
// the name, a number that makes it unique, its temporary and backup names still fit a file name.
std::string LogbookFileStem(const std::string& make, const std::string& plate);
inline constexpr std::size_t kMaxLogbookStemBytes = 120;

// Writes the new logbook into the data folder and opens it; returns its path, "" on failure.
std::string CreateLogbook(const NewLogbookValues& values, LogbookDocument& document,
                          ShellContext& shell, RecordFiles& files, COptionTable& options);

}  // namespace odolux

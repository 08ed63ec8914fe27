#pragma once
// Creating a new logbook from the values of the new-logbook wizard.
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

// Writes the new logbook into the data folder and opens it; returns its path, "" on failure.
std::string CreateLogbook(const NewLogbookValues& values, LogbookDocument& document,
                          ShellContext& shell, RecordFiles& files, COptionTable& options);

}  // namespace odolux

#pragma once
// The GDPdU export of the trip list (command 32903): into one folder the data file
// "fahrten.csv" (record lines without header), its description "index.xml" for the tax
// auditors' tools and a copy of the document type definition "gdpdu-01-08-2002.dtd".
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/Messages.h"
#include "ledger/TripExport.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

namespace platform {
class RecordFileSystem;
}

inline constexpr const char* kGdpduDataFile = "fahrten.csv";
inline constexpr const char* kGdpduIndexFile = "index.xml";
inline constexpr const char* kGdpduDtdFile = "gdpdu-01-08-2002.dtd";
// A value written into index.xml holds at most this many bytes of UTF-8.
inline constexpr std::size_t kGdpduValueBytes = 250;

// Column types of the description; a type outside 0..5 is clamped into that range.
enum GdpuColumnType {
  kGdpuPrimaryKey = 0,  // numeric primary key
  kGdpuAlphaNumeric = 1,
  kGdpuNumeric = 2,
  kGdpuDate = 3,
  kGdpuMoney = 4,  // numeric with two decimals
  kGdpuKm = 5,     // numeric with one decimal: odometer readings and distances
};

struct GdpuColumn {
  std::string name;
  int type = kGdpuAlphaNumeric;
  std::string description;  // written as a comment; "" = none
  std::string references;   // the referenced table of a foreign key; "" = none
};

// One table of the description.
struct GdpuTable {
  std::string name;
  std::string url;  // name + ".csv"
  std::string description;
  Date from;
  Date to;
  std::string rangeText;  // the validity range as the user reads it
  std::vector<GdpuColumn> columns;
};

struct GdpuDataSet {
  std::string version = "1.0";
  std::string supplierName;
  std::string supplierLocation;
  std::string supplierComment;
  int mediaNumber = 1;
  char decimalSymbol = ',';
  char groupingSymbol = '.';
  std::vector<GdpuTable> tables;
};

// A value as index.xml holds it: bytes that are not UTF-8 as U+FFFD, characters XML cannot hold
// as blanks, line breaks dropped, "&", '"', ">" and "<" escaped, cut to at most 250 bytes, never
// inside a character or an escape sequence.
std::string GdpduValue(std::string_view text);
// The same for the text of a comment, which besides never holds "--".
std::string GdpduCommentValue(std::string_view text);

// index.xml: one element per line, lines ended by CR LF. The data file is UTF-8 and says so.
std::string IndexXml(const GdpuDataSet& dataSet);

// The vehicle and owner as the logbook options name them.
struct GdpduVehicle {
  std::string make;
  std::string plate;
  std::string owner;
};

// The description of the trip table for the period: for the whole logbook the validity range
// runs from the first to the last date of the trips' summary.
GdpuDataSet TripDataSet(const TripExportSource& source, const CZeitraum& period,
                        const GdpduVehicle& vehicle, int dateFormat);

// The document type definition shipped with the program.
std::string GdpduDtdText();

// Writes the three files into `folder` (ending in "/" or empty) as one set: either all three
// are replaced or the folder keeps its previous files. On a failure `failedPath` and
// `errorText` say which file (or, when the set could not be put in place, which folder) and why.
bool WriteGdpduExport(const std::string& folder, const TripExportSource& source,
                      const CZeitraum& period, const GdpduVehicle& vehicle, int dateFormat,
                      std::string* failedPath, std::string* errorText);
// The same through a given file system (tests make its calls fail).
bool WriteGdpduExport(platform::RecordFileSystem& fs, const std::string& folder,
                      const TripExportSource& source, const CZeitraum& period,
                      const GdpduVehicle& vehicle, int dateFormat, std::string* failedPath,
                      std::string* errorText);

// Asks for a file name (only its folder counts), writes the export and reports the result
// (317, or 29022 with the system's error text and the path of the file that failed).
bool ExportTripsGdpdu(const TripExportSource& source, const CZeitraum& period,
                      const GdpduVehicle& vehicle, int dateFormat, SaveFileChooser& chooser,
                      const MessageContext& messages);

}  // namespace odolux

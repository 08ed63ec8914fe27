#pragma once
// The trip list without a window: which trips are rows (period and struck trips), the columns
// and their texts, formatted only for the rows that are drawn, the summary and the status line.
// Rows carry trip ids; a row number is only a position in the current order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/TripLedger.h"

namespace odolux {

class CDriverList;
class CEreignisArray;
class CGruppenCache;
class COptionTable;
class CZeitraum;
class TextSource;

enum TripListColumn {
  kColumnNumber,
  kColumnType,
  kColumnDate,
  kColumnStart,
  kColumnDestination,
  kColumnKm,
  kColumnOdometer,
  kColumnDriver,
  kColumnRouteAndPurpose,
  kColumnNote,
  kColumnEntryDate,
  kColumnCostEntries,
  kTripListColumnCount
};

struct TripListColumnInfo {
  bool rightAligned = false;
  int defaultWidth = 0;
};
const TripListColumnInfo& ColumnInfo(int column);

// The relative widths of all twelve columns from the stored "ListWidth0" list: an entry that is
// missing or not above 0 takes the column's default width.
std::array<int, kTripListColumnCount> TripListColumnWidths(const std::vector<int>& stored);

// The trip number column is shown by default for these user locales (Dutch, Frisian).
bool NumbersTripsByDefault(int lcid);

// The view settings kept as logbook options.
struct TripListSettings {
  std::array<bool, kTripListColumnCount> column{};
  bool startAndEndOdometer = false;  // option 14
  bool showStruck = true;            // option 17
  bool pieChart = true;              // option 34

  // `dutchLocale`: the numbering column is on by default.
  static TripListSettings FromOptions(const COptionTable& options, bool dutchLocale);
};

struct TripListFormats {
  char decimalSymbol = ',';
  int dateFormat = 0;
  int language = 0;
  std::string currency = "EUR";
};

class TripListModel {
 public:
  TripListModel(const TripLedger& ledger, const CDriverList& drivers,
                const CEreignisArray& receipts, const CGruppenCache& groups,
                const TextSource& texts)
      : m_ledger(ledger),
        m_drivers(drivers),
        m_receipts(receipts),
        m_groups(groups),
        m_texts(texts) {}

  void SetSettings(const TripListSettings& settings) { m_settings = settings; }
  const TripListSettings& Settings() const { return m_settings; }
  void SetFormats(const TripListFormats& formats) { m_formats = formats; }

  // Rebuilds rows, summary and the kilometre sum for the period.
  void Reload(const CZeitraum& period);
  // Summary and kilometre sum again, the rows as they are (after a trip changed in place).
  void RefreshTotals(const CZeitraum& period);
  // The receipts by odometer again, after a receipt was added or changed.
  void RefreshReceipts();

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  std::uint32_t TripIdAt(int row) const;
  // The row of a trip, -1 when it is not listed.
  int RowOfTrip(std::uint32_t id) const;
  const TripEntry& EntryAt(int row) const;

  // The visible columns in their order, and their headers.
  std::vector<int> VisibleColumns() const;
  std::string Header(int column) const;
  // The text of one cell: lines separated by "\n" with the row tags; the first visible cell of
  // a struck trip starts with "<x>".
  std::string Cell(int row, int column) const;
  // The destination symbol, none (-1) for a struck trip.
  int RowSymbol(int row) const;

  const PeriodSummary& Summary() const { return m_summary; }
  // Name, share and kilometres of business, private and home to work.
  std::array<std::array<std::string, 3>, 3> SummaryRows() const;
  // "<h1>count     km" for the rows or, with more than one selected, the selected rows.
  std::string StatusText(const std::vector<int>& selectedRows) const;

 private:
  std::string DateCell(const TripEntry& e) const;
  std::string StartCell(const TripEntry& e) const;
  std::string CostEntriesCell(const TripEntry& e) const;
  std::string Km(int tenths) const;

  const TripLedger& m_ledger;
  const CDriverList& m_drivers;
  const CEreignisArray& m_receipts;
  const CGruppenCache& m_groups;
  const TextSource& m_texts;
  TripListSettings m_settings;
  TripListFormats m_formats;
  std::vector<int> m_rows;                                // ledger positions
  std::vector<std::pair<int, int>> m_receiptsByOdometer;  // odometer, receipt position
  PeriodSummary m_summary;
  long long m_activeKm = 0;
  int m_struckRows = 0;  // listed struck trips, counted apart in the status line
};

}  // namespace odolux

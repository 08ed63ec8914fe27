/*
 * Presents the trip ledger as a list without a window. Reload picks the ledger positions that
 * become rows, then RefreshTotals and RefreshReceipts fill the cached kilometre sum, the period
 * summary and a receipt index sorted by odometer. Cell, Header, SummaryRows and StatusText format
 * text on demand from those caches, the settings and the formats. Rows hold ledger positions, so
 * after the ledger is sorted or edited, call Reload before reading rows again.
 */
#include "ledger/TripListModel.h"

#include <algorithm>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "data/CFahrt.h"
#include "data/DriverList.h"
#include "data/OptionTable.h"
#include "ledger/TripListMessages.h"

namespace odolux {

namespace {

// One entry per TripListColumn, in enum order: whether the column is right aligned, then its
// default relative width.
constexpr TripListColumnInfo kColumns[kTripListColumnCount] = {
    {true, 5},  {false, 14}, {false, 16}, {false, 25}, {false, 25}, {true, 14},
    {true, 14}, {false, 15}, {false, 30}, {false, 20}, {false, 16}, {false, 20}};

// A share in hundredths of a percent: "12,34 %".
std::string Percent(int hundredths, char decimalSymbol) {
  // Integer division splits the value: 1234 gives "12", the decimal symbol, then "34 %". %02d
  // keeps 5 as "05", and %% yields the percent sign.
  return FormatText("%d", {hundredths / 100}) + decimalSymbol +
         FormatText("%02d %%", {hundredths % 100});
}

}  // namespace

const TripListColumnInfo& ColumnInfo(int column) {
  // A column out of range is clamped to the first or last entry instead of reading past the table.
  return kColumns[std::clamp(column, 0, kTripListColumnCount - 1)];
}

std::array<int, kTripListColumnCount> TripListColumnWidths(const std::vector<int>& stored) {
  std::array<int, kTripListColumnCount> widths{};
  for (int c = 0; c < kTripListColumnCount; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // A stored list shorter than the column count, or a width of 0 or less, falls back to the
    // table. Stored {40, 0} gives 40 for the number column and 14 for the type column.
    widths[i] = i < stored.size() && stored[i] > 0 ? stored[i] : kColumns[c].defaultWidth;
  }
  return widths;
}

bool NumbersTripsByDefault(int lcid) {
  return lcid == 1043 || lcid == 1122;
}

TripListSettings TripListSettings::FromOptions(const COptionTable& o, bool dutchLocale) {
  TripListSettings s;
  // The second argument is the fallback handed to GetNumber; any non-zero number turns the column
  // on.
  auto on = [&](int key, int fallback) { return o.GetNumber(key, fallback) != 0; };
  s.column[kColumnNumber] = on(OptionKey::kShowDayNumbers, dutchLocale ? 1 : 0);
  s.column[kColumnType] = on(OptionKey::kShowTripType, 0);
  // Date, destination, kilometres and odometer have no option and are always shown.
  s.column[kColumnDate] = true;
  s.column[kColumnStart] = on(OptionKey::kShowLocation, 1);
  s.column[kColumnDestination] = true;
  s.column[kColumnKm] = true;
  s.column[kColumnOdometer] = true;
  s.column[kColumnDriver] = on(OptionKey::kShowDriver, 0);
  s.column[kColumnRouteAndPurpose] = on(OptionKey::kShowRoutePurpose, 1);
  s.column[kColumnNote] = on(OptionKey::kShowNote, 1);
  s.column[kColumnEntryDate] = on(OptionKey::kShowEntryDate, 0);
  s.column[kColumnCostEntries] = on(OptionKey::kShowReceipts, 1);
  s.startAndEndOdometer = on(OptionKey::kShowOdometer, 0);
  s.showStruck = on(OptionKey::kShowStruck, 1);
  s.pieChart = on(OptionKey::kShowPieChart, 1);
  return s;
}

void TripListModel::Reload(const CZeitraum& period) {
  // Rows are pushed in ledger order, so m_rows stays ascending; RowOfTrip's binary search relies
  // on that.
  m_rows.clear();
  const auto& entries = m_ledger.Entries();
  m_rows.reserve(entries.size());
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const TripEntry& e = entries[static_cast<std::size_t>(i)];
    // Only the start date decides membership, so a multi-day trip ending after the period is still
    // listed.
    if (!period.Contains(e.startDate)) continue;
    if (e.struck && !m_settings.showStruck) continue;
    m_rows.push_back(i);
  }
  RefreshTotals(period);
  RefreshReceipts();
}

void TripListModel::RefreshReceipts() {
  m_receiptsByOdometer.clear();
  const auto& receipts = m_receipts.Items();
  m_receiptsByOdometer.reserve(receipts.size());
  for (int i = 0; i < static_cast<int>(receipts.size()); ++i) {
    // Pairs of odometer and receipt position. Sorting orders them by odometer, then by position,
    // which the upper_bound searches in CostEntriesCell need.
    m_receiptsByOdometer.emplace_back(receipts[static_cast<std::size_t>(i)].odometer, i);
  }
  std::sort(m_receiptsByOdometer.begin(), m_receiptsByOdometer.end());
}

void TripListModel::RefreshTotals(const CZeitraum& period) {
  m_activeKm = 0;
  m_struckRows = 0;
  for (int i : m_rows) {
    // Only listed rows count, so with struck trips hidden m_struckRows stays 0 and the status line
    // shows no struck count.
    const TripEntry& e = m_ledger.At(i);
    if (e.struck) {
      ++m_struckRows;
    } else {
      m_activeKm += e.distance;
    }
  }
  // The summary covers the whole period from the ledger, whichever rows are listed.
  m_summary = m_ledger.Summarize(period);
}

const TripEntry& TripListModel::EntryAt(int row) const {
  if (row < 0 || row >= RowCount()) return m_ledger.At(-1);
  return m_ledger.At(m_rows[static_cast<std::size_t>(row)]);
}

std::uint32_t TripListModel::TripIdAt(int row) const {
  return EntryAt(row).id;
}

int TripListModel::RowOfTrip(std::uint32_t id) const {
  // Id 0 is never listed. Otherwise the trip's ledger position is looked up among the ascending
  // row positions.
  if (id == 0) return -1;
  const int at = m_ledger.IndexOfId(id);
  auto it = std::lower_bound(m_rows.begin(), m_rows.end(), at);
  if (it == m_rows.end() || *it != at) return -1;
  return static_cast<int>(it - m_rows.begin());
}

std::vector<int> TripListModel::VisibleColumns() const {
  std::vector<int> out;
  for (int c = 0; c < kTripListColumnCount; ++c) {
    if (m_settings.column[static_cast<std::size_t>(c)]) out.push_back(c);
  }
  return out;
}

std::string TripListModel::Header(int column) const {
  // When start and end odometers are shown, the odometer header takes its own text. Every other
  // header is read at the column's offset from the first column text.
  if (column == kColumnOdometer && m_settings.startAndEndOdometer) {
    return m_texts.Text(msg::kTextOdometers);
  }
  return m_texts.Text(msg::kTextFirstTripColumn + column);
}

std::string TripListModel::Km(int tenths) const {
  return OdometerText(tenths, m_formats.decimalSymbol, m_texts);
}

std::string TripListModel::DateCell(const TripEntry& e) const {
  const std::string start = FormatDate(e.startDate, m_formats.dateFormat);
  const bool oneDay = e.endDate.IsEmpty() || e.endDate == e.startDate;
  const bool dep = !e.startTime.IsEmpty(), arr = !e.endTime.IsEmpty();
  if (oneDay) {
    // A one-day trip puts the date on the first line and the times on the second. Both times form
    // a range with the unit after the end time; otherwise the departure time stands alone.
    if (dep && arr) {
      return FormatText("%s\n%s - %s", {start, FormatTime(e.startTime, m_formats.language),
                                        FormatTimeWithUnit(e.endTime, m_texts)});
    }
    if (dep) return FormatText("%s\n%s", {start, FormatTimeWithUnit(e.startTime, m_texts)});
    return start;
  }
  // A multi-day trip puts the start date, with its time when known, on the first line and the end
  // date on the next.
  std::string text = start;
  if (dep) text += " " + FormatTimeWithUnit(e.startTime, m_texts);
  const std::string end = FormatDate(e.endDate, m_formats.dateFormat);
  if (arr) {
    text += "\n" + end + " " + FormatTimeWithUnit(e.endTime, m_texts);
  } else if (!dep) {
    text += "\n" + end;
  }
  return text;
}

std::string TripListModel::StartCell(const TripEntry& e) const {
  // The start is red when it is not where the last earlier active trip with a destination
  // ended: a private trip without details says nothing about where the car stood, as in the
  // check of the trip entry. Listed rows are a run of the ledger, so the ledger is searched.
  bool gap = false;
  for (int i = m_ledger.IndexOfId(e.id) - 1; i >= 0; --i) {
    const TripEntry& p = m_ledger.At(i);
    // Trips that are not active, and trips without a destination, are skipped; the nearest
    // remaining one decides. With none left, the start is never red.
    if (!p.IsActive() || p.destination.IsEmpty()) continue;
    gap = !e.start.SameAs(p.destination);
    break;
  }
  return FormatText(gap ? "<b><red>%s\n<red>%s" : "<b>%s\n%s",
                    {LiteralMarkup(e.start.city), LiteralMarkup(e.start.street)});
}

std::string TripListModel::CostEntriesCell(const TripEntry& e) const {
  if (e.struck) return {};
  // upper_bound with INT32_MAX as the second element finds the first receipt whose odometer is
  // above the reading, so first..last spans (startOdometer, EndOdometer]. For a trip from 1000 to
  // 1250, receipts at 1000, 1100 and 1250 give 1100 and 1250.
  auto first = std::upper_bound(m_receiptsByOdometer.begin(), m_receiptsByOdometer.end(),
                                std::make_pair(e.startOdometer, INT32_MAX));
  auto last = std::upper_bound(m_receiptsByOdometer.begin(), m_receiptsByOdometer.end(),
                               std::make_pair(e.EndOdometer(), INT32_MAX));
  const auto count = last - first;
  if (count <= 0) return {};
  // Several receipts show only their count, in orange; a single receipt shows its group name and
  // gross amount.
  if (count > 1) {
    return FormatText("<orange>%s",
                      {FormatText(m_texts.Text(msg::kTextCostEntries), {static_cast<int>(count)})});
  }
  const auto& items = m_receipts.Items();
  // A receipt position that no longer fits the receipt list gives an empty cell; RefreshReceipts
  // rebuilds the index after receipts change.
  if (first->second < 0 || first->second >= static_cast<int>(items.size())) return {};
  const CEreignisItem& r = items[static_cast<std::size_t>(first->second)];
  return LiteralMarkup(m_groups.Get(r.groupId).name) + " " +
         AmountText(r.amountGross, m_formats.decimalSymbol, m_formats.currency);
}

std::string TripListModel::Cell(int row, int column) const {
  const TripEntry& e = EntryAt(row);
  // An entry with id 0 gives no text in any column.
  if (e.id == 0) return {};
  std::string text;
  switch (column) {
    case kColumnNumber:
      text = FormatText("%d", {e.dayNumber});
      break;
    case kColumnType:
      text = m_texts.Text(msg::kTextFirstTypeName + e.ClampedType());
      break;
    case kColumnDate:
      text = DateCell(e);
      break;
    case kColumnStart:
      text = StartCell(e);
      break;
    case kColumnDestination:
      text = FormatText("<b>%s\n%s",
                        {LiteralMarkup(e.destination.city), LiteralMarkup(e.destination.street)});
      break;
    case kColumnKm:
      text = FormatText("(%s)  %s", {CFahrt::TypeLetter(e.type), Km(e.distance)});
      break;
    case kColumnOdometer:
      // With start and end odometers on, the cell has two lines, start above end; otherwise it
      // shows the end reading only.
      text = m_settings.startAndEndOdometer
                 ? FormatText("%s\n%s", {Km(e.startOdometer), Km(e.EndOdometer())})
                 : Km(e.EndOdometer());
      break;
    case kColumnDriver:
      text = LiteralMarkup(m_drivers.NameOfId(static_cast<std::uint32_t>(e.driverId)));
      break;
    case kColumnRouteAndPurpose:
      text = e.route.empty() ? LiteralMarkup(e.purpose)
                             : LiteralMarkup(e.route) + "\n" + LiteralMarkup(e.purpose);
      break;
    case kColumnNote:
      text = LiteralMarkup(e.note);
      break;
    case kColumnEntryDate:
      text = FormatDate(e.entryDate, m_formats.dateFormat);
      break;
    case kColumnCostEntries:
      text = CostEntriesCell(e);
      break;
    default:
      return {};
  }
  // The strike tag goes on whichever column is first visible, so each struck row carries it once,
  // whatever columns are hidden.
  if (e.struck) {
    const std::vector<int> visible = VisibleColumns();
    if (!visible.empty() && visible.front() == column) text = "<x>" + text;
  }
  return text;
}

int TripListModel::RowSymbol(int row) const {
  const TripEntry& e = EntryAt(row);
  return e.struck ? -1 : e.destinationSymbol;
}

std::array<std::array<std::string, 3>, 3> TripListModel::SummaryRows() const {
  const int shares[3] = {m_summary.businessShare, m_summary.privateShare,
                         m_summary.homeToWorkShare};
  std::array<std::array<std::string, 3>, 3> rows;
  for (int t = 0; t < 3; ++t) {
    rows[static_cast<std::size_t>(t)] = {
        m_texts.Text(msg::kTextFirstTypeName + t),
        Percent(m_summary.totalKm > 0 ? shares[t] : 0, m_formats.decimalSymbol),
        Km(m_summary.kmByType[t])};
  }
  return rows;
}

std::string TripListModel::StatusText(const std::vector<int>& selectedRows) const {
  std::string count;
  long long km = m_activeKm;
  // With two or more rows selected, the count and the sum cover the selection. A single selected
  // row still shows the totals of all listed rows.
  if (selectedRows.size() > 1) {
    count =
        FormatText(m_texts.Text(msg::kTextTripsSelected), {static_cast<int>(selectedRows.size())});
    km = 0;
    for (int row : selectedRows) {
      const TripEntry& e = EntryAt(row);
      // Struck rows raise the selected count but add no kilometres.
      if (!e.struck) km += e.distance;
    }
  } else {
    // Struck trips are counted apart: "10 Fahrten, 3 gestrichen", as the tool counts them.
    const int active = RowCount() - m_struckRows;
    count = active == 1 ? m_texts.Text(msg::kTextOneTrip)
                        : FormatText(m_texts.Text(msg::kTextTrips), {active});
    if (m_struckRows > 0) count += FormatText(m_texts.Text(msg::kTextStruckCount), {m_struckRows});
  }
  // km is in tenths of a kilometre, the unit OdometerText gets from the other cells too.
  return FormatText("<h1>%s     %s", {count, OdometerText(km, m_formats.decimalSymbol, m_texts)});
}

}  // namespace odolux

/*
 * Builds the rows of the cost and fuel lists from the receipt list and turns them into drawn
 * cells, exported text and sum lines. Reload must run before any row is read: it keeps the
 * receipts of the wanted group that occur in the period. For each one it stores the occurrence
 * count, the first date, and the gross, net and VAT of all occurrences together. Shown columns map
 * to logical columns through a table per view, so headers, cells and sums all switch on the same
 * logical numbers. CellParts yields two lines and a red flag; Cell adds markup to them and
 * PlainCell joins them for the export.
 */
#include "costs/ReceiptListModel.h"

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/StringIds.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "costs/EvaluationSource.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "costs/Repetition.h"

namespace odolux {
namespace {

// Logical columns, numbered as in the cost view; kQuantity appears only in the fuel view, which
// has no kGroup column.
enum Logical { kDate, kGroup, kPlace, kNote, kNet, kVat, kGross, kNumber, kQuantity };

// Shown column to logical column for each view. The fuel view drops the group and puts the
// quantity before the receipt number, so shown column 6 is kQuantity there but kGross in the cost
// view.
constexpr int kFuelColumns[8] = {kDate, kPlace, kNote, kNet, kVat, kGross, kQuantity, kNumber};
constexpr int kCostColumns[8] = {kDate, kGroup, kPlace, kNote, kNet, kVat, kGross, kNumber};
// Default width shares, indexed by shown column in the same order as the two tables above.
constexpr int kFuelShares[8] = {14, 20, 20, 12, 10, 12, 8, 8};
constexpr int kCostShares[8] = {14, 15, 20, 20, 12, 10, 12, 8};

// The exported text of a cell: its lines as typed, without tags.
std::string JoinPlain(const std::string& first, const std::string& second) {
  // An empty second line adds no trailing line break.
  return second.empty() ? first : first + "\n" + second;
}

}  // namespace

// Only references to the receipts and the group cache are kept, so both must outlive the model;
// the format is moved in.
ReceiptListModel::ReceiptListModel(const CEreignisArray& receipts, const CGruppenCache& groups,
                                   ReceiptListFormat format)
    : m_receipts(receipts), m_groups(groups), m_format(std::move(format)) {}

// In the fuel view m_filterGroup is forced to 0, so Title and FilterLinkText report no cost
// filter, and fuelGroup picks the rows instead. A wanted group of 0 keeps receipts of every group.
void ReceiptListModel::Reload(ReceiptView view, const CZeitraum& period, std::uint32_t filterGroup,
                              std::uint32_t fuelGroup) {
  m_view = view;
  m_filterGroup = view == ReceiptView::kFuel ? 0 : filterGroup;
  const std::uint32_t wanted = view == ReceiptView::kFuel ? fuelGroup : filterGroup;
  m_rows.clear();
  // Without a fuel group the fuel list stays empty instead of falling back to every receipt.
  if (view == ReceiptView::kFuel && fuelGroup == 0) return;
  const std::vector<CEreignisItem>& items = m_receipts.Items();
  // Reserves for the case where every receipt occurs in the period.
  m_rows.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CEreignisItem& item = items[i];
    if (wanted != 0 && static_cast<std::uint32_t>(item.groupId) != wanted) continue;
    // Receipts without an occurrence in the period get no row. row.item is an index into
    // m_receipts.Items(), so any change to that list needs a new Reload before cells are read.
    const PeriodOccurrences occ = OccurrencesInPeriod(item, period);
    if (occ.count < 1) continue;
    ReceiptRow row;
    row.id = item.id;
    row.item = i;
    row.count = occ.count;
    row.first = occ.first;
    // Net and VAT are taken from the product, not summed per occurrence.
    row.gross = static_cast<std::int64_t>(occ.count) * item.amountGross;
    row.net = NetFromGross(row.gross, item.vatRate);
    // VAT is the remainder, so net + vat equals gross exactly. Example: a receipt of 1000
    // occurring 3 times gives gross 3000, and net is derived once from 3000 rather than rounded
    // three times.
    row.vat = row.gross - row.net;
    m_rows.push_back(row);
  }
}

// Linear search by receipt id. Id 0 never matches, and -1 means the receipt has no row in the
// current view and period.
int ReceiptListModel::RowOfReceipt(std::uint32_t id) const {
  if (id == 0) return -1;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Out-of-range columns give -1, which falls to the default case of the switches below, so those
// cells and sums stay empty.
int ReceiptListModel::Logical(int column) const {
  if (column < 0 || column >= 8) return -1;
  return m_view == ReceiptView::kFuel ? kFuelColumns[column] : kCostColumns[column];
}

// Headers are consecutive string ids counted from a first id for each view. Only the fuel quantity
// column is taken from the unit texts, so it follows the electric setting.
std::string ReceiptListModel::Header(int column) const {
  if (column < 0 || column >= 8) return {};
  if (m_view == ReceiptView::kFuel && Logical(column) == kQuantity) {
    return m_format.electric ? m_format.texts.Text(msg::kTextKilowattHours)
                             : m_format.texts.Text(msg::kTextLitres);
  }
  const int first =
      m_view == ReceiptView::kFuel ? msg::kTextFirstFuelColumn : msg::kTextFirstCostColumn;
  return m_format.texts.Text(first + column);
}

// Out-of-range columns get a share of 0.
int ReceiptListModel::DefaultShare(int column) const {
  if (column < 0 || column >= 8) return 0;
  return m_view == ReceiptView::kFuel ? kFuelShares[column] : kCostShares[column];
}

// The net column and every column after it are right-aligned. That is shown column 3 onward in the
// fuel view and 4 onward in the cost view, up to column 7.
bool ReceiptListModel::RightAligned(int column) const {
  return column >= (m_view == ReceiptView::kFuel ? 3 : 4) && column < 8;
}

// row must lie in 0..RowCount()-1, because Row indexes m_rows without a check.
ReceiptListModel::Parts ReceiptListModel::CellParts(int row, int column) const {
  const ReceiptRow& r = Row(row);
  const CEreignisItem& item = m_receipts.Items()[r.item];
  const char dec = m_format.decimal;
  Parts p;
  switch (Logical(column)) {
    case kDate:
      p.first = FormatDate(r.first, m_format.dateFormat);
      // A receipt with reading 0 gets no odometer line under its date.
      if (item.odometer != 0) p.second = OdometerText(item.odometer, dec, m_format.texts);
      break;
    case kGroup: {
      p.first = m_groups.Get(static_cast<std::uint32_t>(item.groupId)).name;
      // Only repeating receipts show a count. Example: a monthly receipt with 12 occurrences that
      // falls 3 times in the period shows "3x" under the group name.
      if (item.repeatMonths > 0 && item.occurrences > 1) p.second = std::to_string(r.count) + "x";
      break;
    }
    case kPlace:
      p.first = item.place;
      p.second = item.street;
      break;
    case kNote:
      p.first = item.note;
      break;
    case kNet:
      p.first = AmountText(r.net, dec);
      p.red = r.net < 0;
      break;
    case kVat:
      // A VAT of 0 leaves the cell blank, while net and gross show their amount even when it is 0.
      if (r.vat != 0) p.first = AmountText(r.vat, dec);
      p.red = r.vat < 0;
      break;
    case kGross:
      p.first = AmountText(r.gross, dec);
      p.red = r.gross < 0;
      break;
    case kQuantity: {
      const FuelUnits units =
          FuelUnitsOf(EvaluationFormat{m_format.texts, m_format.currency, dec, m_format.electric});
      p.first = QuantityText(item.quantity, dec, units.shortUnit);
      if (item.quantity > 0) {
        // The price of one unit, as the consumption report computes it.
        const std::int64_t cost = OccurrenceAmount(item, m_format.net);
        const std::string unit =
            m_format.currency + "/" + (units.shortUnit.empty() ? units.longUnit : units.shortUnit);
        // item.quantity is in hundredths of a unit, so cost * 100 / quantity is the price of one
        // whole unit. Example: cost 7000 for 5000 hundredths (50 units) gives 140, and integer
        // division drops any rest. The quantity > 0 guard keeps this from dividing by zero.
        p.second = AmountText(cost * 100 / item.quantity, dec, unit);
      }
      break;
    }
    case kNumber:
      p.first = item.receiptNumber;
      break;
    default:
      break;
  }
  return p;
}

std::string ReceiptListModel::Cell(int row, int column) const {
  // User-entered texts (group, place, note, number) pass through LiteralCell so they show as typed
  // and are not read as markup. Computed dates and amounts stay as they are. Of the grey second
  // lines only the street is user text, so only it is quoted.
  const int logical = Logical(column);
  const Parts p = CellParts(row, column);
  const bool userText =
      logical == kGroup || logical == kPlace || logical == kNote || logical == kNumber;
  std::string first = userText ? LiteralCell(p.first) : p.first;
  if (p.red) first = "<red>" + first;
  if (p.second.empty()) return first;
  return first + "\n<gray>" + (logical == kPlace ? LiteralCell(p.second) : p.second);
}

// The same two lines with no tags and no quoting, for the text export.
std::string ReceiptListModel::PlainCell(int row, int column) const {
  Parts p = CellParts(row, column);
  return JoinPlain(p.first, p.second);
}

// The symbol is looked up through the receipt's group id; row must be a valid row index.
int ReceiptListModel::RowSymbol(int row) const {
  const CEreignisItem& item = m_receipts.Items()[Row(row).item];
  return m_groups.Get(static_cast<std::uint32_t>(item.groupId)).symbol;
}

// A single selected row counts as no selection, so the sum line then covers all rows. Out-of-range
// indices are skipped, and an index listed twice is added twice.
ReceiptSums ReceiptListModel::Sums(const std::vector<int>& selectedRows) const {
  ReceiptSums sums;
  sums.selection = selectedRows.size() > 1;
  auto add = [&](int r) {
    if (r < 0 || r >= RowCount()) return;
    const ReceiptRow& row = Row(r);
    sums.net += row.net;
    sums.vat += row.vat;
    sums.gross += row.gross;
    // The quantity is that of one receipt, however often it occurs.
    sums.quantity += m_receipts.Items()[row.item].quantity;
    ++sums.rows;
  };
  if (sums.selection) {
    for (int r : selectedRows) add(r);
  } else {
    for (int r = 0; r < RowCount(); ++r) add(r);
  }
  return sums;
}

// Returns eight bold cells aligned with the shown columns: the label in column 0, the marked-row
// count when a selection is summed, and the sums under their logical columns. Columns with nothing
// to sum stay empty.
std::vector<std::string> ReceiptListModel::SumCells(const std::vector<int>& selectedRows) const {
  const ReceiptSums sums = Sums(selectedRows);
  const TextSource& t = m_format.texts;
  std::vector<std::string> cells(8);
  cells[0] = "<b>" + t.Text(sums.selection ? msg::kTextSelection : msg::kTextSum) + ":";
  if (sums.selection) {
    // Shown column 1 in the fuel view and column 2 in the cost view are both the place column.
    const int markedColumn = m_view == ReceiptView::kFuel ? 1 : 2;
    cells[static_cast<std::size_t>(markedColumn)] =
        "<b>" + FormatText(t.Text(msg::kTextRowsMarked), {sums.rows});
  }
  for (int c = 0; c < 8; ++c) {
    const auto at = static_cast<std::size_t>(c);
    switch (Logical(c)) {
      case kNet:
        cells[at] = "<b>" + SignedAmount(sums.net, m_format.decimal);
        break;
      case kVat:
        cells[at] = "<b>" + SignedAmount(sums.vat, m_format.decimal);
        break;
      case kGross:
        cells[at] = "<b>" + SignedAmount(sums.gross, m_format.decimal);
        break;
      case kQuantity: {
        // A kWh total uses the kWh text, while a litres total uses a total-specific text rather
        // than the header's litres text.
        const int unit = m_format.electric ? msg::kTextKilowattHours : msg::kTextLitresTotal;
        // The litres keep their hundredths: 48,50 L + 9,20 L are 57,70 L, not "57 L".
        cells[at] = "<b>" + QuantityText(sums.quantity, m_format.decimal, t.Text(unit));
        break;
      }
      default:
        break;
    }
  }
  return cells;
}

// The fuel view keeps its fixed title whatever group it lists. The cost view names its filter
// group, or all costs when unfiltered.
std::string ReceiptListModel::Title() const {
  const TextSource& t = m_format.texts;
  if (m_view == ReceiptView::kFuel) return t.Text(msg::kTextFuelReceipts);
  if (m_filterGroup == 0) return t.Text(msg::kTextAllCosts);
  return m_groups.Get(m_filterGroup).name;
}

// The title is quoted because it can be a user-entered group name; the period text is placed
// unquoted inside the link.
std::string ReceiptListModel::HeadingText(const CZeitraum& period) const {
  return FormatText("<h1>%s  <link>%s</link>",
                    {LiteralCell(Title()), period.Text(m_format.texts, m_format.dateFormat)});
}

// An empty group name is replaced by the unknown-group text with the group's id, instead of
// leaving the link empty.
std::string ReceiptListModel::FilterLinkText() const {
  const TextSource& t = m_format.texts;
  std::string name;
  if (m_filterGroup == 0) {
    name = t.Text(msg::kTextAllGroups);
  } else {
    name = LiteralCell(m_groups.Get(m_filterGroup).name);
    if (name.empty()) {
      name =
          FormatText(t.Text(msg::kTextUnknownGroup), {static_cast<unsigned long>(m_filterGroup)});
    }
  }
  return "<h1><link>" + name + "</link>";
}

std::string ReceiptListModel::FooterText() const {
  return FormatText(m_format.texts.Text(msg::kTextAllAmountsIn), {m_format.currency});
}

// Uses the list's headers and the plain cells of every row and shown column, in row order.
ListTextContent ReceiptListModel::ExportContent() const {
  ListTextContent content;
  for (int c = 0; c < ColumnCount(); ++c) content.headers.push_back(Header(c));
  content.rows.reserve(m_rows.size());
  for (int r = 0; r < RowCount(); ++r) {
    std::vector<std::string> cells;
    cells.reserve(8);
    for (int c = 0; c < ColumnCount(); ++c) cells.push_back(PlainCell(r, c));
    content.rows.push_back(std::move(cells));
  }
  return content;
}

}  // namespace odolux

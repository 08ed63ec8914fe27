#pragma once
// The rows of the fuel and cost lists: the receipts with an occurrence in the period, each
// counted as often as it occurs there, the cells as the list draws them (markup) or exports
// them (plain text), and the sums of all or of the selected rows.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "toolkit/ListTextExport.h"

namespace odolux {

class CEreignisArray;
class CGruppenCache;
class CZeitraum;
class TextSource;
struct CEreignisItem;

enum class ReceiptView { kCosts, kFuel };

struct ReceiptListFormat {
  const TextSource& texts;
  std::string currency = "EUR";
  char decimal = ',';
  bool electric = false;  // quantities are kWh
  int dateFormat = 0;
  bool net = false;  // the price per unit is computed from net amounts (logbook option 19)
};

struct ReceiptRow {
  std::uint32_t id = 0;
  std::size_t item = 0;                      // position in the receipt list
  int count = 1;                             // occurrences in the period
  Date first;                                // the first occurrence in the period
  std::int64_t gross = 0, net = 0, vat = 0;  // of count × the receipt's amount
};

// What the sum line of the list shows.
struct ReceiptSums {
  std::int64_t net = 0, vat = 0, gross = 0;
  std::int64_t quantity = 0;  // fuel view: hundredths
  int rows = 0;               // rows summed
  bool selection = false;     // summed over the selected rows
};

class ReceiptListModel {
 public:
  ReceiptListModel(const CEreignisArray& receipts, const CGruppenCache& groups,
                   ReceiptListFormat format);

  // The rows of `view` for the period; the cost view shows the receipts of `filterGroup`
  // (0: of all groups), the fuel view those of `fuelGroup`.
  void Reload(ReceiptView view, const CZeitraum& period, std::uint32_t filterGroup,
              std::uint32_t fuelGroup);

  ReceiptView View() const { return m_view; }
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  const ReceiptRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
  int RowOfReceipt(std::uint32_t id) const;

  int ColumnCount() const { return 8; }
  std::string Header(int column) const;
  // Default widths as shares of the list's width.
  int DefaultShare(int column) const;
  bool RightAligned(int column) const;

  // The cell as the list draws it: markup, user text shown literally.
  std::string Cell(int row, int column) const;
  // The cell as it is exported: the same text without tags.
  std::string PlainCell(int row, int column) const;
  // The symbol of the receipt's group (-1 for none).
  int RowSymbol(int row) const;

  // Sums over the selected rows when more than one is selected, else over all rows.
  ReceiptSums Sums(const std::vector<int>& selectedRows) const;
  std::vector<std::string> SumCells(const std::vector<int>& selectedRows) const;

  // "<h1>%s  <link>%s</link>": the view's title and the period.
  std::string HeadingText(const CZeitraum& period) const;
  // The view title: "Tankbelege", or the filter group's name, or "Alle Kosten".
  std::string Title() const;
  // The group filter link of the cost view.
  std::string FilterLinkText() const;
  // "Alle Angaben in EUR".
  std::string FooterText() const;

  // The headers and the rows in display order, for the text export.
  ListTextContent ExportContent() const;

 private:
  struct Parts {
    std::string first, second;  // second line ("" = none), drawn grey
    bool red = false;
  };
  Parts CellParts(int row, int column) const;
  // The logical column (cost view numbering: 0 date, 1 group, 2 place, 3 note, 4 net, 5 VAT,
  // 6 gross, 7 number; fuel view: 8 quantity instead of the group) of a shown column.
  int Logical(int column) const;

  const CEreignisArray& m_receipts;
  const CGruppenCache& m_groups;
  ReceiptListFormat m_format;
  ReceiptView m_view = ReceiptView::kCosts;
  std::uint32_t m_filterGroup = 0;
  std::vector<ReceiptRow> m_rows;
};

}  // namespace odolux

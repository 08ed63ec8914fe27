/*
 * Lays out the printed logbook. ReportBuilder::Prepare works out the content rectangle, the unit
 * width, the columns, the receipt index and the map of corrected trips. Build picks the trips of
 * the period and measures each row, then runs Pages twice: first to count the pages, then to draw
 * them with "page of total". Each page gets a heading block, the summary (first page only), the
 * column headers, the footer and the rows, with alternating bands; a row taller than a page is cut
 * between its lines. LayOutLogbookReport builds a portrait and a landscape document from the same
 * source.
 */
#include "output/LogbookReport.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "app/ApplicationContext.h"
#include "app/version.h"
#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/StringIds.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "data/CFahrt.h"
#include "data/DriverList.h"
#include "data/OptionTable.h"
#include "ledger/TripLedger.h"
#include "ledger/TripListModel.h"
#include "output/LogbookReportMessages.h"
#include "output/PrintDocument.h"

namespace odolux {

namespace {

using toolkit::DT_BOTTOM;
using toolkit::DT_NOPREFIX;
using toolkit::DT_RIGHT;
using toolkit::DT_SINGLELINE;
using toolkit::DT_VCENTER;
using toolkit::Point;
using toolkit::Rect;

constexpr Colorref kTextColor = 0x141414;
constexpr Colorref kStruckTextColor = 0x505050;
constexpr Colorref kStrikeColor = 0x282828;
// The fill of every second row of the trip listing.
constexpr Colorref kBandColor = 0xFFF4EA;

// The drawn columns. Trip numbers, entry dates and receipts are not columns of their own; they
// appear inside the date and purpose cells.
enum ColumnKind { kDate, kStart, kDestination, kDistance, kOdometer, kDriver, kRoute, kPurpose };

// `width` is in document units, including an inset of m_u on each side; `right` right-aligns the
// column's text.
struct Column {
  ColumnKind kind;
  int width = 0;
  bool right = false;
};

// One line of a cell; bold lines are drawn bold where they fit. The lines of one wrapped
// paragraph share a run number (above 0) and are drawn at one size and weight, so that a
// wrapped purpose does not change its font from one line to the next.
struct CellLine {
  std::string text;
  bool bold = false;
  // 0 means the line is sized on its own; lines sharing a number above 0 are sized together by
  // DrawCell.
  int run = 0;
  bool annotation = false;  // a note about the struck trip: grey, but not struck through
};
using Cell = std::vector<CellLine>;

// Such trips get a shorter distance cell and a row minimum of two lines.
bool IsPrivateWithoutPlaces(const TripEntry& e) {
  return e.type == CFahrt::kPrivate && e.start.street.empty() && e.start.city.empty() &&
         e.destination.city.empty() && e.destination.street.empty();
}

// Keeps references to the document, source and period, so it must not outlive them; Build is meant
// to be called once.
class ReportBuilder {
 public:
  ReportBuilder(CPrintDocument& doc, const LogbookReportSource& src, const CZeitraum& period,
                bool landscape)
      : m_doc(doc), m_src(src), m_texts(src.texts), m_period(period), m_landscape(landscape) {}

  void Build(const std::vector<int>& visibleColumns, const std::array<int, 4>& margins);

 private:
  std::string Text(int id) const { return m_texts.Text(id); }
  // `tenths` are tenths of a kilometre, written with the source's decimal separator.
  std::string Km(int tenths) const { return OdometerText(tenths, m_src.decimalSeparator, m_texts); }
  std::string DateText(const Date& d) const { return FormatDate(d, m_src.dateFormat); }

  void Prepare(const std::vector<int>& visibleColumns, const std::array<int, 4>& margins);
  void AddColumn(ColumnKind kind, int characters, bool right) {
    // For example, with m_u = 20, a date column of 11 characters is (11 + 2) * 20 = 260 wide. The
    // purpose column is added with 0 and later gets the remaining width.
    m_columns.push_back({kind, (characters + 2) * m_u, right});
  }

  Cell DateCell(const TripEntry& e) const;
  Cell PlaceCell(const Place& place, int odometer) const;
  Cell DistanceCell(const TripEntry& e) const;
  Cell WrappedCell(const std::string& text, int width, bool bold = false, int run = 1) const;
  Cell PurposeCell(const TripEntry& e, int width) const;
  Cell CellOf(const Column& column, const TripEntry& e) const;
  int RowHeight(const TripEntry& e) const;

  // Runs the page layout; draws only when asked, and returns the number of pages.
  int Pages(const std::vector<int>& rows, const std::vector<int>& heights, bool draw, int total);
  // Draws the lines [from, to) of a row's cells: a row taller than a page goes on over the
  // following pages.
  void DrawRow(const TripEntry& e, int y, int height, bool first, bool banded, int from, int to);
  void DrawCell(const Cell& lines, const Rect& rect, bool right, bool struck, int startSize,
                std::size_t from = 0, std::size_t to = SIZE_MAX);
  // A full-width rule in the chosen rule colour; the document keeps this line colour and width
  // afterwards.
  void Rule(int y, int width) {
    m_doc.lineColor = m_ruleColor;
    m_doc.lineWidth = width;
    m_doc.AddLine(Point{m_content.left, y}, Point{m_content.right, y});
  }
  void HeadingBlock(int page, int total);
  void SummaryBlock(int top);
  void ColumnHeader(int top);
  void Footer();

  CPrintDocument& m_doc;
  const LogbookReportSource& m_src;
  const TextSource& m_texts;
  const CZeitraum& m_period;
  const bool m_landscape;

  Rect m_content;
  // The width of a bold "0" at 8 points, raised to 10 if it measures 9 or less; it serves as the
  // cell inset and as the unit of the column widths.
  int m_u = 10;
  // The line pitch of the table cells (9-point height); m_h is the 11-point height used by the
  // heading, summary and column header blocks.
  int m_h9 = 0;
  int m_h = 0;
  Colorref m_ruleColor = 0;
  bool m_compact = false;
  bool m_timesShown = false;
  bool m_numbersShown = false;
  bool m_entryDateShown = false;
  bool m_receiptsShown = false;
  std::vector<Column> m_columns;
  int m_purposeWidth = 10;
  PeriodSummary m_summary;
  std::string m_kmUnit;
  // Indexed by TripEntry::ClampedType(), read from three consecutive text ids.
  std::string m_typeNames[3];
  std::string m_numberText;
  // Receipt odometers in order, with their positions in the receipt list.
  std::vector<std::pair<int, int>> m_receiptsByOdometer;
  // The struck trip that each corrected copy replaces, by the copy's id.
  std::unordered_map<std::uint32_t, std::uint32_t> m_correctedTrip;

  // The lines that say when a struck trip was struck and which copy corrects it, or which
  // struck trip a copy corrects; empty for other trips.
  std::vector<std::string> StrikeLines(const TripEntry& e) const;
  // Empty when the trip is no longer in the ledger, so callers can leave the line out.
  std::string NumberAndDate(std::uint32_t id, int textId) const;
};

void ReportBuilder::Prepare(const std::vector<int>& visibleColumns,
                            const std::array<int, 4>& margins) {
  // Only landscape replaces the page rectangle; portrait keeps whatever the document already has.
  if (m_landscape) m_doc.pageRect = kLandscapePage;
  const Rect page = m_doc.pageRect;
  // Margins are not checked, but even absurd ones must not overflow.
  auto offset = [](int mm) {
    return static_cast<int>(std::clamp(mm * 10LL, -1000000000LL, 1000000000LL));
  };
  m_content = {page.left + offset(margins[0]), page.top + offset(margins[1]),
               page.right - offset(margins[2]), page.bottom - offset(margins[3])};
  m_doc.builtByLayout = true;
  m_doc.textColor = kTextColor;
  m_kmUnit = Text(msg::kTextKm);
  for (int t = 0; t < 3; ++t) m_typeNames[t] = Text(msg::kTextReportFirstTypeName + t);
  m_numberText = Text(msg::kTextReportNumber);

  // m_u must be known before AddColumn, which multiplies by it.
  m_u = m_doc.MeasureText(m_doc.fontFace, 8, true, "0").width;
  if (m_u <= 9) m_u = 10;
  m_h9 = m_doc.AverageCharWidth(9).height;
  m_h = m_doc.AverageCharWidth(11).height;
  m_compact = m_src.options.GetNumber(OptionKey::kCompactPrint, 0) != 0;
  // The rule colour is picked from the option's index, with 3 as the default.
  m_ruleColor = RuleColorOfIndex(m_src.options.GetNumber(OptionKey::kPrintLineColour, 3));

  m_summary = m_src.ledger.Summarize(m_period);
  // Times count if any trip in the whole ledger has one, not only the trips of the period, so the
  // date column's width does not depend on the period.
  m_timesShown = std::any_of(
      m_src.ledger.Entries().begin(), m_src.ledger.Entries().end(),
      [](const TripEntry& e) { return !e.startTime.IsEmpty() || !e.endTime.IsEmpty(); });

  // Receipts are listed only in the free mode (mode 0), even when their column is selected.
  const bool freeMode = m_src.options.GetNumber(OptionKey::kMode, 0) == 0;
  m_columns.clear();
  // The order of `visibleColumns` decides the column order. Number, entry date and receipt choices
  // only set flags, and the km choice adds an odometer column as well in landscape or compact
  // prints.
  for (int column : visibleColumns) {
    switch (column) {
      case kColumnNumber:
        m_numbersShown = true;
        break;
      case kColumnDate:
        AddColumn(kDate, m_timesShown ? 18 : 11, false);
        break;
      case kColumnStart:
        AddColumn(kStart, m_landscape ? 22 : 18, false);
        break;
      case kColumnDestination:
        AddColumn(kDestination, m_landscape ? 22 : 18, false);
        break;
      case kColumnKm:
        AddColumn(kDistance, 14, true);
        if (m_landscape || m_compact) AddColumn(kOdometer, 15, true);
        break;
      case kColumnDriver:
        AddColumn(kDriver, 14, false);
        break;
      case kColumnEntryDate:
        m_entryDateShown = true;
        break;
      case kColumnCostEntries:
        m_receiptsShown = freeMode;
        break;
      default:
        break;
    }
  }
  // Landscape always gets a route column; the purpose is always the last column.
  if (m_landscape) AddColumn(kRoute, 28, false);
  AddColumn(kPurpose, 0, false);
  int sum = 0;
  for (const Column& c : m_columns) sum += c.width;
  // Purpose takes what is left, at least 10: content 2700 and other columns 2000 leave 700. If the
  // other columns already fill the width, it stays at 10.
  m_purposeWidth = std::max(10, m_content.Width() - sum);
  m_columns.back().width = m_purposeWidth;

  // Only notes naming a correction enter the map, keyed by the copy's id, so StrikeLines can tell
  // a copy which trip it replaces.
  for (const auto& [struckId, note] : m_src.strikeNotes) {
    if (note.correctionId != 0) m_correctedTrip[note.correctionId] = struckId;
  }
  if (m_receiptsShown) {
    const auto& receipts = m_src.receipts.Items();
    m_receiptsByOdometer.reserve(receipts.size());
    for (int i = 0; i < static_cast<int>(receipts.size()); ++i) {
      m_receiptsByOdometer.emplace_back(receipts[static_cast<std::size_t>(i)].odometer, i);
    }
    // The stable sort keeps receipts with equal odometers in list order; the kept positions let
    // PurposeCell restore the list order later.
    std::stable_sort(m_receiptsByOdometer.begin(), m_receiptsByOdometer.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
}

// The start date and time come first. A second line is added when there is an end date or end
// time; a missing end date repeats the start date.
Cell ReportBuilder::DateCell(const TripEntry& e) const {
  auto withTime = [&](const Date& d, const Time& t) {
    std::string s = DateText(d);
    if (!t.IsEmpty()) s += "  " + FormatTime(t, m_src.language);
    return s;
  };
  Cell cell;
  cell.push_back({withTime(e.startDate, e.startTime)});
  if (!e.endDate.IsEmpty() || !e.endTime.IsEmpty()) {
    cell.push_back({withTime(e.endDate.IsEmpty() ? e.startDate : e.endDate, e.endTime)});
  }
  if (m_numbersShown) {
    // In portrait non-compact prints, a one-line date cell gets an empty line so the trip number
    // lands on the third line.
    if (cell.size() == 1 && !m_landscape && !m_compact) cell.push_back({});
    cell.push_back({FormatText("%s %d", {m_numberText, e.dayNumber})});
  }
  return cell;
}

// City in bold above the street; an empty place gives neither line. Portrait non-compact prints
// add the odometer as a last line.
Cell ReportBuilder::PlaceCell(const Place& place, int odometer) const {
  Cell cell;
  if (!place.city.empty() || !place.street.empty()) {
    cell.push_back({place.city, true});
    cell.push_back({place.street});
  }
  if (!m_landscape && !m_compact) cell.push_back({Km(odometer)});
  return cell;
}

Cell ReportBuilder::DistanceCell(const TripEntry& e) const {
  Cell cell;
  cell.push_back({m_typeNames[e.ClampedType()]});
  // The spacer is left out for a private trip without places and without a note, so its cell stays
  // at two lines and fits the two-line row RowHeight gives such trips.
  if (!m_landscape && !m_compact && !(IsPrivateWithoutPlaces(e) && e.note.empty())) {
    cell.push_back({});
  }
  cell.push_back({Km(e.distance), true});
  return cell;
}

// All lines of the wrapped text share `run`, so DrawCell gives them one size and weight.
Cell ReportBuilder::WrappedCell(const std::string& text, int width, bool bold, int run) const {
  Cell cell;
  for (std::string& line : m_doc.WrapText(text, width, bold)) {
    cell.push_back({std::move(line), bold, run});
  }
  return cell;
}

std::string ReportBuilder::NumberAndDate(std::uint32_t id, int textId) const {
  const int index = m_src.ledger.IndexOfId(id);
  if (index < 0) return {};
  const TripEntry& other = m_src.ledger.At(index);
  return FormatText(Text(textId), {other.dayNumber, DateText(other.startDate)});
}

std::vector<std::string> ReportBuilder::StrikeLines(const TripEntry& e) const {
  std::vector<std::string> lines;
  // A corrected copy names the trip it replaces, also when it was struck itself later.
  if (auto it = m_correctedTrip.find(e.id); it != m_correctedTrip.end()) {
    std::string line = NumberAndDate(it->second, msg::kTextReportCorrectionOf);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  // Unstruck trips get at most the correction line.
  if (!e.struck) return lines;
  auto it = m_src.strikeNotes.find(e.id);
  // A struck trip without a stored note is still marked as struck, in general words.
  if (it == m_src.strikeNotes.end()) {
    lines.push_back(Text(msg::kTextReportStruckUnknown));
    return lines;
  }
  const StrikeNote& note = it->second;
  std::string when = DateText(note.struckOn);
  if (!note.struckAt.IsEmpty()) when += " " + FormatTime(note.struckAt, m_src.language);
  // If the correcting copy is no longer in the ledger, only the date it was struck is given.
  const int index = note.correctionId != 0 ? m_src.ledger.IndexOfId(note.correctionId) : -1;
  if (index < 0) {
    lines.push_back(FormatText(Text(msg::kTextReportStruckOn), {when}));
  } else {
    const TripEntry& copy = m_src.ledger.At(index);
    lines.push_back(FormatText(Text(msg::kTextReportStruckAndReplaced),
                               {when, copy.dayNumber, DateText(copy.startDate)}));
  }
  return lines;
}

Cell ReportBuilder::PurposeCell(const TripEntry& e, int width) const {
  // Each paragraph is wrapped on its own (a line feed would end the line anyway); the purpose is
  // measured bold, as it is drawn, in every one of its lines. A "<b>" typed by the user stays
  // text.
  Cell cell;
  int run = 0;
  auto add = [&](const std::string& text, bool bold) {
    // Each paragraph gets a new run number, so each is sized on its own while its wrapped lines
    // stay uniform.
    Cell lines = WrappedCell(text, width, bold, ++run);
    cell.insert(cell.end(), lines.begin(), lines.end());
  };
  if (!e.purpose.empty()) add(e.purpose, true);
  if (!e.note.empty()) add(e.note, false);
  if (m_receiptsShown && !e.struck) {
    // Receipts with an odometer above the trip's start and up to its end: for a trip from 1000 to
    // 1050, a receipt at 1000 is left out and one at 1050 is listed. Struck trips list none.
    auto it =
        std::upper_bound(m_receiptsByOdometer.begin(), m_receiptsByOdometer.end(), e.startOdometer,
                         [](int v, const std::pair<int, int>& r) { return v < r.first; });
    std::vector<int> positions;
    for (; it != m_receiptsByOdometer.end() && it->first <= e.EndOdometer(); ++it) {
      positions.push_back(it->second);
    }
    std::sort(positions.begin(), positions.end());  // the receipt list's order
    for (int p : positions) {
      const CEreignisItem& r = m_src.receipts.Items()[static_cast<std::size_t>(p)];
      // A receipt without a gross amount of at least 1 is shown by its quantity in the fuel unit
      // instead.
      const std::string value =
          r.amountGross < 1 ? QuantityText(r.quantity, m_src.decimalSeparator, m_src.fuelUnit)
                            : AmountText(r.amountGross, m_src.decimalSeparator, m_src.currency);
      add(FormatText("%s %s", {m_src.groups.Get(r.groupId).name, value}), false);
    }
  }
  // In landscape the route has its own column, so it is only repeated here in portrait.
  if (!m_landscape && !e.route.empty()) {
    add(FormatText("%s: %s", {Text(msg::kTextReportRoute), e.route}), false);
  }
  if (m_entryDateShown && !e.entryDate.IsEmpty()) {
    add(FormatText("%s: %s", {Text(msg::kTextReportEntry), DateText(e.entryDate)}), false);
  }
  // Said plainly, and not struck through, so that the reader sees what became of the trip.
  for (const std::string& line : StrikeLines(e)) {
    const std::size_t first = cell.size();
    add(line, false);
    // The strike lines are flagged so DrawCell greys them but does not strike them through.
    for (std::size_t i = first; i < cell.size(); ++i) cell[i].annotation = true;
  }
  return cell;
}

Cell ReportBuilder::CellOf(const Column& column, const TripEntry& e) const {
  // Texts are wrapped into the width they are drawn in: the column narrowed by u on each side.
  const int textWidth = std::max(1, column.width - 2 * m_u);
  switch (column.kind) {
    case kDate:
      return DateCell(e);
    case kStart:
      return PlaceCell(e.start, e.startOdometer);
    case kDestination:
      return PlaceCell(e.destination, e.EndOdometer());
    case kDistance:
      return DistanceCell(e);
    case kOdometer:
      // Start and end odometer, one per line.
      return Cell{{Km(e.startOdometer)}, {Km(e.EndOdometer())}};
    case kDriver:
      return WrappedCell(m_src.drivers.NameOfId(static_cast<std::uint32_t>(e.driverId)), textWidth);
    case kRoute:
      return WrappedCell(e.route, textWidth);
    case kPurpose:
      return PurposeCell(e, textWidth);
  }
  return {};
}

int ReportBuilder::RowHeight(const TripEntry& e) const {
  // Every cell counts, not only date and purpose: a private trip without places but with a note
  // has a three-line distance cell, whose distance would otherwise run into the next row.
  int lines = (m_landscape || m_compact) ? 2 : 3;
  if (IsPrivateWithoutPlaces(e)) lines = 2;
  for (const Column& c : m_columns) lines = std::max(lines, static_cast<int>(CellOf(c, e).size()));
  // One line more than the tallest cell, as padding: three lines at m_h9 = 40 give 160. Pages
  // undoes this with H / m_h9 - 1, and DrawRow puts half of it above the text.
  return (lines + 1) * m_h9;
}

void ReportBuilder::DrawCell(const Cell& lines, const Rect& rect, bool right, bool struck,
                             int startSize, std::size_t from, std::size_t to) {
  const int width = rect.Width();
  auto fits = [&](const CellLine& line, int size, bool bold) {
    return m_doc.MeasureText(m_doc.fontFace, size, bold, line.text).width <= width;
  };
  // The size of a line: the first, down to 8, at which it fits, else 7; a bold line stays bold
  // only where it fits bold at that size. The lines of one run take the size at which all of
  // them fit, bold where all of them fit bold.
  std::vector<std::pair<int, bool>> fonts(lines.size(), {7, false});
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t end = i + 1;
    // A run is the consecutive lines that share the same number above 0; a run-0 line is a group
    // of its own.
    if (lines[i].run > 0) {
      while (end < lines.size() && lines[end].run == lines[i].run) ++end;
    }
    auto allFit = [&](int size, bool bold) {
      for (std::size_t k = i; k < end; ++k) {
        // Empty lines always fit, so spacers never force a smaller font.
        if (!lines[k].text.empty() && !fits(lines[k], size, bold)) return false;
      }
      return true;
    };
    std::pair<int, bool> font{7, false};
    bool found = false;
    // A lone line is sized in regular weight first, then stays bold only if it also fits bold at
    // that size.
    if (lines[i].run == 0) {
      for (int s = startSize; s >= 8 && !found; --s) {
        if (allFit(s, false)) font = {s, false}, found = true;
      }
      font.second = lines[i].bold && fits(lines[i], font.first, true);
      fonts[i] = font;
      i = end;
      continue;
    }
    // A bold run tries every size from startSize down to 8 in bold before trying regular. At 9 the
    // order is bold 9, bold 8, regular 9, regular 8, and finally regular 7.
    if (lines[i].bold) {
      for (int s = startSize; s >= 8 && !found; --s) {
        if (allFit(s, true)) font = {s, true}, found = true;
      }
    }
    for (int s = startSize; s >= 8 && !found; --s) {
      if (allFit(s, false)) font = {s, false}, found = true;
    }
    for (std::size_t k = i; k < end; ++k) fonts[k] = font;
    i = end;
  }
  // The fonts were chosen for the whole cell, so that a part on the next page keeps them.
  for (std::size_t i = from; i < std::min(to, lines.size()); ++i) {
    const CellLine& line = lines[i];
    if (line.text.empty()) continue;
    const auto [size, bold] = fonts[i];
    m_doc.textColor = struck || line.annotation ? kStruckTextColor : kTextColor;
    // Positions count from `from`, so a continued part starts at the top of its rectangle on the
    // new page.
    const int top = rect.top + static_cast<int>(i - from) * m_h9;
    const int textWidth = m_doc.MeasureText(m_doc.fontFace, size, bold, line.text).width;
    const Rect band{rect.left, top, rect.right, top + m_h9};
    m_doc.AddText(line.text, band, (right ? unsigned{DT_RIGHT} : 0u) | DT_SINGLELINE | DT_VCENTER,
                  size, bold);
    // Struck text is crossed out only as far as it reaches, capped at the cell width, from the
    // right edge for right-aligned columns; annotations stay readable.
    if (struck && !line.annotation) {
      const int strikeWidth = std::min(textWidth, width);
      const int x = right ? rect.right - strikeWidth : rect.left;
      const int y = top + m_h9 / 2;
      m_doc.lineColor = kStrikeColor;
      m_doc.lineWidth = 4;
      m_doc.AddLine(Point{x, y}, Point{x + strikeWidth, y});
    }
  }
  // Struck rows and annotations set a grey; the default text colour comes back for what follows.
  m_doc.textColor = kTextColor;
}

void ReportBuilder::DrawRow(const TripEntry& e, int y, int height, bool first, bool banded,
                            int from, int to) {
  // The band starts one unit below y, so the rule drawn at y is not covered.
  if (banded) m_doc.AddFilledRect({m_content.left, y + 1, m_content.right, y + height}, kBandColor);
  // The first row of a page gets no rule of its own: the column header's rule sits above it.
  if (!first) Rule(y, 3);
  int x = m_content.left;
  const int top = y + m_h9 / 2;
  for (const Column& c : m_columns) {
    const Rect cell{x + m_u, top, x + c.width - m_u, y + height};
    // Every cell starts at 9 points and is rebuilt from the trip on each call, so the same fonts
    // are chosen on every page of a cut row.
    DrawCell(CellOf(c, e), cell, c.right, e.struck, 9, static_cast<std::size_t>(from),
             static_cast<std::size_t>(to));
    x += c.width;
  }
}

void ReportBuilder::HeadingBlock(int page, int total) {
  const int L = m_content.left, R = m_content.right, T = m_content.top;
  // The heading is laid out in fifths of the content width: the period and page number start one
  // fifth in, and the five vehicle and odometer fields take one fifth each.
  const int F = (R - L) / 5;
  const int h = m_h;
  m_doc.AddText(Text(msg::kTextReportTitle), {L + m_u, T, R, T + h}, DT_SINGLELINE | DT_BOTTOM, 12,
                true);
  // Struck trips are printed too: the period named covers them.
  const Date first = m_period.all ? m_summary.firstListedDate : m_period.start;
  const Date last = m_period.all ? m_summary.lastListedDate : m_period.end;
  m_doc.AddText(FormatText("%s - %s", {DateText(first), DateText(last)}), {L + F, T, R, T + h},
                DT_SINGLELINE | DT_BOTTOM, 10);
  m_doc.AddText(FormatText(Text(msg::kTextReportPageOfPages), {page, total}),
                {L + F, T, R - m_u, T + h}, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 8);
  Rule(T + h + h / 4, 4);

  const int T2 = T + 2 * h;
  const std::string values[5] = {m_src.options.GetText(OptionKey::kMake),
                                 m_src.options.GetText(OptionKey::kPlate),
                                 m_src.options.GetText(OptionKey::kOwner),
                                 Km(m_summary.firstStartOdometer), Km(m_summary.endOdometer)};
  for (int i = 0; i < 5; ++i) {
    const int left = L + i * F + m_u, right = L + (i + 1) * F - m_u;
    // The five labels use consecutive text ids, starting at the first vehicle label.
    m_doc.AddText(FormatText("%s:", {Text(msg::kTextReportFirstVehicleLabel + i)}),
                  {left, T2, right, T2 + 2 * h}, DT_SINGLELINE, 11, true);
    const int top = T2 + h + h / 4;
    // Values go through DrawCell, so a long owner or plate shrinks from 10 points down to 7
    // instead of spilling into the next field.
    DrawCell(Cell{{values[i]}}, {left, top, right, top + m_h9}, false, false, 10);
  }
}

void ReportBuilder::SummaryBlock(int Y0) {
  const int L = m_content.left, R = m_content.right;
  const int h = m_h;
  m_doc.AddText(Text(msg::kTextReportSummary), {L + m_u, Y0, R - m_u, Y0 + h},
                DT_SINGLELINE | DT_VCENTER, 12, true);
  Rule(Y0 + h + h / 3, 4);

  const int Y = Y0 + 2 * h;
  // The summary table uses sixths of the width: two for the label, one for the kilometres and one
  // for the share.
  const int S = (R - L) / 6;
  const PeriodSummary& s = m_summary;
  const char dec = m_src.decimalSeparator;
  struct Row {
    int label;
    int km;
    std::string share;
  };
  const Row rows[6] = {
      {msg::kTextReportOdometerStart, s.firstStartOdometer, {}},
      {msg::kTextReportBusinessTrips, s.kmByType[0], AmountText(s.businessShare, dec, "%")},
      {msg::kTextReportPrivateTrips, s.kmByType[1], AmountText(s.privateShare, dec, "%")},
      {msg::kTextReportHomeToWork, s.kmByType[2], AmountText(s.homeToWorkShare, dec, "%")},
      {msg::kTextReportTotalKm, s.totalKm, {}},
      {msg::kTextReportOdometerEnd, s.endOdometer, {}},
  };
  for (int k = 0; k < 6; ++k) {
    const int top = Y + k * h, bottom = Y + (k + 1) * h;
    // Only the second row, the business trips, is bold.
    const bool bold = k == 1;
    m_doc.AddText(Text(rows[k].label), {L + m_u, top, L + 2 * S - m_u, bottom},
                  DT_SINGLELINE | DT_VCENTER, 10, bold);
    m_doc.AddText(Km(rows[k].km), {L + 2 * S + m_u, top, L + 3 * S - m_u, bottom},
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT, 10, bold);
    m_doc.AddText(rows[k].share, {L + 3 * S + m_u, top, L + 4 * S - m_u, bottom},
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT, 10, bold);
  }
  // Row 7 leaves one blank line after the six rows; with the rule the block ends below Y0 + 10h
  // and within the 11h that Pages reserves for it.
  m_doc.AddText(Text(msg::kTextReportTripListing), {L + m_u, Y + 7 * h, R - m_u, Y + 8 * h},
                DT_SINGLELINE | DT_VCENTER, 12, true);
  Rule(Y + 8 * h + h / 3, 4);
}

void ReportBuilder::ColumnHeader(int Y0) {
  const int h = m_h;
  // The rule closes the 3h band that Pages reserves for the header: a bold 10-point name and an
  // 8-point second line per column.
  Rule(Y0 + 3 * h - h / 3, 3);
  int x = m_content.left;
  for (const Column& c : m_columns) {
    std::string first, second;
    switch (c.kind) {
      case kDate:
        first = Text(msg::kTextReportDate);
        second = Text(m_numbersShown ? msg::kTextReportDateAndNumber
                      : m_timesShown ? msg::kTextReportDateAndTime
                                     : msg::kTextReportTripDate);
        break;
      case kStart:
        first = Text(msg::kTextReportStart);
        second = Text(m_landscape ? msg::kTextReportPlaceAndStreet : msg::kTextReportStartOdometer);
        break;
      case kDestination:
        first = Text(msg::kTextReportDestination);
        second = Text(m_landscape ? msg::kTextReportPlaceAndStreet : msg::kTextReportEndOdometer);
        break;
      case kDistance:
        first = Text(msg::kTextReportDistance);
        second = Text(msg::kTextReportTypeAndDistance);
        break;
      case kOdometer:
        first = Text(msg::kTextReportOdometer);
        second = Text(msg::kTextReportStartAndEnd);
        break;
      case kDriver:
        first = Text(msg::kTextReportDriver);
        break;
      case kRoute:
        first = Text(msg::kTextReportRoute);
        second = Text(msg::kTextReportRouteDetails);
        break;
      case kPurpose:
        first = Text(msg::kTextReportPurpose);
        second =
            Text(m_landscape ? msg::kTextReportPurposeAndNote : msg::kTextReportPurposeAndRoute);
        break;
    }
    const unsigned flags =
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (c.right ? unsigned{DT_RIGHT} : 0u);
    const int top = Y0 + h / 2;
    m_doc.AddText(first, {x + m_u, top, x + c.width - m_u, top + h}, flags, 10, true);
    m_doc.AddText(second, {x + m_u, top + h, x + c.width - m_u, top + 2 * h}, flags, 8);
    x += c.width;
  }
}

void ReportBuilder::Footer() {
  const int L = m_content.left, R = m_content.right, B = m_content.bottom;
  const int h9 = m_h9;
  Rule(B - 3 * h9 + h9 / 4, 3);
  // The version is written as at least three digits with a point before the last two: 1234 gives
  // "12.34", and 5 gives "005", then "0.05".
  const std::string digits = FormatText("%03d", {m_src.version});
  const std::string version =
      digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  const Rect line{L + m_u, B - 2 * h9, R - m_u, B - h9};
  m_doc.AddText(FormatText("%s %s", {Text(msg::kTextReportCreatedWith), version}), line,
                DT_SINGLELINE | DT_VCENTER, 8);
  m_doc.AddText(FormatText("%s %s", {Text(msg::kTextReportPrintedOn), DateText(m_src.today)}), line,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT, 8);
  // The bottom line names the mode; any mode other than 0 counts as the tax-office mode here.
  const bool taxMode = m_src.options.GetNumber(OptionKey::kMode, 0) != 0;
  m_doc.AddText(Text(taxMode ? msg::kTextReportTaxMode : msg::kTextReportFreeMode),
                {L + m_u, B - h9, R - m_u, B}, DT_SINGLELINE | DT_VCENTER, 8, true);
}

int ReportBuilder::Pages(const std::vector<int>& rows, const std::vector<int>& heights, bool draw,
                         int total) {
  const auto& entries = m_src.ledger.Entries();
  // y starts at the bottom, so the first row always opens page 1 through newPage.
  int y = m_content.bottom;
  int limit = m_content.bottom;
  int page = 0;
  bool firstPage = true;
  bool firstRow = false;
  bool banded = false;
  // Page 1 puts the rows 5h + 11h + 3h below the top, later pages 5h + 3h. The limit keeps 3 *
  // m_h9 free for the footer. Drawing happens only when `draw` is set, so both passes break pages
  // identically.
  const auto newPage = [&] {
    ++page;
    if (draw && page > 1) m_doc.AddPageBreak();
    if (draw) HeadingBlock(page, total);
    y = m_content.top + 5 * m_h;
    if (firstPage) {
      if (draw) SummaryBlock(y);
      y += 11 * m_h;
      firstPage = false;
    }
    if (draw) ColumnHeader(y);
    y += 3 * m_h;
    if (draw) Footer();
    limit = m_content.bottom - 3 * m_h9;
    firstRow = true;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int H = heights[i];
    // A row that would reach the limit starts a new page, and the page's first row is banded.
    if (y + H >= limit) {
      newPage();
      banded = true;
    }
    // A row taller than the rest of a fresh page is cut between its lines; each part keeps the
    // row's band and the page's heading and footer. At least one line goes on every page.
    const int lines = H / m_h9 - 1;
    for (int from = 0;;) {
      // The part shrinks until it, plus its padding line, stays above the limit, down to one line.
      // With 3 lines, m_h9 = 40 and 100 units left, 160 and 120 are too tall, so 1 line goes here
      // (80 units) and the rest goes on a new page.
      int n = lines - from;
      while (n > 1 && y + (n + 1) * m_h9 >= limit) --n;
      if (draw) {
        DrawRow(entries[static_cast<std::size_t>(rows[i])], y, (n + 1) * m_h9, firstRow, banded,
                from, from + n);
      }
      y += (n + 1) * m_h9;
      from += n;
      firstRow = false;
      if (from >= lines) break;
      newPage();
    }
    // A cut row keeps one band over all its parts; the next row flips it.
    banded = !banded;
  }
  // Both passes run the same steps, so the drawing pass sees the total it was given.
  return page;
}

void ReportBuilder::Build(const std::vector<int>& visibleColumns,
                          const std::array<int, 4>& margins) {
  Prepare(visibleColumns, margins);
  const auto& entries = m_src.ledger.Entries();
  std::vector<int> rows;
  std::vector<int> heights;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const TripEntry& e = entries[static_cast<std::size_t>(i)];
    // Unless the whole period is printed, trips without a start day, or outside the period, are
    // left out.
    if (!m_period.all && (e.startDate.day == 0 || !m_period.Contains(e.startDate))) continue;
    rows.push_back(i);
    heights.push_back(RowHeight(e));
  }
  // With no trips, nothing is drawn, not even a heading.
  if (rows.empty()) return;
  // The first pass only counts the pages, so that every heading can say "page of total".
  const int total = Pages(rows, heights, false, 0);
  Pages(rows, heights, true, total);
}

}  // namespace

// Maps the print-line-colour option to a colour; any index other than 1 to 3 gives the default.
unsigned RuleColorOfIndex(int index) {
  switch (index) {
    case 1:
      return 0x7F7F7F;
    case 2:
      return 0x000000;
    case 3:
      return 0xE6B464;
    default:
      return 0xE6E6E6;
  }
}

// The enabled trip list columns, in ascending order.
std::vector<int> VisibleTripListColumns(const COptionTable& options) {
  const TripListSettings settings = TripListSettings::FromOptions(options, false);
  std::vector<int> out;
  for (int c = 0; c < kTripListColumnCount; ++c) {
    if (settings.column[static_cast<std::size_t>(c)]) out.push_back(c);
  }
  return out;
}

void BuildLogbookReport(CPrintDocument& document, const LogbookReportSource& source,
                        const CZeitraum& period, const std::vector<int>& visibleColumns,
                        bool landscape, const std::array<int, 4>& marginsMm) {
  // In the tax-office mode the entry date of every trip is printed, whatever the list shows:
  // it is the proof of timely entry that an auditor asks for.
  std::vector<int> columns = visibleColumns;
  if (source.options.GetNumber(OptionKey::kMode, 0) == 1 &&
      std::find(columns.begin(), columns.end(), kColumnEntryDate) == columns.end()) {
    // Inserted in place, so an ascending list such as VisibleTripListColumns gives stays
    // ascending.
    columns.insert(std::upper_bound(columns.begin(), columns.end(), kColumnEntryDate),
                   kColumnEntryDate);
  }
  ReportBuilder(document, source, period, landscape).Build(columns, marginsMm);
  document.ShrinkToFit();
}

// Collects what the report needs from the open logbook, the options, the localization and the
// clock; the strike notes are loaded from the logbook file on each call.
LogbookReportSource LogbookReportSourceOf(ApplicationContext& context) {
  const LogbookFormats& f = context.document.Formats();
  const Localization& localization = context.shell.localization;
  return LogbookReportSource{context.document.ledger,
                             context.document.drivers,
                             context.document.receipts,
                             context.document.groups,
                             context.options,
                             localization,
                             f.decimalSeparator,
                             f.currency,
                             f.fuelUnit,
                             localization.DateFormat(),
                             localization.Language(),
                             context.shell.clock.Today(),
                             kVersionNumber,
                             LoadStrikeNotes(context.files.LogbookFile)};
}

// Both orientations are rebuilt from one source and the saved margins, each into its own document,
// which is reset first.
void LayOutLogbookReport(ApplicationContext& context, const CZeitraum& period,
                         const std::vector<int>& visibleColumns) {
  const LogbookReportSource source = LogbookReportSourceOf(context);
  const std::array<int, 4> margins = context.options.GetMargins();
  context.printPortrait.Reset();
  context.printLandscape.Reset();
  BuildLogbookReport(context.printPortrait, source, period, visibleColumns, false, margins);
  BuildLogbookReport(context.printLandscape, source, period, visibleColumns, true, margins);
}

}  // namespace odolux

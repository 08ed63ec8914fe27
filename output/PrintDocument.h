#pragma once
// The print document: a device-independent description of the pages of a printout, in tenths
// of a millimetre (origin top left, y downwards). Every printout is laid out into two of them,
// an upright and a lying A4 page; the preview, the printer and the PDF writer only read them.
//
// Items are kept compactly (a fixed-size record per item, the texts in one shared buffer, the
// faces in a small table), so that a report of 100,000 trips fits comfortably in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/PrintMeasurer.h"
#include "toolkit/Color.h"
#include "toolkit/DrawTextFlags.h"
#include "toolkit/Geometry.h"

namespace odolux {

class TextSource;

using toolkit::Colorref;

// Item kinds with their stored numbers.
enum PrintItemKind : int {
  kPrintItemNone = 0,
  kPrintItemLine = 1,
  kPrintItemFilledRect = 3,
  kPrintItemFramedRect = 4,  // a one-pixel black frame around the filled rectangle
  kPrintItemText = 5,
  kPrintItemPageBreak = 7,
};

inline constexpr int kDecorationNone = 0;
inline constexpr int kDecorationStrikeOut = 3;

// The A4 page in document units.
inline constexpr int kA4Width = 2100;
inline constexpr int kA4Height = 2970;
inline constexpr toolkit::Rect kPortraitPage{0, 0, kA4Width, kA4Height};
inline constexpr toolkit::Rect kLandscapePage{0, 0, kA4Height, kA4Width};

// One item as a caller fills it. For a line, rect holds the two end points (left, top) and
// (right, bottom).
struct CPrintItem {
  int kind = kPrintItemNone;
  toolkit::Rect rect;
  Colorref color = 0;  // line, fill or text colour
  std::string text;    // text items
  std::string face = "Arial";
  int size = 10;  // points
  bool bold = false;
  int decoration = kDecorationNone;
  unsigned flags = 0;  // DrawText flags (toolkit/DrawTextFlags.h)
  int lineWidth = 1;   // device pixels while printing
};

// One stored item as it is read back; the texts point into the document and stay valid until
// the document changes.
struct PrintItemView {
  int kind = kPrintItemNone;
  toolkit::Rect rect;
  Colorref color = 0;
  std::string_view text;
  std::string_view face;
  int size = 10;
  bool bold = false;
  int decoration = kDecorationNone;
  unsigned flags = 0;
  int lineWidth = 1;
};

// Where a page lands on a device: document point (x, y) goes to
// (fitted.left + trunc(x * scale), fitted.top + trunc(y * scale)).
struct PageFit {
  double scale = 1.0;
  toolkit::Rect fitted;

  toolkit::Point Map(toolkit::Point p) const;
  toolkit::Rect Map(const toolkit::Rect& r) const;
};

// Fits a page into a target rectangle keeping its proportions. Alignment flags: DT_CENTER /
// DT_RIGHT horizontally, DT_VCENTER / DT_BOTTOM vertically (5 = centred both ways).
PageFit FitPage(const toolkit::Rect& page, unsigned flags, const toolkit::Rect& target);

class CPrintDocument {
 public:
  CPrintDocument();

  // Deletes every item and restores every setting below (the measurer stays).
  void Reset();

  // Settings; Reset restores the values given here.
  toolkit::Rect pageRect = kPortraitPage;
  Colorref pageOutlineColor = 0;       // page border in the preview
  Colorref pageBackground = 0xFFFFFF;  // page fill in the preview
  Colorref textColor = 0;              // given to each new text item
  Colorref lineColor = 0;              // given to each new line item
  int lineWidth = 1;                   // given to each new line item
  std::string fontFace = "Arial";      // given to each new text item and used for measuring
  bool builtByLayout = false;          // set by every builder: the PDF writer shortens texts
  bool severalPages = false;           // set by the print view
  bool printing = false;               // item line widths are honoured only while printing

  // The last fit (set by Fit).
  double Scale() const { return m_fit.scale; }
  const toolkit::Rect& FittedRect() const { return m_fit.fitted; }
  const PageFit& Fit(unsigned flags, const toolkit::Rect& target);

  // Appends an item as the caller filled it; carriage returns are removed from its text.
  void AddItem(const CPrintItem& item);
  // A text item in the document's text colour and face; an empty text is not added.
  void AddText(std::string_view text, const toolkit::Rect& rect, unsigned flags, int size = 10,
               bool bold = false, int decoration = kDecorationNone);
  // A line in the document's line colour and line width.
  void AddLine(toolkit::Point from, toolkit::Point to);
  void AddFilledRect(const toolkit::Rect& rect, Colorref color);
  void AddFramedRect(const toolkit::Rect& rect, Colorref color);
  void AddPageBreak();

  std::size_t ItemCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  PrintItemView Item(std::size_t index) const;

  // 1 + the number of page breaks (an empty document has one, empty, page).
  int PageCount() const { return static_cast<int>(m_breaks.size()) + 1; }
  // The items of a page as [first, end); an index outside the pages gives an empty range.
  std::pair<std::size_t, std::size_t> PageRange(int page) const;

  // Measuring in document units, through the document's measurer.
  PrintTextSize MeasureText(std::string_view face, int size, bool bold,
                            std::string_view text) const;
  // Width of "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" in the document's face divided by 36; the
  // height as measured.
  PrintTextSize AverageCharWidth(int size) const;
  // Splits a text into lines that fit a width, measured at 8 points in the document's face
  // (bold when the lines are drawn bold): words move to the next line when the line, the word
  // and an "A" would not fit; a word too wide for a line of its own is broken at the edge; a
  // line feed always ends a line.
  std::vector<std::string> WrapText(std::string_view text, int width, bool bold = false) const;

  // The measurer used from now on; null restores the fallback. Not owned.
  void SetMeasurer(const PrintMeasurer* measurer);
  const PrintMeasurer& Measurer() const { return *m_measurer; }

  // Gives back the room the item list grew into beyond its items (after a layout).
  void ShrinkToFit();
  // Approximate heap bytes held by the items and their texts.
  std::size_t MemoryBytes() const;

 private:
  struct StoredItem {
    toolkit::Rect rect;
    std::uint32_t color = 0;
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    std::uint16_t flags = 0;
    std::int16_t size = 10;
    std::int16_t lineWidth = 1;
    std::uint16_t face = 0;
    std::uint8_t kind = 0;
    std::uint8_t bold = 0;
    std::uint8_t decoration = 0;
  };

  std::uint16_t FaceIndex(std::string_view face);
  void Append(StoredItem item, std::string_view text);
  void AddRect(PrintItemKind kind, const toolkit::Rect& rect, Colorref color);

  std::vector<StoredItem> m_items;
  std::string m_texts;                // the texts of all items, back to back
  std::vector<std::string> m_faces;   // face table; index 0 is "Arial"
  std::vector<std::size_t> m_breaks;  // item indices of the page breaks
  PageFit m_fit;
  const PrintMeasurer* m_measurer;
};

// The print view's heading: "<h1>" and "Seite %d von %d" (string 29000) with the shown page
// index + 1 and the page count (at least 1).
std::string PrintPageHeading(const TextSource& texts, int pageIndex, int pageCount);

}  // namespace odolux

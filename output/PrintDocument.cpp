/*
 * Stores print items compactly. Each item becomes a fixed StoredItem with narrowed fields, all
 * texts share one character buffer addressed by offset and length, face names are kept once in
 * m_faces and referenced by index, and page breaks are recorded as item indices so PageRange can
 * find each page's items. Item returns views that point into m_texts. FitPage and PageFit map page
 * coordinates onto a target rectangle with one scale for both axes.
 */
#include "output/PrintDocument.h"

#include <algorithm>
#include <limits>

#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "common/WordWrap.h"
#include "output/OutputMessages.h"

namespace odolux {

namespace {

template <typename T>
T Clamped(long v) {
  // Saturates instead of wrapping: a size of 40000 stored as int16 becomes 32767.
  return static_cast<T>(
      std::clamp<long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

toolkit::Point PageFit::Map(toolkit::Point p) const {
  // Scales first, then offsets by the fitted corner. Fractions are truncated toward zero.
  return {fitted.left + static_cast<int>(p.x * scale), fitted.top + static_cast<int>(p.y * scale)};
}

toolkit::Rect PageFit::Map(const toolkit::Rect& r) const {
  const toolkit::Point a = Map(toolkit::Point{r.left, r.top});
  const toolkit::Point b = Map(toolkit::Point{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

PageFit FitPage(const toolkit::Rect& page, unsigned flags, const toolkit::Rect& target) {
  PageFit fit;
  fit.fitted = target;
  const int pageWidth = page.Width();
  const int pageHeight = page.Height();
  // A page without an area keeps the whole target and the default scale.
  if (pageWidth <= 0 || pageHeight <= 0) return fit;
  const double heightRatio = static_cast<double>(target.Height()) / pageHeight;
  const double widthRatio = static_cast<double>(target.Width()) / pageWidth;
  // The smaller ratio wins, and only the other dimension shrinks. A page 1000 wide and 500 high in
  // a 595 × 842 target gets scale 0.595 and height 297. With DT_VCENTER it spans 272 to 569;
  // without vertical flags it stays at the top.
  fit.scale = std::min(heightRatio, widthRatio);
  if (widthRatio < heightRatio) {
    const int height = static_cast<int>(pageHeight * fit.scale);
    if (flags & toolkit::DT_BOTTOM) {
      fit.fitted.top = target.bottom - height;
    } else if (flags & toolkit::DT_VCENTER) {
      fit.fitted.top = target.top + (target.Height() - height) / 2;
    }
    fit.fitted.bottom = fit.fitted.top + height;
  } else if (heightRatio < widthRatio) {
    const int width = static_cast<int>(pageWidth * fit.scale);
    if (flags & toolkit::DT_RIGHT) {
      fit.fitted.left = target.right - width;
    } else if (flags & toolkit::DT_CENTER) {
      fit.fitted.left = target.left + (target.Width() - width) / 2;
    }
    fit.fitted.right = fit.fitted.left + width;
  }
  return fit;
}

CPrintDocument::CPrintDocument() : m_measurer(&FallbackPrintMeasurer::Instance()) {
  Reset();
}

void CPrintDocument::Reset() {
  m_items.clear();
  m_items.shrink_to_fit();
  m_texts.clear();
  m_texts.shrink_to_fit();
  m_breaks.clear();
  // Face index 0 is always "Arial", so the 0 that FaceIndex returns when the table is full still
  // names a face.
  m_faces.assign(1, "Arial");
  pageRect = kPortraitPage;
  pageOutlineColor = 0;
  pageBackground = 0xFFFFFF;
  textColor = 0;
  lineColor = 0;
  lineWidth = 1;
  fontFace = "Arial";
  builtByLayout = false;
  severalPages = false;
  printing = false;
  m_fit = PageFit{};
}

const PageFit& CPrintDocument::Fit(unsigned flags, const toolkit::Rect& target) {
  m_fit = FitPage(pageRect, flags, target);
  return m_fit;
}

std::uint16_t CPrintDocument::FaceIndex(std::string_view face) {
  for (std::size_t i = 0; i < m_faces.size(); ++i) {
    if (m_faces[i] == face) return static_cast<std::uint16_t>(i);
  }
  // The table is full once indices up to 65535 are used; further new faces map to index 0.
  if (m_faces.size() > std::numeric_limits<std::uint16_t>::max()) return 0;
  m_faces.emplace_back(face);
  return static_cast<std::uint16_t>(m_faces.size() - 1);
}

void CPrintDocument::Append(StoredItem item, std::string_view text) {
  item.textOffset = static_cast<std::uint32_t>(m_texts.size());
  std::size_t length = 0;
  for (char ch : text) {
    // Carriage returns are dropped when stored, so text lengths and views never contain them.
    if (ch == '\r') continue;
    m_texts.push_back(ch);
    ++length;
  }
  item.textLength = static_cast<std::uint32_t>(length);
  // The break's own index is recorded before it is pushed, so m_breaks holds the indices of the
  // break items.
  if (item.kind == kPrintItemPageBreak) m_breaks.push_back(m_items.size());
  m_items.push_back(item);
}

void CPrintDocument::AddItem(const CPrintItem& item) {
  StoredItem s;
  s.kind = Clamped<std::uint8_t>(item.kind);
  s.rect = item.rect;
  s.color = item.color;
  s.face = FaceIndex(item.face);
  s.size = Clamped<std::int16_t>(item.size);
  s.bold = item.bold ? 1 : 0;
  s.decoration = Clamped<std::uint8_t>(item.decoration);
  s.flags = static_cast<std::uint16_t>(item.flags & 0xFFFF);
  s.lineWidth = Clamped<std::int16_t>(item.lineWidth);
  Append(s, item.text);
}

void CPrintDocument::AddText(std::string_view text, const toolkit::Rect& rect, unsigned flags,
                             int size, bool bold, int decoration) {
  // Empty text adds no item.
  if (text.empty()) return;
  StoredItem s;
  s.kind = kPrintItemText;
  s.rect = rect;
  s.color = textColor;
  s.face = FaceIndex(fontFace);
  s.size = Clamped<std::int16_t>(size);
  s.bold = bold ? 1 : 0;
  s.decoration = Clamped<std::uint8_t>(decoration);
  s.flags = static_cast<std::uint16_t>(flags & 0xFFFF);
  Append(s, text);
}

void CPrintDocument::AddLine(toolkit::Point from, toolkit::Point to) {
  StoredItem s;
  s.kind = kPrintItemLine;
  // The endpoints are stored as given, not normalised into a proper rectangle.
  s.rect = {from.x, from.y, to.x, to.y};
  s.color = lineColor;
  s.lineWidth = Clamped<std::int16_t>(lineWidth);
  Append(s, {});
}

void CPrintDocument::AddRect(PrintItemKind kind, const toolkit::Rect& rect, Colorref color) {
  StoredItem s;
  s.kind = kind;
  s.rect = rect;
  s.color = color;
  Append(s, {});
}

void CPrintDocument::AddFilledRect(const toolkit::Rect& rect, Colorref color) {
  AddRect(kPrintItemFilledRect, rect, color);
}

void CPrintDocument::AddFramedRect(const toolkit::Rect& rect, Colorref color) {
  AddRect(kPrintItemFramedRect, rect, color);
}

void CPrintDocument::AddPageBreak() {
  StoredItem s;
  s.kind = kPrintItemPageBreak;
  Append(s, {});
}

PrintItemView CPrintDocument::Item(std::size_t index) const {
  // at() throws std::out_of_range for an index past the end.
  const StoredItem& s = m_items.at(index);
  PrintItemView v;
  v.kind = s.kind;
  v.rect = s.rect;
  v.color = s.color;
  v.text = std::string_view(m_texts).substr(s.textOffset, s.textLength);
  v.face = m_faces[s.face];
  v.size = s.size;
  v.bold = s.bold != 0;
  v.decoration = s.decoration;
  v.flags = s.flags;
  v.lineWidth = s.lineWidth;
  return v;
}

std::pair<std::size_t, std::size_t> CPrintDocument::PageRange(int page) const {
  if (page < 0 || page >= PageCount()) return {m_items.size(), m_items.size()};
  // A page covers the items between two breaks, excluding the break items themselves. With breaks
  // at 3 and 7 and 10 items: page 0 is [0,3), page 1 is [4,7), page 2 is [8,10).
  const std::size_t first = page == 0 ? 0 : m_breaks[page - 1] + 1;
  const std::size_t end =
      static_cast<std::size_t>(page) < m_breaks.size() ? m_breaks[page] : m_items.size();
  return {first, end};
}

PrintTextSize CPrintDocument::MeasureText(std::string_view face, int size, bool bold,
                                          std::string_view text) const {
  return m_measurer->Measure(face, size, bold, text);
}

PrintTextSize CPrintDocument::AverageCharWidth(int size) const {
  PrintTextSize s = MeasureText(fontFace, size, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  // The 36 measured characters give an average width. The height is kept as measured.
  s.width /= 36;
  return s;
}

std::vector<std::string> CPrintDocument::WrapText(std::string_view text, int width,
                                                  bool bold) const {
  constexpr int kSize = 8;
  auto measure = [&](std::string_view t) {
    return t.empty() ? 0 : MeasureText(fontFace, kSize, bold, t).width;
  };
  // Wraps at a fixed size of 8 and uses the width of "A" as the width of a space.
  return WrapWords(text, width, measure("A"), measure);
}

void CPrintDocument::SetMeasurer(const PrintMeasurer* measurer) {
  m_measurer = measurer ? measurer : &FallbackPrintMeasurer::Instance();
}

void CPrintDocument::ShrinkToFit() {
  m_items.shrink_to_fit();
  m_texts.shrink_to_fit();
  m_breaks.shrink_to_fit();
}

std::size_t CPrintDocument::MemoryBytes() const {
  // Counts reserved capacity, not used size. The face names are not included.
  return m_items.capacity() * sizeof(StoredItem) + m_texts.capacity() +
         m_breaks.capacity() * sizeof(std::size_t);
}

std::string PrintPageHeading(const TextSource& texts, int pageIndex, int pageCount) {
  // The page number shown is 1-based, and the page count is at least 1.
  return "<h1>" +
         FormatText(texts.Text(msg::kTextPageOfPages), {pageIndex + 1, std::max(1, pageCount)});
}

}  // namespace odolux

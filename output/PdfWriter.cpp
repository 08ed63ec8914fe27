/*
 * Turns a print document into PDF bytes assembled by hand. RenderInto counts the pages that will
 * draw something and announces that count with BeginKnownPages, which writes the catalogue,
 * outlines and page tree at once. Each drawing call then appends operators to m_content, and each
 * page break passes the finished page to WritePage as a page object plus an ASCII85 content
 * stream. Finish ends the last page, and WriteTail adds the resources, the two fonts, the
 * cross-reference table and the trailer. m_offsets records the byte position of every object in
 * object order, and the cross-reference table is built from it.
 */
#include "output/PdfWriter.h"

#include <algorithm>
#include <charconv>

#include "common/FileReplace.h"
#include "common/Messages.h"
#include "common/WordWrap.h"
#include "output/OutputMessages.h"
#include "output/PrintDocument.h"
#include "output/WinAnsi.h"
#include "toolkit/DrawTextFlags.h"

namespace odolux {

namespace {

using toolkit::Rect;

// to_chars ignores the locale, so numbers never get a decimal comma or grouping. 24 bytes hold any
// long long.
void AppendInt(std::string& out, long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Three components separated by spaces, ready for an "rg" or "RG" operator.
void AppendColor(std::string& out, toolkit::Colorref c) {
  out += PdfColorComponent(toolkit::RedOf(c));
  out += ' ';
  out += PdfColorComponent(toolkit::GreenOf(c));
  out += ' ';
  out += PdfColorComponent(toolkit::BlueOf(c));
}

// Ten digits with leading zeros, as the cross-reference table wants them.
void AppendOffset(std::string& out, std::size_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const std::size_t digits = static_cast<std::size_t>(r.ptr - buf);
  // Pads to exactly ten characters: 1234 becomes "0000001234".
  if (digits < 10) out.append(10 - digits, '0');
  out.append(buf, r.ptr);
}

}  // namespace

std::string PdfColorComponent(int v) {
  // Thousandths are truncated, then rounded to hundredths. 255 gives 996, (996+5)/10 = 100,
  // "1.00". 128 gives 500, then 50, "0.50". 20 gives 78, then 8, "0.08".
  const int hundredths = (v * 1000 / 256 + 5) / 10;
  std::string out;
  AppendInt(out, hundredths / 100);
  out += '.';
  out += static_cast<char>('0' + hundredths % 100 / 10);
  out += static_cast<char>('0' + hundredths % 10);
  return out;
}

std::string Ascii85(std::string_view data) {
  std::string out;
  out.reserve(data.size() / 4 * 5 + 7);
  std::size_t i = 0;
  // Each full group of four bytes is read big-endian into 32 bits and written as five base-85
  // digits offset from '!'. The least significant digit is written last.
  for (; i + 4 <= data.size(); i += 4) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(data[i + k]);
    // An all-zero full group is shortened to the single character 'z'.
    if (v == 0) {
      out += 'z';
      continue;
    }
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = static_cast<char>('!' + v % 85);
      v /= 85;
    }
    out.append(group, 5);
  }
  const std::size_t rest = data.size() - i;
  // A final group of 1 to 3 bytes is padded with zero bytes, and only rest + 1 digits are kept:
  // two leftover bytes give three characters. The 'z' shortcut is never used here.
  if (rest > 0) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      v <<= 8;
      if (k < rest) v |= static_cast<unsigned char>(data[i + k]);
    }
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = static_cast<char>('!' + v % 85);
      v /= 85;
    }
    out.append(group, rest + 1);
  }
  out += "~>";
  return out;
}

// Resets the page state and the output but not m_shorten. A known-page count of -1 means finished
// pages are kept in m_pages until Finish.
void CPdfWriter::Begin(int pageWidth, int pageHeight) {
  m_width = pageWidth;
  m_height = pageHeight;
  m_pages.clear();
  m_pageCount = 0;
  m_knownPages = -1;
  m_content.clear();
  m_output.clear();
  m_offsets.clear();
  m_font = 0;
  m_size = 10;
  m_textColor = 0;
}

void CPdfWriter::BeginKnownPages(int pageWidth, int pageHeight, int pages) {
  Begin(pageWidth, pageHeight);
  // A negative count becomes 0. The head is written now because it lists every page object, so
  // pages can follow directly as they end.
  m_knownPages = std::max(0, pages);
  WriteHead(m_knownPages);
}

void CPdfWriter::SelectFont(std::string_view /*face*/, bool bold, int size) {
  // The face is ignored. /F0 and /F1 are bound to Helvetica and Helvetica-Bold in WriteTail.
  m_font = bold ? 1 : 0;
  m_size = size;
}

void CPdfWriter::SetTextColor(toolkit::Colorref color) {
  // Kept because text and area filling share the PDF fill colour. FilledRect uses this value to
  // put it back.
  m_textColor = color;
  AppendColor(m_content, color);
  m_content += " rg\r\n";
}

void CPdfWriter::SetLineColor(toolkit::Colorref color) {
  AppendColor(m_content, color);
  m_content += " RG\r\n";
}

// The y values are flipped to the PDF origin at the bottom and clamped at 0. With a height of 842,
// y = 100 becomes 742. The x values are not clamped.
void CPdfWriter::Line(int x1, int y1, int x2, int y2) {
  std::string& c = m_content;
  AppendInt(c, x1);
  c += ' ';
  AppendInt(c, std::max(0, m_height - y1));
  c += " m\r\n";
  AppendInt(c, x2);
  c += ' ';
  AppendInt(c, std::max(0, m_height - y2));
  c += " l\r\nS\r\n";
}

void CPdfWriter::AppendRectangle(const Rect& r) {
  std::string& c = m_content;
  AppendInt(c, r.left);
  c += ' ';
  // PDF rectangles start at their lower left corner. With a height of 842, a rectangle whose
  // bottom is 70 starts at y 772.
  AppendInt(c, m_height - r.bottom);
  c += ' ';
  AppendInt(c, r.Width());
  c += ' ';
  AppendInt(c, r.Height());
  c += " re\r\n";
}

void CPdfWriter::Frame(const Rect& r) {
  AppendRectangle(r);
  m_content += "S\r\n";
}

void CPdfWriter::FilledRect(toolkit::Colorref color, const Rect& r) {
  std::string& c = m_content;
  AppendColor(c, color);
  c += " rg\r\n";
  AppendRectangle(r);
  c += "f\r\n";
  // Restores the text colour. Without this, text drawn later on the page would take the
  // rectangle's colour.
  AppendColor(c, m_textColor);
  c += " rg\r\n";
}

int CPdfWriter::TextWidth(std::string_view winAnsi) const {
  // Both fonts are measured with Helvetica-Bold widths. The sum is scaled by the current size
  // divided by 1000.
  return static_cast<int>(HelveticaBoldTextWidth(winAnsi) * m_size / 1000);
}

std::vector<std::string> CPdfWriter::SplitLines(std::string_view text, int width,
                                                bool wordBreak) const {
  std::vector<std::string> lines;
  std::string line;
  // Without word breaks, lines end only at '\n'. A trailing newline yields a final empty line, and
  // empty text yields one empty line.
  if (!wordBreak) {
    for (char ch : text) {
      if (ch == '\r') continue;
      if (ch == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(ch);
      }
    }
    lines.push_back(line);
    return lines;
  }
  // Carriage returns take no part in the layout.
  std::string plain(text);
  std::erase(plain, '\r');
  return WrapWords(plain, width, TextWidth(" "),
                   [this](std::string_view t) { return TextWidth(t); });
}

void CPdfWriter::DrawLine(std::string_view text, const Rect& rect, unsigned flags, int baseline) {
  std::string line(text);
  int width = TextWidth(line);
  // Characters are dropped from the end until the line fits, but at least one character is always
  // kept.
  if (m_shorten) {
    while (width > rect.Width() && line.size() >= 2) {
      line.pop_back();
      width = TextWidth(line);
    }
  }
  int x = rect.left;
  if (flags & toolkit::DT_RIGHT) {
    // Right and centred lines that are wider than the rectangle start at its left edge instead of
    // left of it.
    x = std::max(rect.left, rect.right - width);
  } else if (flags & toolkit::DT_CENTER) {
    x = std::max(rect.left, rect.left + (rect.Width() - width) / 2);
  }
  std::string& c = m_content;
  // Each line is its own BT…ET block with the font set again, so lines do not depend on each
  // other's text state.
  c += "BT\r\n/F";
  AppendInt(c, m_font);
  c += ' ';
  AppendInt(c, m_size);
  c += " Tf\r\n";
  AppendInt(c, x);
  c += ' ';
  AppendInt(c, baseline);
  c += " Td\r\n(";
  for (char ch : line) {
    // Parentheses and backslashes are escaped so they cannot end the PDF literal string.
    if (ch == '(' || ch == ')' || ch == '\\') c += '\\';
    c += ch;
  }
  c += ") Tj\r\nET\r\n";
}

void CPdfWriter::Text(std::string_view utf8, const Rect& rect, unsigned flags) {
  const std::string text = WinAnsiFromUtf8(utf8);
  // upper and lower are the PDF y values of the rectangle's top and bottom edges.
  int upper = m_height - rect.top;
  const int lower = m_height - rect.bottom;
  if (flags & toolkit::DT_SINGLELINE) {
    // slack is the room left below a single line. Rectangle top 100, bottom 130, page 842, size
    // 10: upper 742, lower 712, slack 20. With DT_VCENTER upper becomes 732 and the baseline 722.
    const int slack = upper - m_size - lower;
    if ((flags & toolkit::DT_VCENTER) && slack > 1) upper -= slack / 2;
    std::string line;
    for (char ch : text) {
      if (ch != '\r') line.push_back(ch);
    }
    DrawLine(line, rect, flags, upper - m_size);
    return;
  }
  const std::vector<std::string> lines =
      SplitLines(text, rect.Width(), (flags & toolkit::DT_WORDBREAK) != 0);
  // The line height is 1.2 times the size in whole points: size 10 gives 12.
  const int lineHeight = m_size + m_size * 200 / 1000;
  std::size_t count = lines.size();
  if (m_shorten && lineHeight > 0) {
    const int fitting = std::max(1, (upper - lower) / lineHeight);
    count = std::min(count, static_cast<std::size_t>(fitting));
  }
  for (std::size_t i = 0; i < count; ++i) {
    DrawLine(lines[i], rect, flags, upper - m_size - static_cast<int>(i) * lineHeight);
  }
}

void CPdfWriter::NewPage() {
  // An empty page is skipped, so repeated breaks or a break at the end add no blank page. This is
  // why DrawnPages counts only pages holding drawing items.
  if (m_content.empty()) return;
  ++m_pageCount;
  if (m_knownPages >= 0) {
    // Pages beyond the announced count are counted but not written, so Finish can detect the
    // mismatch.
    if (m_pageCount <= m_knownPages) WritePage(m_content);
  } else {
    m_pages.push_back(std::move(m_content));
  }
  m_content.clear();
}

// Everything before the first page: header, catalogue, outlines and the page tree.
void CPdfWriter::WriteHead(int n) {
  std::string& out = m_output;
  out += "%PDF-1.4\r\n";
  // Each offset is taken just before its object starts: entry 0 is object 1, entry 1 is object 2,
  // and so on.
  m_offsets.push_back(out.size());
  out += "1 0 obj\r\n<< /Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n";
  m_offsets.push_back(out.size());
  out += "2 0 obj\r\n<< /Type /Outlines\r\n/Count 0\r\n>>\r\nendobj\r\n";
  m_offsets.push_back(out.size());
  out += "3 0 obj\r\n<< /Type /Pages\r\n/Kids [";
  for (int k = 0; k < n; ++k) {
    // Page k is object 4 + 2k and its content stream is 5 + 2k. For n = 2 the kids are 4 and 6,
    // the streams 5 and 7, the resources 8, the fonts 9 and 10, and the table size 11.
    AppendInt(out, 4 + 2 * k);
    out += " 0 R\r\n";
  }
  out += "]\r\n/Count ";
  AppendInt(out, n);
  out += "\r\n>>\r\nendobj\r\n";
}

// Page object and content stream of the next page; the page count is fixed by the head.
void CPdfWriter::WritePage(const std::string& content) {
  const int n = m_knownPages;
  // The page index comes from the objects already written: three head objects plus two per page.
  // On the second page the size is 5, so k = 1, giving objects 6 and 7.
  const int k = static_cast<int>(m_offsets.size() - 3) / 2;
  std::string& out = m_output;
  m_offsets.push_back(out.size());
  AppendInt(out, 4 + 2 * k);
  out += " 0 obj\r\n<< /Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 ";
  AppendInt(out, m_width);
  out += ' ';
  AppendInt(out, m_height);
  out += "]\r\n/Contents ";
  AppendInt(out, 5 + 2 * k);
  out += " 0 R\r\n/Resources ";
  // The resources object number needs the final page count, so WriteHead must have run before any
  // page is written.
  AppendInt(out, 2 * n + 4);
  out += " 0 R\r\n>>\r\nendobj\r\n";

  const std::string encoded = Ascii85(content);
  m_offsets.push_back(out.size());
  AppendInt(out, 5 + 2 * k);
  out += " 0 obj\r\n<< /Length ";
  // The length counts the encoded bytes including the closing "~>".
  AppendInt(out, static_cast<long long>(encoded.size()));
  out += "\r\n/Filter /ASCII85Decode >>\r\nstream\r\n";
  out += encoded;
  out += "endstream\r\nendobj\r\n";
}

// Resources, fonts, cross-reference table and trailer.
void CPdfWriter::WriteTail() {
  // Expects m_offsets to hold 3 + 2n entries at this point. The three objects added here make 2n +
  // 6, which matches the 2n + 7 table entries together with the free entry 0.
  const int n = m_knownPages;
  std::string& out = m_output;
  m_offsets.push_back(out.size());
  AppendInt(out, 2 * n + 4);
  out += " 0 obj\r\n<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n";
  for (int f = 0; f < 2; ++f) {
    out += "/F";
    AppendInt(out, f);
    out += ' ';
    AppendInt(out, 2 * n + 5 + f);
    out += " 0 R\r\n";
  }
  out += ">>\r\n>>\r\nendobj\r\n";
  const char* const baseFonts[2] = {"Helvetica", "Helvetica-Bold"};
  for (int f = 0; f < 2; ++f) {
    m_offsets.push_back(out.size());
    AppendInt(out, 2 * n + 5 + f);
    out += " 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F";
    AppendInt(out, f);
    out += "\r\n/BaseFont /";
    out += baseFonts[f];
    out += "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n";
  }

  // startxref points to this position, the start of the "xref" keyword.
  const std::size_t xref = out.size();
  out += "xref\r\n0 ";
  AppendInt(out, 2 * n + 7);
  out += "\r\n0000000000 65535 f\r\n";
  for (std::size_t offset : m_offsets) {
    AppendOffset(out, offset);
    out += " 00000 n\r\n";
  }
  out += "trailer\r\n<< /Size ";
  AppendInt(out, 2 * n + 7);
  out += "\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n";
  AppendInt(out, static_cast<long long>(xref));
  out += "\r\n%%EOF\r\n";
}

bool CPdfWriter::Finish() {
  NewPage();
  if (m_knownPages < 0) {
    // Every page was kept as text: now the count is known.
    m_knownPages = m_pageCount;
    std::size_t total = 0;
    // The reserve estimate uses each page's content grown by a quarter plus 250 bytes of objects
    // per page. Each cross-reference line is exactly 20 bytes.
    for (const std::string& page : m_pages) total += page.size() / 4 * 5 + 250;
    m_output.reserve(total + 1000 + 20 * (2 * static_cast<std::size_t>(m_pageCount) + 7));
    WriteHead(m_pageCount);
    for (std::string& page : m_pages) {
      WritePage(page);
      std::string().swap(page);  // the page text is not needed any more
    }
    m_pages.clear();
  } else if (m_pageCount != m_knownPages) {
    // A wrong announced count, too high or too low, leaves no output. RenderPdf then returns an
    // empty string.
    m_output.clear();
    m_offsets.clear();
    return false;
  }
  WriteTail();
  return true;
}

bool CPdfWriter::Save(const std::string& path, std::string* errorText) const {
  return ReplaceFileContent(path, m_output, errorText);
}

namespace {

// Pages that will have content: those with at least one item that draws something.
int DrawnPages(const CPrintDocument& document) {
  int pages = 0;
  for (int p = 0; p < document.PageCount(); ++p) {
    const auto [first, end] = document.PageRange(p);
    for (std::size_t i = first; i < end; ++i) {
      const int kind = document.Item(i).kind;
      // Only these four kinds produce content. A page holding only other items stays empty in
      // NewPage, so the count must skip it too.
      if (kind == kPrintItemLine || kind == kPrintItemFilledRect || kind == kPrintItemFramedRect ||
          kind == kPrintItemText) {
        ++pages;
        break;
      }
    }
  }
  return pages;
}

// About the size of the file: the content operators of each item, grown by a quarter by the
// encoding, and the objects of each page.
std::size_t EstimatedFileBytes(const CPrintDocument& document, int pages) {
  std::size_t content = 0;
  for (std::size_t i = 0; i < document.ItemCount(); ++i) {
    const PrintItemView item = document.Item(i);
    switch (item.kind) {
      case kPrintItemText:
        // Text costs its own bytes, about 64 bytes of operators, and 48 more per newline. Ten
        // texts of 20 characters with no newline give 840, then 1050 after encoding, plus 300 for
        // one page and 2048 for head and tail: 3398.
        content +=
            64 + item.text.size() +
            48 * static_cast<std::size_t>(std::count(item.text.begin(), item.text.end(), '\n'));
        break;
      case kPrintItemLine:
        content += 48;
        break;
      case kPrintItemFilledRect:
        content += 64;
        break;
      case kPrintItemFramedRect:
        content += 104;
        break;
      default:
        break;
    }
  }
  return content / 4 * 5 + 300 * static_cast<std::size_t>(pages) + 2048;
}

bool RenderInto(CPdfWriter& writer, const CPrintDocument& document, bool landscape) {
  // Landscape swaps the A4 sides to 842 × 595.
  const int width = landscape ? kPdfA4Height : kPdfA4Width;
  const int height = landscape ? kPdfA4Width : kPdfA4Height;
  const int pages = DrawnPages(document);
  writer.BeginKnownPages(width, height, pages);
  writer.ReserveOutput(EstimatedFileBytes(document, pages));
  writer.SetShortenTexts(document.builtByLayout);
  // The document's page rectangle is scaled into the whole PDF page, keeping its aspect ratio and
  // centred in both directions.
  const PageFit fit = FitPage(document.pageRect, toolkit::DT_CENTER | toolkit::DT_VCENTER,
                              Rect{0, 0, width, height});
  for (std::size_t i = 0; i < document.ItemCount(); ++i) {
    const PrintItemView item = document.Item(i);
    switch (item.kind) {
      case kPrintItemPageBreak:
        writer.NewPage();
        break;
      case kPrintItemLine: {
        const Rect r = fit.Map(item.rect);
        writer.SetLineColor(item.color);
        writer.Line(r.left, r.top, r.right, r.bottom);
        break;
      }
      case kPrintItemFilledRect:
        writer.FilledRect(item.color, fit.Map(item.rect));
        break;
      case kPrintItemFramedRect: {
        const Rect r = fit.Map(item.rect);
        writer.SetLineColor(0x000000);
        writer.Frame(r);
        // The fill is inset by one point on each side so the black frame stays visible around it.
        writer.FilledRect(item.color, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
        break;
      }
      case kPrintItemText:
        writer.SelectFont(item.face, item.bold, item.size);
        writer.SetTextColor(item.color);
        writer.Text(item.text, fit.Map(item.rect), item.flags | toolkit::DT_NOPREFIX);
        break;
      default:
        break;
    }
  }
  return writer.Finish();
}

}  // namespace

std::string RenderPdf(const CPrintDocument& document, bool landscape) {
  CPdfWriter writer;
  RenderInto(writer, document, landscape);
  return writer.Output();  // empty if the pages were miscounted
}

bool SavePrintDocumentAsPdf(const CPrintDocument& document, bool landscape, const std::string& path,
                            std::string* errorText) {
  CPdfWriter writer;
  // Nothing is written when rendering fails.
  return RenderInto(writer, document, landscape) && writer.Save(path, errorText);
}

bool WritePdfOrTell(const CPrintDocument& document, bool landscape, const std::string& path,
                    const MessageContext& messages) {
  // Failures from rendering and from writing both show the same message. The system's error text
  // is not requested here.
  if (SavePrintDocumentAsPdf(document, landscape, path)) return true;
  messages.Show(msg::kPdfNotCreated, MessageStyle::kInformation);
  return false;
}

}  // namespace odolux

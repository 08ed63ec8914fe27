#pragma once
// The PDF writer: turns a print document into a PDF 1.4 file of its own making, with the
// Helvetica and Helvetica-Bold core fonts in WinAnsiEncoding, ASCII85 content streams and CR LF
// line ends. It draws exactly what print documents hold: lines, filled and framed rectangles,
// single- and multi-line text in colour.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"

namespace odolux {

class CPrintDocument;
struct MessageContext;

// A4 in points.
inline constexpr int kPdfA4Width = 595;
inline constexpr int kPdfA4Height = 842;

// One colour component as the file writes it: hundredths rounded from v × 1000 / 256, always
// with a point ("1.00", "0.50", "0.08"), whatever the process locale.
std::string PdfColorComponent(int v);

// The ASCII85 encoding of the PDF standard, "~>" at the end, no line breaks.
std::string Ascii85(std::string_view data);

class CPdfWriter {
 public:
  // Clears the pages; font 0 (regular), size 10, text colour black. Sizes in points.
  void Begin(int pageWidth, int pageHeight);
  // The same for a caller that knows how many pages will have content: each page then goes
  // into the file as soon as it ends instead of being kept as text until Finish. Finish fails
  // (the output stays empty) when the count was wrong.
  void BeginKnownPages(int pageWidth, int pageHeight, int pages);
  // Room for a file of about this many bytes, so that a big file is not copied while it grows.
  void ReserveOutput(std::size_t bytes) { m_output.reserve(bytes); }
  // Texts that do not fit their rectangle lose characters at the end (documents built by a
  // layout).
  void SetShortenTexts(bool on) { m_shorten = on; }

  // Any face; bold selects Helvetica-Bold, else Helvetica.
  void SelectFont(std::string_view face, bool bold, int size);
  void SetTextColor(toolkit::Colorref color);
  void SetLineColor(toolkit::Colorref color);
  // Coordinates in points, origin top left.
  void Line(int x1, int y1, int x2, int y2);
  void Frame(const toolkit::Rect& rect);
  void FilledRect(toolkit::Colorref color, const toolkit::Rect& rect);
  // Width in points of a Windows-1252 text in the current size (Helvetica-Bold widths).
  int TextWidth(std::string_view winAnsi) const;
  // UTF-8 text in a rectangle with DrawText flags (DT_SINGLELINE, DT_VCENTER, DT_RIGHT,
  // DT_CENTER, DT_WORDBREAK).
  void Text(std::string_view utf8, const toolkit::Rect& rect, unsigned flags);
  // Ends the current page unless it is empty.
  void NewPage();
  // Ends the current page and generates the file; false when the page count given to
  // BeginKnownPages did not come true.
  bool Finish();

  // The operators of the page being drawn.
  const std::string& CurrentContent() const { return m_content; }
  const std::string& Output() const { return m_output; }
  int PageCount() const { return m_pageCount; }
  // Writes the generated file; an existing file is replaced only when the new one is complete.
  bool Save(const std::string& path, std::string* errorText = nullptr) const;

 private:
  void WriteHead(int pages);
  void WritePage(const std::string& content);
  void WriteTail();
  void DrawLine(std::string_view line, const toolkit::Rect& rect, unsigned flags, int baseline);
  // "x y w h re" of the rectangle in page coordinates (origin at the bottom left).
  void AppendRectangle(const toolkit::Rect& rect);
  std::vector<std::string> SplitLines(std::string_view winAnsi, int width, bool wordBreak) const;

  int m_width = kPdfA4Width;
  int m_height = kPdfA4Height;
  bool m_shorten = false;
  int m_font = 0;
  int m_size = 10;
  toolkit::Colorref m_textColor = 0;
  std::string m_content;
  std::vector<std::string> m_pages;  // finished pages not yet in the output
  int m_pageCount = 0;               // pages finished
  int m_knownPages = -1;             // pages announced by BeginKnownPages, -1 without
  std::string m_output;
  std::vector<std::size_t> m_offsets;  // of the objects written, from object 1
};

// Renders a print document on an A4 page in points (842 × 595 for the landscape document),
// the page fitted centred; returns the file's bytes.
std::string RenderPdf(const CPrintDocument& document, bool landscape);

// Renders and writes a print document; `errorText` (when given) receives the system's text of
// a failed write.
bool SavePrintDocumentAsPdf(const CPrintDocument& document, bool landscape, const std::string& path,
                            std::string* errorText = nullptr);
// The same, showing message 29126 when the file cannot be written ("Pdf erstellen", the PDF for
// mailing).
bool WritePdfOrTell(const CPrintDocument& document, bool landscape, const std::string& path,
                    const MessageContext& messages);

}  // namespace odolux

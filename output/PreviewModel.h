#pragma once
// What the print view and its page preview decide without a widget: the shown orientation, page
// and zoom, and the vertical scrolling of a zoomed page.
namespace odolux {

// The vertical scrolling of a zoomed page preview, in pixels.
class PreviewScroll {
 public:
  // The page is drawn `targetHeight` high into a client area `clientHeight` high. A changed
  // target size sets the range anew (0 … max(0, target − client)) and keeps the position in it.
  void SetTarget(int targetWidth, int targetHeight, int clientHeight);
  // Without zoom nothing scrolls.
  void Reset();

  void LineUp() { MoveBy(-kLineStep); }
  void LineDown() { MoveBy(kLineStep); }
  void PageUp() { MoveBy(-kPageStep); }
  void PageDown() { MoveBy(kPageStep); }
  // The mouse wheel moves by delta / −5 pixels (a notch of 120 scrolls 24 pixels down).
  void Wheel(int delta) { MoveBy(delta / -5); }
  void SetPosition(int position);

  int Position() const { return m_position; }
  int Maximum() const { return m_maximum; }

  static constexpr int kLineStep = 1;
  static constexpr int kPageStep = 10;

 private:
  void MoveBy(int delta) { SetPosition(m_position + delta); }
  int m_targetWidth = -1, m_targetHeight = -1;
  int m_maximum = 0;
  int m_position = 0;
};

// The height of a zoomed page: the client width times the page's height/width ratio; a page
// without a size counts as A4 (1.4142857 upright, 0.7070707 lying).
int ZoomedPageHeight(int clientWidth, int pageWidth, int pageHeight, bool landscape);

// The print view's state. The zoom flag lasts for the whole run; orientation and page are set
// by each print command.
class PrintViewState {
 public:
  // A print command filled the documents: the portrait document is shown first, or the
  // landscape one for a wide list (which also ends the zoom).
  void StartPrintout(bool landscapeFirst);
  // Shows the other document from its first page; the landscape document is never zoomed.
  void ToggleOrientation();
  // Zoom works on the portrait document only; false when nothing changed.
  bool ToggleZoom();
  // One page back (arrow 0) or forward (arrow 1) within 0 … pageCount − 1; false when the page
  // stays.
  bool StepPage(int arrow, int pageCount);

  bool Landscape() const { return m_landscape; }
  bool Zoom() const { return m_zoom; }
  int Page() const { return m_page; }

 private:
  bool m_landscape = false;
  bool m_zoom = false;
  int m_page = 0;
};

}  // namespace odolux

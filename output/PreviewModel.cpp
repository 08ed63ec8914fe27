/*
 * Tracks view state with no widget involved: PreviewScroll keeps a scroll position inside a range
 * derived from the drawn page height, and PrintViewState ties zoom to the portrait orientation.
 */
#include "output/PreviewModel.h"

#include <algorithm>

namespace odolux {

void PreviewScroll::SetTarget(int targetWidth, int targetHeight, int clientHeight) {
  // An unchanged target size returns early, keeping the position across repeated calls. A changed
  // client height on its own does not recompute the range.
  if (targetWidth == m_targetWidth && targetHeight == m_targetHeight) return;
  m_targetWidth = targetWidth;
  m_targetHeight = targetHeight;
  m_maximum = std::max(0, targetHeight - clientHeight);
  m_position = std::clamp(m_position, 0, m_maximum);
}

void PreviewScroll::Reset() {
  *this = PreviewScroll();
}

void PreviewScroll::SetPosition(int position) {
  m_position = std::clamp(position, 0, m_maximum);
}

int ZoomedPageHeight(int clientWidth, int pageWidth, int pageHeight, bool landscape) {
  if (pageWidth > 0 && pageHeight > 0) {
    // The product is taken in 64 bits. Client width 600 on a 595 × 842 page gives 505200 / 595 =
    // 849.
    return static_cast<int>(static_cast<long long>(clientWidth) * pageHeight / pageWidth);
  }
  return static_cast<int>(clientWidth * (landscape ? 0.7070707 : 1.4142857));
}

void PrintViewState::StartPrintout(bool landscapeFirst) {
  m_landscape = landscapeFirst;
  if (landscapeFirst) m_zoom = false;
  m_page = 0;
}

void PrintViewState::ToggleOrientation() {
  m_landscape = !m_landscape;
  if (m_landscape) m_zoom = false;
  m_page = 0;
}

bool PrintViewState::ToggleZoom() {
  if (m_landscape) return false;
  m_zoom = !m_zoom;
  return true;
}

bool PrintViewState::StepPage(int arrow, int pageCount) {
  // Page 0 is the last page even when pageCount is 0 or less. Any arrow other than 0 moves
  // forward.
  const int last = std::max(1, pageCount) - 1;
  const int next = std::clamp(m_page + (arrow == 0 ? -1 : 1), 0, last);
  if (next == m_page) return false;
  m_page = next;
  return true;
}

}  // namespace odolux

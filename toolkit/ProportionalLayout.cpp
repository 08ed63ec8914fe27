/*
 * Records a client size and the rectangles of its controls once, then scales each rectangle from
 * that record for any later client size, so repeated resizes do not compound rounding. Callers
 * Record first, check CanApply, then Place each index of Controls().
 */
#include "toolkit/ProportionalLayout.h"

namespace odolux::toolkit {

void ProportionalLayout::Record(int clientWidth, int clientHeight,
                                std::vector<RecordedControl> controls) {
  width_ = clientWidth;
  height_ = clientHeight;
  // Controls beyond kMaxControls are dropped and never placed.
  if (controls.size() > kMaxControls) controls.resize(kMaxControls);
  controls_ = std::move(controls);
}

bool ProportionalLayout::CanApply(int clientWidth, int clientHeight) const {
  return clientWidth > 0 && clientHeight > 0 && width_ > 0 && height_ > 0 && controls_.size() > 1;
}

Rect ProportionalLayout::Place(std::size_t i, int clientWidth, int clientHeight) const {
  // at() throws std::out_of_range for an index outside the recorded controls.
  const RecordedControl& c = controls_.at(i);
  double fx = static_cast<double>(clientWidth) / width_;
  double fy = static_cast<double>(clientHeight) / height_;
  // Values are scaled and truncated toward zero. Example: left 100 and width 50 recorded at width
  // 400, placed at width 600, give left 150 and width 75.
  int left = static_cast<int>(c.rect.left * fx);
  int top = static_cast<int>(c.rect.top * fy);
  int width = static_cast<int>(c.rect.Width() * fx);
  int height = static_cast<int>(c.rect.Height() * fy);
  // Positions always scale; combo heights and bitmap sizes stay as recorded.
  if (c.isCombo) height = c.rect.Height();
  if (c.isBitmap) {
    width = c.rect.Width();
    height = c.rect.Height();
  }
  return {left, top, left + width, top + height};
}

}  // namespace odolux::toolkit

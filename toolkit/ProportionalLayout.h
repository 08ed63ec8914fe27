#pragma once
// The proportional layout of full-window views: the geometry recorded once at initialisation
// and the controls placed from it on every resize (no accumulated rounding).
#include <cstddef>
#include <vector>

#include "toolkit/Geometry.h"

namespace odolux::toolkit {

struct RecordedControl {
  int id = 0;
  Rect rect;              // client coordinates at recording time
  bool isCombo = false;   // keeps its height
  bool isBitmap = false;  // keeps its width and height
};

class ProportionalLayout {
 public:
  static constexpr int kMaxControls = 199;

  void Record(int clientWidth, int clientHeight, std::vector<RecordedControl> controls);
  // False when nothing is to be done: an empty client area or at most one recorded control.
  bool CanApply(int clientWidth, int clientHeight) const;
  // The new rectangle of control i for the given client size.
  Rect Place(std::size_t i, int clientWidth, int clientHeight) const;
  const std::vector<RecordedControl>& Controls() const { return controls_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<RecordedControl> controls_;
};

}  // namespace odolux::toolkit

#pragma once
// The DrawText format flags that texts are drawn with everywhere (screen, preview, paper), with
// the classic values that stored print documents use.
namespace odolux::toolkit {

enum DrawTextFlag : unsigned {
  DT_LEFT = 0x0,
  DT_TOP = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_NOPREFIX = 0x800,
  DT_END_ELLIPSIS = 0x8000,
};

}  // namespace odolux::toolkit

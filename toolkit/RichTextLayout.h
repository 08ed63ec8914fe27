#pragma once
// The markup of the rich text panel: its own tag set (separators, tab stops, images, buttons in
// the text) and the automatic detection of web and mail addresses. One routine lays the text out
// for measuring and for drawing; the panel widget paints the resulting display list.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"
#include "toolkit/TextMeasurer.h"

namespace odolux::toolkit {

struct RichTextStyle {
  FontSpec baseFont;  // size10 0 means 9 pt
  Colorref textColor = Rgb(0, 0, 0);
  Colorref background = Rgb(255, 255, 255);
  Colorref red = Rgb(200, 10, 0);
  Colorref blue = Rgb(0, 51, 153);
  Colorref green = Rgb(0, 100, 0);
  Colorref heading = Rgb(0, 51, 153);
  Colorref line = Rgb(224, 224, 224);
  Colorref highlight = Rgb(51, 153, 255);
  Colorref highlightText = Rgb(255, 255, 255);
  int marginLeft = 3, marginTop = 2, marginRight = 3, marginBottom = 2;
  int imageSize = 16;
  // Size of bitmap resource `id` ({0,0} when missing), and of the owner's panel bitmap.
  std::function<Point(int id)> bitmapSize;
  Point panelBitmapSize;
  const std::set<int>* selectedWords = nullptr;
};

enum class HotAreaKind { kWeb = 1, kMail = 2, kButton = 3 };

struct HotArea {
  Rect rect;  // in text coordinates
  HotAreaKind kind = HotAreaKind::kWeb;
  std::string address;  // web address as written, or the mail address without "mailto:"
};

struct RichTextOp {
  enum class Kind { kText, kFill, kLine, kImage, kBitmap, kPanelBitmap };
  Kind kind = Kind::kText;
  Rect rect;
  std::string text;
  FontSpec font;
  Colorref color = 0;
  int id = 0;  // image index or bitmap resource id
};

struct RichTextLayout {
  static constexpr int kMaxHotAreas = 20;
  static constexpr int kRespondingHotAreas = 10;
  static constexpr int kMaxAddresses = 10;

  std::vector<RichTextOp> ops;
  std::vector<HotArea> hotAreas;
  std::vector<Rect> wordRects;     // every word, in text order (selection)
  std::vector<std::string> words;  // the words as drawn
  int height = 0;                  // text height including the top and bottom margins
  int lineStep = 0;                // the default line height, also the scroll step

  // Index of the responding hot area at p (text coordinates), -1 for none.
  int HotAreaAt(Point p) const;
};

RichTextLayout LayoutRichText(std::string_view text, int width, const RichTextStyle& style,
                              const TextMeasurer& measurer);

}  // namespace odolux::toolkit

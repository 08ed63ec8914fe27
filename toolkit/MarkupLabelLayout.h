#pragma once
// The markup of labels: its 34 tags, the tokenizer and the layout that draws, measures the
// height or measures the widest line of a text. The layout produces a display list that the
// label widget paints, so that wrapping, heights and link areas are plain, testable logic.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"
#include "toolkit/TextMeasurer.h"

namespace odolux::toolkit {

enum class LabelTag {
  kBold,
  kBoldEnd,
  kUnderline,
  kUnderlineEnd,
  kLink,
  kLinkEnd,
  kBig,
  kBigEnd,
  kHeading,
  kHeadingEnd,
  kBreak,
  kHalfBreak,
  kLine,
  kGrayLine,
  kBlue,
  kRed,
  kGreen,
  kGray,
  kBlueEnd,
  kRedEnd,
  kGreenEnd,
  kGrayEnd,
  kSquareWhite,
  kSquareBlue,
  kSquareGreen,
  kSquareYellow,
  kSquareRed,
  kImageView,
  kImageGear,
  kImageTablet,
  kRight,
  kMark,
  kMarkEnd,
  kTab,
};

struct LabelToken {
  bool isTag = false;
  LabelTag tag = LabelTag::kBold;
  std::string word;  // for words: the text, including one trailing blank when one followed
  std::string raw;   // for tags: the tag as written
};

// Splits a label text into words and tags. Unknown tags become words without their ">".
std::vector<LabelToken> TokenizeLabelMarkup(std::string_view text);

struct LabelStyle {
  FontSpec baseFont;             // size10 0 means 9 pt
  int bigSize10 = 100;           // "<big>"
  int headingSize10 = 120;       // "<h1>", kSettingHeadingSize
  bool divideFontSizes = false;  // kSettingDivideFontSizes
  Colorref textColor = Rgb(0, 0, 0);
  Colorref blue = Rgb(0, 51, 153);
  Colorref blueDisabled = Rgb(140, 140, 140);
  Colorref red = Rgb(205, 10, 0);
  Colorref green = Rgb(0, 100, 0);
  Colorref gray = Rgb(192, 192, 192);
  Colorref link = Rgb(0, 51, 153);
  Colorref line = Rgb(210, 220, 235);
  Colorref grayLine = Rgb(224, 224, 224);
  Colorref mark = Rgb(255, 220, 120);
  bool underlineLinks = true;
  bool enabled = true;
  int margin = 4;
  int tabPosition = 0;
  // Help panels know only b, u, link, big, br, line, blue, red, h1 (and their closing tags);
  // any other tag is drawn as text.
  bool helpTagsOnly = false;

  // The palette-dependent fields from the current UI appearance.
  static LabelStyle FromAppearance();
};

struct LabelOp {
  enum class Kind { kText, kFill, kLine, kSquare, kImage };
  Kind kind = Kind::kText;
  Rect rect;        // text: the line box from the pen to the right edge; others: the shape
  int textTop = 0;  // text: top of the glyph box (baseline alignment of mixed fonts)
  std::string text;
  FontSpec font;
  Colorref color = 0;  // text, fill, line or square colour
  bool alignRight = false;
  int image = -1;  // kImage: 0 view, 1 gear, 2 tablet
};

// One link: a single strip, or (over several lines) a first strip from its start to the right
// edge, full-width strips between and a last strip up to its end.
struct LabelLink {
  Rect bounds;  // from the start to the right edge of the area (multi-line)
  int firstLineBottom = 0;
  int lastLineTop = 0;
  int endX = 0;
  int areaLeft = 0;
  bool multiLine = false;
  bool Contains(Point p) const;
};

struct LabelLayout {
  std::vector<LabelOp> ops;
  std::vector<LabelLink> links;
  int height = 0;      // bottom of the last line minus the area's top
  int widestLine = 0;  // widest line, the last one included
  int lineHeight = 0;  // default line height (heading font)

  // Index of the link under p, -1 for none.
  int LinkAt(Point p) const;
};

// Lays the text out in `area`. Display operations are collected only when `collectOps`.
LabelLayout LayoutLabelMarkup(std::string_view text, const Rect& area, const LabelStyle& style,
                              const TextMeasurer& measurer, bool collectOps = true);

// Whether the text contains a "<link>" tag (letter case ignored).
bool LabelTextHasLink(std::string_view text);

// ASCII-only lower case, for comparing tags.
std::string AsciiLower(std::string_view s);

}  // namespace odolux::toolkit

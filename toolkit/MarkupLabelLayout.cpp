/*
 * Tokenizes label markup and lays the tokens out into a display list of text, fill, line, square
 * and image operations, plus clickable link areas. TokenizeLabelMarkup splits the text into words
 * and known tags. LabelLayouter then walks the tokens once, keeping a pen position, the current
 * line's top and height, and the font, colour and link state. Tags change that state or emit
 * shapes; words are measured with the TextMeasurer and wrapped. With collectOps false the same
 * pass only yields the height and the widest line. LinkAt hit-tests the finished links.
 */
#include "toolkit/MarkupLabelLayout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/LiteralMarkup.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"

namespace odolux::toolkit {

// Only the bytes A to Z change, so the bytes of multi-byte UTF-8 characters, all of which are 0x80
// or above, pass through unchanged.
std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

// Names are matched against the lower-cased token, so "<B>" or "<Link>" also match.
constexpr std::array<std::pair<std::string_view, LabelTag>, 34> kTags = {{
    {"<b>", LabelTag::kBold},
    {"</b>", LabelTag::kBoldEnd},
    {"<u>", LabelTag::kUnderline},
    {"</u>", LabelTag::kUnderlineEnd},
    {"<link>", LabelTag::kLink},
    {"</link>", LabelTag::kLinkEnd},
    {"<big>", LabelTag::kBig},
    {"</big>", LabelTag::kBigEnd},
    {"<h1>", LabelTag::kHeading},
    {"</h1>", LabelTag::kHeadingEnd},
    {"<br>", LabelTag::kBreak},
    {"<br.5>", LabelTag::kHalfBreak},
    {"<line>", LabelTag::kLine},
    {"<grayline>", LabelTag::kGrayLine},
    {"<blue>", LabelTag::kBlue},
    {"<red>", LabelTag::kRed},
    {"<green>", LabelTag::kGreen},
    {"<gray>", LabelTag::kGray},
    {"</blue>", LabelTag::kBlueEnd},
    {"</red>", LabelTag::kRedEnd},
    {"</green>", LabelTag::kGreenEnd},
    {"</gray>", LabelTag::kGrayEnd},
    {"<iwhite>", LabelTag::kSquareWhite},
    {"<iblue>", LabelTag::kSquareBlue},
    {"<igreen>", LabelTag::kSquareGreen},
    {"<iyellow>", LabelTag::kSquareYellow},
    {"<ired>", LabelTag::kSquareRed},
    {"<iview>", LabelTag::kImageView},
    {"<igear>", LabelTag::kImageGear},
    {"<itablet>", LabelTag::kImageTablet},
    {"<right>", LabelTag::kRight},
    {"<mark>", LabelTag::kMark},
    {"</mark>", LabelTag::kMarkEnd},
    {"<tab>", LabelTag::kTab},
}};

// The token must equal a name exactly, brackets included; "<tab 2>" or "<tab45>" are not tags.
bool FindTag(std::string_view token, LabelTag* tag) {
  std::string lower = AsciiLower(token);
  for (const auto& [name, value] : kTags) {
    if (lower == name) {
      *tag = value;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<LabelToken> TokenizeLabelMarkup(std::string_view text) {
  std::vector<LabelToken> tokens;
  size_t i = 0;
  while (i < text.size()) {
    LabelToken t;
    // Word branch: it runs to the next blank or the next non-literal "<". For example, "Hallo
    // <b>Welt" gives the word "Hallo " with its blank, the tag, then "Welt".
    if (text[i] != '<' || IsLiteralAngle(text, i)) {
      // A "<" made literal by LiteralMarkup is part of the word and drawn without its mark.
      size_t end = i;
      while (end < text.size() && text[end] != ' ' &&
             (text[end] != '<' || IsLiteralAngle(text, end)))
        ++end;
      t.word = WithoutLiteralMarks(text.substr(i, end - i));
      i = end;
      if (i < text.size() && text[i] == ' ') {
        t.word += ' ';
        ++i;
      }
    } else {
      // The search stops at the first ">" or blank after "<", so a "<" followed by a blank before
      // any ">" is never a tag.
      size_t end = text.find_first_of("> ", i + 1);
      if (end == std::string_view::npos) {
        t.word = std::string(text.substr(i));  // unterminated: plain text to the end
        i = text.size();
      } else if (text[end] == '>') {
        std::string_view whole = text.substr(i, end + 1 - i);
        if (FindTag(whole, &t.tag)) {
          t.isTag = true;
          t.raw = std::string(whole);
        } else {
          // An unknown tag "<x>" becomes the word "<x".
          t.word = std::string(whole.substr(0, whole.size() - 1));
        }
        i = end + 1;
      } else {
        // For "a < b" this yields the word "<". The blank after it is skipped here rather than
        // appended, unlike the blank after an ordinary word.
        t.word = std::string(text.substr(i, end - i));
        i = end + 1;
      }
    }
    // Tokens with neither a tag nor text, for instance a word emptied by WithoutLiteralMarks, are
    // dropped.
    if (t.isTag || !t.word.empty()) tokens.push_back(std::move(t));
  }
  return tokens;
}

// This scans the raw text rather than the tokens.
bool LabelTextHasLink(std::string_view text) {
  return AsciiLower(text).find("<link>") != std::string::npos;
}

// Only the palette colours and the two size settings come from the appearance; every other field
// keeps its default. A heading size of zero or less falls back to 120.
LabelStyle LabelStyle::FromAppearance() {
  const UiAppearance& a = UiAppearance::Current();
  LabelStyle s;
  s.blue = a.Palette(kPaletteBlue);
  s.blueDisabled = a.Palette(kPaletteBlueDisabled);
  s.red = a.Palette(kPaletteRed);
  s.link = a.Palette(kPaletteLink);
  s.line = a.Palette(kPaletteLine);
  s.grayLine = a.Palette(kPaletteFramePen);
  s.headingSize10 = a.Setting(kSettingHeadingSize) > 0 ? a.Setting(kSettingHeadingSize) : 120;
  s.divideFontSizes = a.Setting(kSettingDivideFontSizes) != 0;
  return s;
}

// For a multi-line link, the first strip starts at bounds.left, and the middle and last strips
// start at areaLeft. The last strip ends at endX. Example: a link starts at x 120 on the line at
// top 10 (height 20) and ends at x 60 on the line at top 50. Then (100,15) is outside, (30,35) is
// inside and (70,55) is outside.
bool LabelLink::Contains(Point p) const {
  if (!multiLine) return bounds.Contains(p);
  if (p.y < bounds.top || p.y >= bounds.bottom) return false;
  if (p.y < firstLineBottom) return p.x >= bounds.left && p.x < bounds.right;
  if (p.y < lastLineTop) return p.x >= areaLeft && p.x < bounds.right;
  return p.x >= areaLeft && p.x < endX;
}

// The first containing link wins; the result indexes links.
int LabelLayout::LinkAt(Point p) const {
  for (size_t i = 0; i < links.size(); ++i)
    if (links[i].Contains(p)) return static_cast<int>(i);
  return -1;
}

namespace {

enum class SizeKind { kBase, kBig, kHeading };

// These are the only tags honoured when helpTagsOnly is set. Half break, gray line, green, gray,
// squares, images, right, mark and tab are then drawn as their raw text.
bool IsHelpTag(LabelTag t) {
  switch (t) {
    case LabelTag::kBold:
    case LabelTag::kBoldEnd:
    case LabelTag::kUnderline:
    case LabelTag::kUnderlineEnd:
    case LabelTag::kLink:
    case LabelTag::kLinkEnd:
    case LabelTag::kBig:
    case LabelTag::kBigEnd:
    case LabelTag::kBreak:
    case LabelTag::kLine:
    case LabelTag::kBlue:
    case LabelTag::kBlueEnd:
    case LabelTag::kRed:
    case LabelTag::kRedEnd:
    case LabelTag::kHeading:
    case LabelTag::kHeadingEnd:
      return true;
    default:
      return false;
  }
}

class LabelLayouter {
 public:
  // The three fonts and the metrics are fixed once here. Every line starts with the heading font's
  // height, so base-font lines leave room for a heading.
  LabelLayouter(const Rect& area, const LabelStyle& style, const TextMeasurer& m, bool ops)
      : area_(area), style_(style), m_(m), collect_(ops) {
    FontSpec base = style.baseFont;
    // A base size of 0 or less means 90, that is 9 pt.
    if (base.size10 <= 0) base.size10 = 90;
    int dpi = m.Dpi();
    base_ = base;
    big_ = base.Sized(ScaleFontSize(style.bigSize10, dpi, style.divideFontSizes));
    heading_ = base.Sized(ScaleFontSize(style.headingSize10, dpi, style.divideFontSizes));
    // Big and heading fonts are forced to normal weight whatever the base font's weight; the bold
    // tag can still raise them to 700.
    big_.weight = heading_.weight = 400;
    FontMetrics hm = m.Metrics(heading_);
    FontMetrics bm = m.Metrics(base_);
    defaultLine_ = hm.height + hm.externalLeading;
    // Shifts base-font text down so its baseline meets the heading line's baseline, by at least 2
    // px. Example: heading ascent 16 with leading 2 against base ascent 11 with leading 1 gives 6.
    baseOffset_ = std::max(2, hm.ascent + hm.externalLeading - bm.ascent - bm.externalLeading);
    headingExtent_ = hm.height;
    left_ = area.left + style.margin;
    right_ = area.right - style.margin;
    pen_ = left_;
    top_ = area.top;
    lineHeight_ = defaultLine_;
    color_ = style.textColor;
  }

  LabelLayout Run(std::string_view text) {
    hasLink_ = LabelTextHasLink(text);
    for (const LabelToken& t : TokenizeLabelMarkup(text)) {
      // With helpTagsOnly, a tag outside the help set is laid out as its text as written.
      if (t.isTag && (!style_.helpTagsOnly || IsHelpTag(t.tag)))
        Tag(t.tag);
      else
        Word(t.isTag ? t.raw : t.word);
    }
    // The height includes the last line's height even when that line is empty.
    out_.height = top_ + lineHeight_ - area_.top;
    // The pen's run on the last line never passed through NewLine, so it is counted here.
    out_.widestLine = std::max(widest_, pen_ - left_);
    out_.lineHeight = defaultLine_;
    // The layout is moved out, so a layouter serves one Run only.
    return std::move(out_);
  }

 private:
  FontSpec Font() const {
    // Bold overrides the weight of any size; underline follows the current tag state.
    FontSpec f = kind_ == SizeKind::kBase ? base_ : kind_ == SizeKind::kBig ? big_ : heading_;
    if (bold_) f.weight = 700;
    f.underline = underline_;
    return f;
  }

  // The widest line is taken before the pen returns to the left. If a link is open and still on
  // its start line, that line's height is kept for the link's first strip.
  void NewLine(int height) {
    widest_ = std::max(widest_, pen_ - left_);
    if (inLink_ && top_ == linkStartTop_) firstLinkLineHeight_ = lineHeight_;
    top_ += lineHeight_;
    lineHeight_ = height;
    pen_ = left_;
  }

  // Starts a new line when `width` does not fit the rest but fits an empty line.
  bool WrapFor(int width) {
    // Wrapping needs all three conditions. At left 4, right 196 and pen 150, a 60 px word wraps
    // because 210 > 196 and 60 <= 192. A 200 px word never wraps and overflows the right edge. A
    // word at the start of a line is never moved.
    if (pen_ + width > right_ && width <= right_ - left_ && pen_ > left_) {
      NewLine(defaultLine_);
      return true;
    }
    return false;
  }

  // The link start is recorded at "<link>". If the link's first word wrapped, the start moves to
  // the new line, so the first strip does not begin at the end of the previous line.
  void LinkWordPlaced(bool wrapped) {
    if (!linkFirstWordPending_) return;
    linkFirstWordPending_ = false;
    if (wrapped) {
      linkStartX_ = pen_;
      linkStartTop_ = top_;
    }
  }

  void Word(const std::string& word) {
    FontSpec font = Font();
    int w = m_.Width(font, word);
    bool wrapped = WrapFor(w);
    LinkWordPlaced(wrapped);
    // Overflowing words count at their full width.
    widest_ = std::max(widest_, pen_ + w - left_);
    if (collect_) {
      if (mark_) {
        LabelOp fill;
        fill.kind = LabelOp::Kind::kFill;
        // The marker fill is clipped at the right margin, while the text is not.
        fill.rect = {pen_, top_, std::min(pen_ + w, right_), top_ + lineHeight_};
        fill.color = style_.mark;
        out_.ops.push_back(fill);
      }
      LabelOp op;
      op.kind = LabelOp::Kind::kText;
      op.rect = {pen_, top_, right_, top_ + lineHeight_};
      // Only base-size text is lowered by baseOffset_; big and heading text sits at the line top.
      op.textTop = kind_ == SizeKind::kBase ? top_ + baseOffset_ : top_;
      op.text = word;
      op.font = font;
      op.color = color_;
      op.alignRight = right_next_;
      out_.ops.push_back(std::move(op));
    }
    pen_ += w;
    // After "<right>", only the next word is flagged right-aligned, and the line ends after it.
    if (right_next_) {
      right_next_ = false;
      NewLine(defaultLine_);
    }
  }

  void Square(Colorref c) {
    // A square takes a fixed 20 px. It moves to a new line when less than 20 px remain, unless the
    // area itself is that narrow.
    if (right_ - pen_ < 20 && right_ - left_ > 20) NewLine(defaultLine_);
    // A square never wraps through WrapFor, so it never moves a pending link start.
    LinkWordPlaced(false);
    if (collect_) {
      LabelOp op;
      op.kind = LabelOp::Kind::kSquare;
      op.rect = {pen_ + 4, top_ + 1, pen_ + 16, top_ + 14};
      op.color = c;
      out_.ops.push_back(op);
    }
    pen_ += 20;
    widest_ = std::max(widest_, pen_ - left_);
  }

  void Image(int index) {
    // The image size follows the current font height, limited to 8..32 px. The advance adds a gap
    // of a quarter of the size, at least 2: height 16 gives size 16 and advance 20.
    int size = std::clamp(m_.Metrics(Font()).height, 8, 32);
    int advance = size + std::max(2, size / 4);
    bool wrapped = WrapFor(advance);
    LinkWordPlaced(wrapped);
    if (collect_) {
      LabelOp op;
      op.kind = LabelOp::Kind::kImage;
      // The image is centred vertically in the current line height.
      int y = top_ + (lineHeight_ - size) / 2;
      op.rect = {pen_, y, pen_ + size, y + size};
      op.image = index;
      op.color = color_;
      out_.ops.push_back(op);
    }
    pen_ += advance;
    widest_ = std::max(widest_, pen_ - left_);
  }

  void HorizontalLine(Colorref c) {
    // A rule always starts a new line. It is drawn 4 px beyond each margin and 1 px high at 2 px
    // down, and top_ then moves 4 px so the next line clears it.
    NewLine(defaultLine_);
    if (collect_) {
      LabelOp op;
      op.kind = LabelOp::Kind::kLine;
      op.rect = {left_ - 4, top_ + 2, right_ + 4, top_ + 3};
      op.color = c;
      out_.ops.push_back(op);
    }
    top_ += 4;
  }

  void Tag(LabelTag tag) {
    switch (tag) {
      case LabelTag::kBold:
        bold_ = true;
        break;
      case LabelTag::kBoldEnd:
        bold_ = false;
        break;
      case LabelTag::kUnderline:
        underline_ = true;
        break;
      case LabelTag::kUnderlineEnd:
        underline_ = false;
        break;
      case LabelTag::kLink:
        // The link colour is gray when the style is disabled. The start recorded here may still be
        // moved by LinkWordPlaced.
        underline_ = style_.underlineLinks;
        color_ = style_.enabled ? style_.link : style_.gray;
        inLink_ = true;
        linkFirstWordPending_ = true;
        linkStartX_ = pen_;
        linkStartTop_ = top_;
        break;
      case LabelTag::kLinkEnd:
        EndLink();
        break;
      case LabelTag::kBig:
        kind_ = SizeKind::kBig;
        break;
      case LabelTag::kBigEnd:
      // Either closing tag returns to the base size, whichever size is active.
      case LabelTag::kHeadingEnd:
        kind_ = SizeKind::kBase;
        break;
      case LabelTag::kHeading:
        kind_ = SizeKind::kHeading;
        // The pen returns to the area's top-left, so the heading starts the first line whatever
        // came before it.
        pen_ = left_;
        top_ = area_.top;
        lineHeight_ = headingExtent_;
        break;
      case LabelTag::kBreak:
        // "<br>" keeps the current line height for the next line; "<br.5>" starts the next line
        // with half of it.
        NewLine(lineHeight_);
        break;
      case LabelTag::kHalfBreak:
        NewLine(lineHeight_ / 2);
        break;
      case LabelTag::kLine:
        HorizontalLine(style_.line);
        break;
      case LabelTag::kGrayLine:
        HorizontalLine(style_.grayLine);
        break;
      case LabelTag::kBlue:
        // In a disabled label, blue text stays blue when the text contains a link.
        color_ = (style_.enabled || hasLink_) ? style_.blue : style_.blueDisabled;
        break;
      case LabelTag::kRed:
        color_ = style_.red;
        break;
      case LabelTag::kGreen:
        color_ = style_.green;
        break;
      case LabelTag::kGray:
        color_ = style_.gray;
        break;
      case LabelTag::kBlueEnd:
      case LabelTag::kRedEnd:
      case LabelTag::kGreenEnd:
      case LabelTag::kGrayEnd:
        // Closing any colour returns to the text colour rather than an enclosing one.
        color_ = style_.textColor;
        break;
      case LabelTag::kSquareWhite:
        Square(Rgb(255, 255, 255));
        break;
      case LabelTag::kSquareBlue:
        Square(Rgb(170, 204, 255));
        break;
      case LabelTag::kSquareGreen:
        Square(Rgb(194, 255, 204));
        break;
      case LabelTag::kSquareYellow:
        Square(Rgb(245, 245, 170));
        break;
      case LabelTag::kSquareRed:
        Square(Rgb(255, 200, 200));
        break;
      case LabelTag::kImageView:
        Image(0);
        break;
      case LabelTag::kImageGear:
        Image(1);
        break;
      case LabelTag::kImageTablet:
        Image(2);
        break;
      case LabelTag::kRight:
        right_next_ = true;
        break;
      case LabelTag::kMark:
        mark_ = true;
        break;
      case LabelTag::kMarkEnd:
        mark_ = false;
        break;
      case LabelTag::kTab:
        // The tab position is absolute from the left margin, so the pen may move backwards.
        pen_ = left_ + style_.tabPosition;
        break;
    }
  }

  // Underline and colour are reset even without an open link. A link that stayed on one line gets
  // a single strip; otherwise the strips are described by the first line's bottom and the last
  // line's top.
  void EndLink() {
    underline_ = false;
    color_ = style_.textColor;
    if (!inLink_) return;
    inLink_ = false;
    linkFirstWordPending_ = false;
    LabelLink link;
    link.areaLeft = area_.left;
    link.endX = pen_;
    if (top_ == linkStartTop_) {
      link.bounds = {linkStartX_, top_, pen_, top_ + lineHeight_};
    } else {
      link.multiLine = true;
      // A multi-line link's bounds reach the area's right edge, not the margin.
      link.bounds = {linkStartX_, linkStartTop_, area_.right, top_ + lineHeight_};
      link.firstLineBottom = linkStartTop_ + firstLinkLineHeight_;
      link.lastLineTop = top_;
    }
    out_.links.push_back(link);
  }

  Rect area_;
  // The style and the measurer are held by reference and must outlive the layouter;
  // LayoutLabelMarkup keeps both alive for the whole call.
  const LabelStyle& style_;
  const TextMeasurer& m_;
  bool collect_;
  FontSpec base_, big_, heading_;
  int defaultLine_ = 0, baseOffset_ = 0, headingExtent_ = 0;
  // pen_ is the x of the next item, and top_ with lineHeight_ describes the current line.
  int left_ = 0, right_ = 0, pen_ = 0, top_ = 0, lineHeight_ = 0, widest_ = 0;
  SizeKind kind_ = SizeKind::kBase;
  bool bold_ = false, underline_ = false, mark_ = false, right_next_ = false;
  bool hasLink_ = false, inLink_ = false, linkFirstWordPending_ = false;
  // linkStartX_ and linkStartTop_ mark where the open link begins; firstLinkLineHeight_ is that
  // line's height, taken when the line ends.
  int linkStartX_ = 0, linkStartTop_ = 0, firstLinkLineHeight_ = 0;
  Colorref color_ = 0;
  LabelLayout out_;
};

}  // namespace

LabelLayout LayoutLabelMarkup(std::string_view text, const Rect& area, const LabelStyle& style,
                              const TextMeasurer& measurer, bool collectOps) {
  // A fresh layouter per call, so no state carries over between texts.
  return LabelLayouter(area, style, measurer, collectOps).Run(text);
}

}  // namespace odolux::toolkit

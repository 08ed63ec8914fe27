/*
 * Turns rich-text markup into a display list: Run flattens line breaks, Tokenize splits the text
 * into tag and word tokens, and each token goes to Tag, or to Word when it is no known tag. The
 * layouter keeps a pen (x_, y_), the current line height lh_, the indent, the font and the colour.
 * Words and pictures wrap at right_, and tags change this state or start lines. Ops, word
 * rectangles and hot areas collect in out_.
 */
#include "toolkit/RichTextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/LiteralMarkup.h"
#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/Scale.h"

namespace odolux::toolkit {

int RichTextLayout::HotAreaAt(Point p) const {
  // Up to 20 hot areas are stored, but only the first 10 respond; a point inside a later one gives
  // -1.
  int n = std::min<int>(static_cast<int>(hotAreas.size()), kRespondingHotAreas);
  for (int i = 0; i < n; ++i)
    if (hotAreas[i].rect.Contains(p)) return i;
  return -1;
}

namespace {

// A tag runs from "<" through ">", but a space ends it early: "<b x>" gives "<b", " ", "x>". A
// word keeps its trailing spaces and stops before "<": "Hi <b>you" gives "Hi ", "<b>", "you".
std::vector<std::string> Tokenize(std::string_view text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    size_t end;
    if (text[i] == '<') {
      end = text.find_first_of("> ", i + 1);
      if (end == std::string_view::npos)
        end = text.size();
      else if (text[end] == '>')
        ++end;
    } else {
      end = text.find_first_of(" <", i);
      if (end == std::string_view::npos) end = text.size();
      if (end < text.size() && text[end] == ' ') {
        end = text.find_first_not_of(' ', end);
        if (end == std::string_view::npos) end = text.size();
      }
    }
    tokens.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

// "<tab45>" with prefix "<tab" gives 45; false when the rest is no number or no ">" ends it.
bool TagNumber(const std::string& lower, std::string_view prefix, int* value) {
  // At least one character must lie between the prefix and ">", and all of it must be a number:
  // "<tab>" and "<tab4x>" fail, while "<tab-5>" gives -5.
  if (lower.size() < prefix.size() + 2 || lower.compare(0, prefix.size(), prefix) != 0 ||
      lower.back() != '>')
    return false;
  const char* first = lower.data() + prefix.size();
  const char* last = lower.data() + lower.size() - 1;
  auto [ptr, ec] = std::from_chars(first, last, *value);
  if (ec != std::errc() || ptr != last) return false;
  // Absurd positions and sizes are limited so that coordinates never overflow.
  *value = std::clamp(*value, -100000, 100000);
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && AsciiLower(s.substr(0, prefix.size())) == prefix;
}

class RichLayouter {
 public:
  RichLayouter(int width, const RichTextStyle& s, const TextMeasurer& m)
      : s_(s), m_(m), dpi_(m.Dpi()) {
    normal_ = s.baseFont;
    if (normal_.size10 <= 0) normal_.size10 = 90;
    bold_ = normal_.Bold();
    link_ = normal_;
    link_.underline = true;
    heading_ = FontSpec{};
    heading_.size10 = 120;
    int h = m.Metrics(normal_).height;
    // A line is a quarter taller than the font: the fixed measurer's 12 px at 9 pt gives 15.
    defaultLine_ = h + h / 4;
    left_ = s.marginLeft;
    right_ = width - s.marginRight;
    indent_ = left_;
    x_ = left_;
    y_ = s.marginTop;
    lh_ = defaultLine_;
    color_ = s.textColor;
  }

  RichTextLayout Run(std::string_view input) {
    std::string text(input);
    // Source line breaks only separate words; lines break only by wrapping, <br>, <hr> and
    // <newline n>.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    for (const std::string& t : Tokenize(text)) {
      // Tokens are never empty. A "<" token that Tag does not know, such as "<b" or "<tab0>", is
      // drawn as a word.
      if (t[0] != '<' || !Tag(t)) Word(WithoutLiteralMarks(t));
    }
    out_.height = y_ + lh_ + s_.marginBottom;
    out_.lineStep = defaultLine_;
    return std::move(out_);
  }

 private:
  int S(int px) const { return ScaleSize(px, dpi_); }

  void NewLine(int down) {
    y_ += down;
    lh_ = defaultLine_;
    // The pen returns to the indent, so a <tab n> indent holds on later lines until <br>.
    x_ = indent_;
  }

  void WrapFor(int w) {
    // Only a line that already holds something wraps; an item too wide at the start of a line
    // overflows instead.
    if (x_ > indent_ && x_ + w > right_) NewLine(lh_);
  }

  void Push(RichTextOp op) { out_.ops.push_back(std::move(op)); }

  void Word(const std::string& word) {
    // trimmed drops trailing spaces and is empty for a token of spaces, since npos + 1 is 0. shown
    // keeps them, so the width includes the gap to the next word.
    std::string trimmed = word.substr(0, word.find_last_not_of(' ') + 1);
    HotAreaKind kind{};
    bool address = false;
    std::string shown = word;
    // Only the first kMaxAddresses addresses become links; later ones are plain words.
    if (addresses_ < RichTextLayout::kMaxAddresses) {
      if ((StartsWithNoCase(trimmed, "http://") && trimmed.size() >= 7) ||
          (StartsWithNoCase(trimmed, "www.") && trimmed.size() >= 5)) {
        address = true;
        kind = HotAreaKind::kWeb;
      } else if (StartsWithNoCase(trimmed, "mailto:") && trimmed.size() >= 8) {
        address = true;
        kind = HotAreaKind::kMail;
        shown = word.substr(7);
        trimmed = trimmed.substr(7);
      }
    }
    FontSpec font = address ? link_ : font_ == 1 ? bold_ : font_ == 2 ? heading_ : normal_;
    int w = m_.Width(font, shown);
    int fontHeight = m_.Metrics(font).height;
    int x;
    if (rtab_ >= 0) {
      // A pending right tab puts the trimmed word's right edge at rtab_, but never left of the
      // indent, and skips the wrap check: rtab_ 200 and a width of 48 give x 152.
      x = std::max(indent_, rtab_ - m_.Width(font, trimmed));
      rtab_ = -1;
    } else {
      WrapFor(w);
      x = x_;
    }
    lh_ = std::max(lh_, fontHeight);
    Rect box{x, y_, x + w, y_ + lh_};
    // This index into wordRects is what selectedWords holds.
    int index = static_cast<int>(out_.wordRects.size());
    out_.wordRects.push_back(box);
    out_.words.push_back(shown);
    bool selected = s_.selectedWords && s_.selectedWords->count(index);
    if (selected) Push({RichTextOp::Kind::kFill, box, {}, {}, s_.highlight, 0});
    Colorref c = selected ? s_.highlightText : address ? s_.blue : color_;
    Push({RichTextOp::Kind::kText, box, shown, font, c, 0});
    if (address) {
      ++addresses_;
      if (out_.hotAreas.size() < RichTextLayout::kMaxHotAreas) {
        // Only the trimmed width is clickable, not the trailing space.
        int aw = m_.Width(font, trimmed);
        out_.hotAreas.push_back({Rect{x, y_, x + aw, y_ + lh_}, kind, trimmed});
      }
    }
    x_ = std::max(x_, x + w);
  }

  void Picture(RichTextOp::Kind kind, int id, Point size) {
    // A missing bitmap ({0,0}) adds nothing and does not wrap.
    if (size.x <= 0 || size.y <= 0) return;
    WrapFor(size.x);
    Push({kind, Rect{x_, y_, x_ + size.x, y_ + size.y}, {}, {}, 0, id});
    lh_ = std::max(lh_, size.y);
    x_ += size.x + (kind == RichTextOp::Kind::kImage ? 4 : 0);
  }

  void HorizontalLine(int y) {
    Push({RichTextOp::Kind::kLine, Rect{left_, y, right_, y + 1}, {}, {}, s_.line, 0});
  }

  bool Tag(const std::string& token) {
    std::string t = AsciiLower(token);
    if (t == "<br>") {
      indent_ = left_;
      NewLine(lh_);
    } else if (t == "<strong>" || t == "<b>") {
      font_ = 1;
      // Bold raises the line to 5/4 of the bold font's height: 12 px gives 15.
      lh_ = std::max(lh_, m_.Metrics(bold_).height * 5 / 4);
    } else if (t == "</strong>" || t == "</b>") {
      font_ = 0;
    } else if (t == "<red>") {
      color_ = s_.red;
    } else if (t == "<blue>") {
      color_ = s_.blue;
    } else if (t == "<green>") {
      color_ = s_.green;
    } else if (t == "</red>" || t == "</blue>" || t == "</green>") {
      color_ = s_.textColor;
    } else if (t == "<h1>") {
      font_ = 2;
      color_ = s_.heading;
      lh_ = std::max(lh_, m_.Metrics(heading_).height);
    } else if (t == "</h1>") {
      font_ = 0;
      color_ = s_.textColor;
    } else if (t == "<hr>") {
      // A started line is finished first; the rule sits in the middle of one default line, which
      // the pen then skips.
      if (x_ != indent_) NewLine(lh_);
      HorizontalLine(y_ + defaultLine_ / 2);
      NewLine(defaultLine_);
    } else if (t == "<smallhr>") {
      HorizontalLine(y_ + 2);
      y_ += 5;
    } else if (t == "<yellowline>") {
      Push({RichTextOp::Kind::kFill,
            Rect{left_, y_, right_, y_ + lh_},
            {},
            {},
            Rgb(255, 255, 192),
            0});
    } else if (t == "<hbmp>") {
      Point size{S(s_.panelBitmapSize.x), S(s_.panelBitmapSize.y)};
      Picture(RichTextOp::Kind::kPanelBitmap, 0, size);
    } else if (t == "<button>") {
      buttonOpen_ = true;
      buttonStart_ = {x_, y_};
    } else if (t == "</button>") {
      if (buttonOpen_ && out_.hotAreas.size() < RichTextLayout::kMaxHotAreas) {
        // The rectangle runs from the opening pen position to the current pen and the bottom of
        // this line; min and max keep it valid after a wrap.
        Rect r{std::min(buttonStart_.x, x_), buttonStart_.y, std::max(buttonStart_.x, x_),
               y_ + lh_};
        out_.hotAreas.push_back({r, HotAreaKind::kButton, {}});
      }
      buttonOpen_ = false;
    } else {
      return NumberedTag(t);
    }
    return true;
  }

  bool NumberedTag(const std::string& t) {
    int n = 0;
    if (TagNumber(t, "<tab", &n)) {
      // Values below 1 reject the tag, which is then drawn as a word.
      if (n < 1) return false;
      indent_ = left_ + S(n);
      // The pen moves right to the stop but never back.
      x_ = std::max(x_, indent_);
    } else if (TagNumber(t, "<rtab", &n)) {
      if (n < 1) return false;
      rtab_ = left_ + S(n);
    } else if (TagNumber(t, "<newline", &n)) {
      if (n < 1) return false;
      // The distance is in pixels and is not scaled by S.
      NewLine(n);
    } else if ((t.size() > 4 && (std::isdigit(static_cast<unsigned char>(t[4])) || t[4] == '-')) &&
               (t.starts_with("<img") || t.starts_with("<bmp"))) {
      if (!TagNumber(t, t.substr(0, 4), &n)) return false;
      // A negative index consumes the tag but draws nothing.
      if (n < 0) return true;
      if (t.starts_with("<img")) {
        Picture(RichTextOp::Kind::kImage, n, {s_.imageSize, s_.imageSize});
      } else if (s_.bitmapSize) {
        Point size = s_.bitmapSize(n);
        Picture(RichTextOp::Kind::kBitmap, n, {S(size.x), S(size.y)});
      }
    } else {
      return false;
    }
    return true;
  }

  const RichTextStyle& s_;
  const TextMeasurer& m_;
  int dpi_;
  FontSpec normal_, bold_, link_, heading_;
  int defaultLine_ = 0, left_ = 0, right_ = 0, indent_ = 0, x_ = 0, y_ = 0, lh_ = 0;
  int font_ = 0;  // 0 normal, 1 bold, 2 heading
  int rtab_ = -1;
  int addresses_ = 0;
  bool buttonOpen_ = false;
  Point buttonStart_;
  Colorref color_ = 0;
  RichTextLayout out_;
};

}  // namespace

RichTextLayout LayoutRichText(std::string_view text, int width, const RichTextStyle& style,
                              const TextMeasurer& measurer) {
  return RichLayouter(width, style, measurer).Run(text);
}

}  // namespace odolux::toolkit

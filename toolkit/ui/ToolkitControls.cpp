/*
 * Paints the toolkit's small controls by hand with QPainter instead of the widget style, and reads
 * formatting tags out of their captions. Each SetCaption strips its tags once, stores them as
 * flags and sets the widget font, so paintEvent only reads flags. The accent and frame colours are
 * read from the current UiAppearance on every paint. The check box blue and the group fill are
 * taken at construction. CNewTextCtrl paints through DrawPrefixLabel, which parses its prefixes on
 * every paint.
 */
#include "toolkit/ui/ToolkitControls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

using toolkit::Rgb;
using toolkit::UiAppearance;

// The match is case-insensitive and only at position 0. On a miss `s` is left unchanged.
bool TakeLeadingTag(QString& s, const QString& prefix) {
  if (!s.startsWith(prefix, Qt::CaseInsensitive)) return false;
  s.remove(0, prefix.size());
  return true;
}

namespace {
// Unlike TakeLeadingTag, this matches case-sensitively anywhere and removes every occurrence, so
// "a<b>b<b>" becomes "ab".
bool TakeAnywhere(QString& s, const QString& tag) {
  if (!s.contains(tag)) return false;
  s.remove(tag);
  return true;
}
QColor Accent() {
  return ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteAccent));
}
}  // namespace

// --- push button ---------------------------------------------------------------------------

CNewButtonCtrl2::CNewButtonCtrl2(const QString& caption, QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  SetCaption(caption);
}

void CNewButtonCtrl2::SetCaption(const QString& caption) {
  QString s = caption;
  // Tags are taken only in the order <left>, <big>, <b>. For example, "<b><left>Save" turns bold
  // but keeps "<left>" in its text.
  left_ = TakeLeadingTag(s, "<left>");
  big_ = TakeLeadingTag(s, "<big>");
  bold_ = TakeLeadingTag(s, "<b>");
  QFont f = font();
  // <big> sets a fixed 10 pt, whatever size was inherited.
  if (big_) f.setPointSizeF(10);
  f.setBold(bold_);
  setFont(f);
  setText(s);
  // The font and text change the size hint, so the layout is asked to query it again.
  updateGeometry();
}

int CNewButtonCtrl2::CaptionWidth() const {
  // The '&' characters are removed because mnemonic markers are not drawn. The extra 24 px covers
  // the 10 px text insets that paintEvent keeps on each side.
  return QFontMetrics(font()).horizontalAdvance(QString(text()).remove('&')) + 24;
}

QSize CNewButtonCtrl2::sizeHint() const {
  // The button is at least 88 px wide, and its height is one text line plus 14 px.
  return QSize(std::max(88, CaptionWidth()), QFontMetrics(font()).height() + 14);
}

void CNewButtonCtrl2::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel offset puts the 1 px antialiased border on pixel centres, so it stays sharp.
  QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The accent look goes to the default button, and to an auto-default button while it has focus.
  bool primary = isDefault() || (autoDefault() && hasFocus());
  QColor fill, border, text;
  if (!isEnabled()) {
    fill = QColor(245, 245, 245);
    border = QColor(220, 220, 220);
    text = QColor(160, 160, 160);
  } else if (primary) {
    fill = Accent();
    if (isDown())
      fill = fill.darker(120);
    else if (hover_)
      fill = fill.darker(108);
    border = fill.darker(110);
    text = Qt::white;
  } else {
    fill = isDown() ? QColor(225, 232, 240)
           : hover_ ? QColor(240, 245, 250)
                    : QColor(255, 255, 255);
    border = hover_ ? Accent() : QColor(200, 205, 212);
    text = QColor(40, 40, 40);
  }
  p.setPen(border);
  p.setBrush(fill);
  p.drawRoundedRect(r, 3, 3);
  // Accent buttons show focus through their fill, so only the other buttons get an inner accent
  // ring.
  if (hasFocus() && !primary) {
    p.setPen(QPen(Accent(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
  }
  p.setPen(text);
  p.setFont(font());
  QRect tr = rect().adjusted(10, 0, -10, 0);
  p.drawText(
      tr, int((left_ ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextShowMnemonic),
      this->text());
}

// --- check box -----------------------------------------------------------------------------

CNewCheckBox::CNewCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(parent), blue_(UiAppearance::Current().Palette(toolkit::kPaletteBlue)) {
  SetCaption(caption);
}

void CNewCheckBox::SetCaption(const QString& caption) {
  QString s = caption;
  // Each tag may sit anywhere and is removed wherever it occurs. The heading size setting is in
  // tenths of a point.
  heading_ = TakeAnywhere(s, "<h1>");
  bold_ = TakeAnywhere(s, "<b>");
  blueOn_ = TakeAnywhere(s, "<blue>");
  QFont f = font();
  if (heading_)
    f.setPointSizeF(UiAppearance::Current().Setting(toolkit::kSettingHeadingSize) / 10.0);
  f.setBold(bold_);
  setFont(f);
  setText(s);
}

void CNewCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  int box = 14;
  // The 14 px box is centred vertically, and the half-pixel offset keeps its antialiased edge
  // sharp.
  QRectF b(0.5, (height() - box) / 2.0 + 0.5, box, box);
  // Partially checked counts as on for the accent fill. Only the mark below differs: a tick when
  // checked, a bar when partial.
  bool on = checkState() != Qt::Unchecked;
  QColor accent = Accent();
  p.setPen(on ? accent.darker(110) : QColor(150, 155, 165));
  p.setBrush(!isEnabled() ? QColor(240, 240, 240) : on ? accent : QColor(255, 255, 255));
  p.drawRoundedRect(b, 2.5, 2.5);
  if (checkState() == Qt::Checked) {
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(
        {b.topLeft() + QPointF(3, 7), b.topLeft() + QPointF(6, 10), b.topLeft() + QPointF(11, 4)}));
  } else if (checkState() == Qt::PartiallyChecked) {
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(b.topLeft() + QPointF(3.5, 7), b.topLeft() + QPointF(10.5, 7));
  }
  // The disabled grey takes precedence over <blue>. The blue comes from the appearance at
  // construction unless SetBlue has replaced it.
  QColor tc = !isEnabled() ? QColor(150, 150, 150)
              : blueOn_    ? ToQColor(blue_)
                           : palette().color(QPalette::WindowText);
  p.setPen(tc);
  p.setFont(font());
  // The text starts 6 px to the right of the box.
  p.drawText(rect().adjusted(box + 6, 0, 0, 0),
             int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic), text());
  // The focus ring surrounds the box, not the text.
  if (hasFocus()) {
    p.setPen(QPen(accent, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(b.adjusted(-2, -2, 2, 2), 3, 3);
  }
}

// --- radio button --------------------------------------------------------------------------

CNewRadioButton::CNewRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

void CNewRadioButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int box = 14;
  // The geometry matches the check box, so radio buttons and check boxes line up in one column.
  const QRectF b(0.5, (height() - box) / 2.0 + 0.5, box, box);
  const QColor accent = Accent();
  const bool on = isChecked();
  p.setPen(on ? accent.darker(110) : QColor(150, 155, 165));
  p.setBrush(!isEnabled() ? QColor(240, 240, 240) : QColor(255, 255, 255));
  p.drawEllipse(b);
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? accent : QColor(150, 150, 150));
    // The 3.5 px inset leaves a 7 px dot inside the 14 px ring.
    p.drawEllipse(b.adjusted(3.5, 3.5, -3.5, -3.5));
  }
  p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(150, 150, 150));
  p.setFont(font());
  p.drawText(rect().adjusted(box + 6, 0, 0, 0),
             int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic), text());
  if (hasFocus()) {
    p.setPen(QPen(accent, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b.adjusted(-2, -2, 2, 2));
  }
}

// --- group frame ---------------------------------------------------------------------------

CGroupButtonCtrl::CGroupButtonCtrl(const QString& caption, QWidget* parent)
    : QWidget(parent), fillColour_(UiAppearance::Current().Palette(toolkit::kPaletteGroupFill)) {
  SetCaption(caption);
}

void CGroupButtonCtrl::SetCaption(const QString& caption) {
  // caption_ keeps the text with the tags removed, and later paints use it as is.
  caption_ = caption;
  heading_ = TakeAnywhere(caption_, "<h1>");
  fill_ = TakeAnywhere(caption_, "<fill>");
  update();
}

void CGroupButtonCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setBold(true);
  if (heading_)
    f.setPointSizeF(UiAppearance::Current().Setting(toolkit::kSettingHeadingSize) / 10.0);
  QFontMetrics fm(f);
  // The frame starts half a text height down, so the caption's middle sits on the frame's top
  // edge.
  int top = fm.height() / 2;
  QRectF frame = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
  p.setPen(ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteFramePen)));
  p.setBrush(fill_ ? ToQColor(fillColour_) : QColor(Qt::transparent));
  p.drawRoundedRect(frame, 5, 5);
  // Without a caption, only the frame is drawn.
  if (caption_.isEmpty()) return;
  // Two spaces on each side leave a gap between the frame line and the caption text.
  QString text = QStringLiteral("  %1  ").arg(caption_);
  QRect tr(10, 0, fm.horizontalAdvance(text), fm.height());
  QWidget* bgSource = parentWidget() ? parentWidget() : this;
  // The caption box is filled first to blank out the frame line under the text. It uses the fill
  // colour with <fill>, otherwise the parent's window colour, because the frame sits on the
  // parent.
  p.fillRect(tr, fill_ ? ToQColor(fillColour_) : bgSource->palette().color(QPalette::Window));
  p.setFont(f);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(tr, int(Qt::AlignCenter), text);
}

// --- separator -----------------------------------------------------------------------------

CLineCtrl::CLineCtrl(toolkit::Colorref colour, int width, QWidget* parent)
    : QWidget(parent), colour_(colour), width_(std::max(1, width)) {}

void CLineCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A band width_ pixels tall is centred on the middle row. For example, height 10 with width_ 3
  // gives y = 5 - 1 = 4, so rows 4 to 6 are filled.
  p.fillRect(QRect(0, height() / 2 - width_ / 2, width(), width_), ToQColor(colour_));
}

// --- image button --------------------------------------------------------------------------

CImagelistButton::CImagelistButton(int stripId, int image, int size, QWidget* parent)
    : QPushButton(parent), strip_(ImageStrip::Load(stripId, size)), image_(image), size_(size) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFlat(true);
}

QSize CImagelistButton::sizeHint() const {
  // The button leaves 6 px of padding around the image on every side.
  return QSize(size_ + 12, size_ + 12);
}

void CImagelistButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The button is shaded when hovered, pressed or checked, and pressing gives the darker shade.
  if (hover_ || isDown() || isChecked()) {
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? QColor(210, 225, 245) : QColor(230, 240, 252));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
  if (hasFocus()) {  // reached with Tab
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  }
  QPixmap pm = strip_.Image(image_);
  if (!pm.isNull()) {
    int x = (width() - size_) / 2;
    // The image is centred vertically only with no caption and imageOnTop_ off. Otherwise it is
    // pinned 4 px from the top, so a caption fits below.
    int y = text().isEmpty() && !imageOnTop_ ? (height() - size_) / 2 : 4;
    // A disabled button draws its image at 40% opacity. Opacity is reset afterwards, so the
    // caption stays fully opaque.
    if (!isEnabled()) p.setOpacity(0.4);
    p.drawPixmap(x, y, pm);
    p.setOpacity(1);
  }
  if (!text().isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    // The caption starts 6 px below the image height.
    p.drawText(rect().adjusted(2, size_ + 6, -2, -2), int(Qt::AlignHCenter | Qt::AlignTop), text());
  }
}

// --- caption panel -------------------------------------------------------------------------

CTextWnd::CTextWnd(QWidget* parent)
    : QWidget(parent),
      background_(ToColorref(palette().color(QPalette::Base))),
      textColour_(ToColorref(palette().color(QPalette::WindowText))) {}

void CTextWnd::SetColors(toolkit::Colorref background, toolkit::Colorref text) {
  background_ = background;
  textColour_ = text;
  update();
}

void CTextWnd::SetImage(int stripId, int index) {
  // Panel images are always loaded at 16 px, which matches the fixed 16 px layout in paintEvent.
  strip_ = ImageStrip::Load(stripId, 16);
  image_ = index;
  update();
}

void CTextWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont f = font();
  // A positive size10_ replaces the widget font with the UI face at that size, while 0 keeps the
  // widget font. Bold applies in both cases.
  if (size10_ > 0) {
    f = QFont(UiFace());
    f.setPointSizeF(size10_ / 10.0);
  }
  f.setBold(bold_);
  p.fillRect(rect(), ToQColor(background_));
  QRect r = rect().adjusted(3, 1, -3, -1);
  QPixmap pm = strip_.Image(image_);
  // With an image, the text moves right by 19 px: the 16 px image plus a 3 px gap.
  if (!pm.isNull()) {
    p.drawPixmap(r.left(), r.top() + (r.height() - 16) / 2, pm);
    r.setLeft(r.left() + 19);
  }
  p.setFont(f);
  p.setPen(ToQColor(textColour_));
  // Wrapped text starts at the top, while single-line text is centred vertically.
  p.drawText(r,
             int(Qt::AlignLeft |
                 (wrap_ ? Qt::TextWordWrap | Qt::AlignTop : Qt::TextSingleLine | Qt::AlignVCenter)),
             text_);
}

// --- prefix label --------------------------------------------------------------------------

void DrawPrefixLabel(QPainter& p, const QString& text, toolkit::Colorref background,
                     toolkit::Colorref textColour, const QFont& font, bool roundedCorners,
                     int leftInset, Qt::Alignment defaultAlign, const QRect& rect) {
  // A transparent background draws nothing behind the text.
  if (background != toolkit::kTransparent) {
    if (roundedCorners) {
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(ToQColor(background));
      // Only the top corners end up rounded. The rounded rectangle is at most 12 px tall, and the
      // plain fill from 6 px down covers its lower rounded corners.
      p.drawRoundedRect(QRect(rect.left(), rect.top(), rect.width(), std::min(rect.height(), 12)),
                        5, 5);
      p.fillRect(rect.adjusted(0, 6, 0, 0), ToQColor(background));
      p.restore();
    } else {
      p.fillRect(rect, ToQColor(background));
    }
  }
  QString s = text;
  QFont f = font;
  // Prefixes are case-sensitive and are read in the order <big>, <b>, then one of <c> or <r>. For
  // example, "<b><big>x" is drawn bold with "<big>x" as its text.
  if (s.startsWith("<big>")) {
    s.remove(0, 5);
    f.setPointSizeF(10);
  }
  if (s.startsWith("<b>")) {
    s.remove(0, 3);
    f.setBold(true);
  }
  Qt::Alignment align = defaultAlign;
  QRect r = rect;
  if (s.startsWith("<c>")) {
    s.remove(0, 3);
    // Centre and right keep the caller's vertical alignment, replace only the horizontal part and
    // ignore leftInset.
    align = Qt::AlignHCenter | (defaultAlign & Qt::AlignVertical_Mask);
  } else if (s.startsWith("<r>")) {
    s.remove(0, 3);
    align = Qt::AlignRight | (defaultAlign & Qt::AlignVertical_Mask);
  } else {
    // Only left-aligned text gets the inset.
    r.setLeft(r.left() + leftInset);
  }
  QFontMetrics fm(f);
  // Text wraps on an explicit line break or when it is wider than the rectangle; otherwise it is
  // drawn on one line.
  bool wrap = s.contains('\n') || fm.horizontalAdvance(s) > r.width();
  p.setFont(f);
  p.setPen(ToQColor(textColour));
  p.drawText(r, int(align | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine)), s);
}

CNewTextCtrl::CNewTextCtrl(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void CNewTextCtrl::SetColors(toolkit::Colorref background, toolkit::Colorref text) {
  background_ = background;
  textColour_ = text;
  update();
}

void CNewTextCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The label is drawn with no inset, left-aligned and centred vertically within the whole widget.
  DrawPrefixLabel(p, text_, background_, textColour_, font(), rounded_, 0,
                  Qt::AlignLeft | Qt::AlignVCenter, rect());
}

}  // namespace odolux::ui

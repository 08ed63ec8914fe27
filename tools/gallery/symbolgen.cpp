// Draws the toolkit's image strips (symbols, command images, message icons, small glyphs) and
// writes them as PNG strips. Run once after changing a drawing; the PNGs are committed.
//   odolux-symbolgen OUTPUT_DIR
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QColor kMagenta(128, 0, 128);
const QColor kWhite(255, 255, 255);

// Every drawing works in a 32 x 32 box; the painter is scaled to the target size.
using Glyph = std::function<void(QPainter&)>;

// Sets font, pen and alignment on the shared painter, so a later glyph that draws text or lines
// inherits them unless it sets its own. The default box is the whole 32-unit cell, so the text is
// centred in the cell; passing a smaller box, as Ticket does, centres it on that shape instead.
void Text(QPainter& p, const QString& s, qreal size, const QColor& c, bool bold = true,
          QRectF box = QRectF(0, 0, 32, 32)) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Truncates the size to whole units before the painter's scale applies. Size 17 in a 16-pixel
  // strip (scale 0.5) ends up about 8.5 device pixels tall.
  f.setPixelSize(static_cast<int>(size));
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(box, Qt::AlignCenter, s);
}

// Round caps and joins keep the ends and corners of thick strokes round at both 16 and 32 pixels.
QPen Pen(const QColor& c, qreal w) {
  return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A symbol: a coloured disc with a white pictogram.
Glyph Disc(QColor colour, Glyph inner) {
  // Captures the colour and the inner drawing by value, so the returned glyph stays valid after
  // the caller's locals are gone.
  return [colour, inner](QPainter& p) {
    // The pen is cleared, so an inner drawing that strokes anything must set its own pen first.
    // Text, Pen-based pictograms and Gear all do so.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The 30-unit circle inset by 1 leaves a one-unit transparent margin on every side of the
    // 32-unit cell (half a pixel at size 16).
    p.drawEllipse(QRectF(1, 1, 30, 30));
    // Resets the fill so that outline-only pictograms (Magnifier, Key, Clock, Tyre's ring) draw
    // hollow ellipses unless they set a brush.
    p.setBrush(Qt::NoBrush);
    inner(p);
  };
}

// The default size 17 suits one character. Callers pass smaller sizes for wider texts, for example
// 11 for "km" and 10 for "ÖV", so the text stays inside the disc.
Glyph Letter(QColor colour, QString s, qreal size = 17) {
  return Disc(colour, [s, size](QPainter& p) { Text(p, s, size, kWhite); });
}

void FuelPump(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(9, 8, 10, 17), 1.5, 1.5);
  p.setBrush(QColor(0, 0, 0, 0));
  p.setPen(Pen(kWhite, 2));
  p.drawLine(QPointF(19, 13), QPointF(22, 13));
  p.drawLine(QPointF(22, 13), QPointF(23, 22));
  p.drawLine(QPointF(23, 22), QPointF(24, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40, 90));
  p.drawRect(QRectF(11, 10, 6, 4));
}

// Draws the shaft as a thick stroke and the head as a filled circle, then cuts a notch into the
// head.
void Wrench(QPainter& p) {
  p.setPen(Pen(kWhite, 4));
  p.drawLine(QPointF(10, 22), QPointF(19, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QRectF(16, 7, 10, 10));
  p.setBrush(QColor(0, 0, 0, 0));
  // Source mode replaces the pixels under the rectangle instead of blending with them. The
  // rectangle's colour equals the gray used for the disc of symbol 4, so it shows as a notch
  // there. Source-over is restored afterwards so later drawing blends again.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setBrush(QColor(96, 125, 139));
  p.drawRect(QRectF(21, 6, 4, 6));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Person(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QRectF(12, 7, 8, 8));
  QPainterPath body;
  body.moveTo(8, 25);
  body.cubicTo(8, 17, 24, 17, 24, 25);
  body.closeSubpath();
  p.drawPath(body);
}

void House(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  QPainterPath roof;
  roof.moveTo(6, 16);
  roof.lineTo(16, 7);
  roof.lineTo(26, 16);
  roof.closeSubpath();
  p.drawPath(roof);
  p.drawRect(QRectF(9, 15, 14, 10));
}

void Briefcase(QPainter& p) {
  p.setPen(Pen(kWhite, 2));
  p.drawRoundedRect(QRectF(12.5, 8, 7, 5), 1, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(7, 12, 18, 12), 2, 2);
}

void Building(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRect(QRectF(9, 7, 14, 18));
  // A translucent black fill over the white block darkens the window cells to gray instead of
  // painting them a solid colour. Each cell is 3.5 × 3, and the 3 rows × 2 columns step 5.5 across
  // and 5 down.
  p.setBrush(QColor(0, 0, 0, 70));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) p.drawRect(QRectF(11.5 + c * 5.5, 9.5 + r * 5, 3.5, 3));
}

void HomeToWork(QPainter& p) {
  // Save and restore confine the house's transform to the house alone. The house maps as x' = -4 +
  // 0.75x and y' = 2 + 0.75y, so it spans about 0.5–15.5 across and 7.25–20.75 down. That leaves x
  // 17–27 free for the arrow and the bar drawn after restore.
  p.save();
  p.translate(-4, 2);
  p.scale(0.75, 0.75);
  House(p);
  p.restore();
  p.setPen(Pen(kWhite, 1.6));
  p.drawLine(QPointF(17, 12), QPointF(21, 12));
  p.drawLine(QPointF(19.5, 10.5), QPointF(21, 12));
  p.drawLine(QPointF(19.5, 13.5), QPointF(21, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRect(QRectF(22, 9, 5, 15));
}

void Shield(QPainter& p) {
  QPainterPath s;
  s.moveTo(16, 6);
  s.lineTo(25, 9);
  s.cubicTo(25, 18, 21, 23, 16, 26);
  s.cubicTo(11, 23, 7, 18, 7, 9);
  s.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawPath(s);
  // The tick uses a fixed green, not the disc colour passed to Disc, so it shows against the white
  // shield on any disc.
  p.setPen(Pen(QColor(46, 125, 50), 2.2));
  p.drawLine(QPointF(12, 16), QPointF(15, 19));
  p.drawLine(QPointF(15, 19), QPointF(20.5, 12.5));
}

void Car(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  QPainterPath c;
  c.moveTo(6, 21);
  c.lineTo(6, 16);
  c.lineTo(10, 10);
  c.lineTo(22, 10);
  c.lineTo(26, 16);
  c.lineTo(26, 21);
  c.closeSubpath();
  p.drawPath(c);
  // A translucent black window over the white body shows as a darker band, whatever the disc
  // colour under it.
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRect(QRectF(11, 12, 10, 4));
  p.setBrush(kWhite);
  p.drawEllipse(QRectF(8, 19, 5, 5));
  p.drawEllipse(QRectF(19, 19, 5, 5));
}

void Drops(QPainter& p) {  // car wash
  // The car is squashed to 80% height and moved down 5 units. Its top edge at y 10 maps to 13,
  // leaving y 4–10 free for the three drops above it.
  p.save();
  p.translate(0, 5);
  p.scale(1, 0.8);
  Car(p);
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  // Each drop is two cubic halves meeting at its tip (x, 4) and its bottom (x, 10), about 2.5
  // units either side of x.
  for (qreal x : {10.0, 16.0, 22.0}) {
    QPainterPath d;
    d.moveTo(x, 4);
    d.cubicTo(x + 2.5, 8, x + 2.5, 10, x, 10);
    d.cubicTo(x - 2.5, 10, x - 2.5, 8, x, 4);
    p.drawPath(d);
  }
}

void Magnifier(QPainter& p) {
  p.setPen(Pen(kWhite, 3));
  p.drawEllipse(QRectF(8, 8, 11, 11));
  p.drawLine(QPointF(18, 18), QPointF(24, 24));
}

void Ticket(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(8, 7, 16, 19), 2, 2);
  Text(p, "!", 14, QColor(198, 40, 40), true, QRectF(8, 7, 16, 19));
}

void Document(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(9, 6, 14, 20), 1.5, 1.5);
  p.setPen(Pen(QColor(0, 0, 0, 90), 1.4));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(12, 11 + i * 4), QPointF(20, 11 + i * 4));
}

// With no brush set after Disc, the ring of the key stays hollow. The two lines are the shaft and
// one tooth.
void Key(QPainter& p) {
  p.setPen(Pen(kWhite, 3));
  p.drawEllipse(QRectF(7, 11, 9, 9));
  p.drawLine(QPointF(16, 15.5), QPointF(26, 15.5));
  p.drawLine(QPointF(23, 15.5), QPointF(23, 20));
}

void DownChart(QPainter& p) {
  p.setPen(Pen(kWhite, 2.6));
  p.drawLine(QPointF(7, 10), QPointF(13, 16));
  p.drawLine(QPointF(13, 16), QPointF(17, 13));
  p.drawLine(QPointF(17, 13), QPointF(24, 21));
  p.drawLine(QPointF(24, 21), QPointF(24, 16));
  p.drawLine(QPointF(24, 21), QPointF(19, 21));
}

void Clock(QPainter& p) {
  p.setPen(Pen(kWhite, 2.4));
  p.drawEllipse(QRectF(8, 8, 16, 16));
  p.drawLine(QPointF(16, 16), QPointF(16, 11));
  p.drawLine(QPointF(16, 16), QPointF(20, 17));
}

void Calendar(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(8, 9, 16, 15), 2, 2);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRect(QRectF(8, 9, 16, 4));
  p.setPen(Pen(kWhite, 2));
  p.drawLine(QPointF(12, 7), QPointF(12, 10));
  p.drawLine(QPointF(20, 7), QPointF(20, 10));
}

void Plug(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  QPainterPath bolt;
  bolt.moveTo(18, 5);
  bolt.lineTo(10, 18);
  bolt.lineTo(15, 18);
  bolt.lineTo(13, 27);
  bolt.lineTo(22, 13);
  bolt.lineTo(17, 13);
  bolt.closeSubpath();
  p.drawPath(bolt);
}

void Road(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  QPainterPath r;
  r.moveTo(13, 6);
  r.lineTo(19, 6);
  r.lineTo(25, 26);
  r.lineTo(7, 26);
  r.closeSubpath();
  p.drawPath(r);
  p.setPen(Pen(QColor(0, 0, 0, 110), 1.6));
  p.drawLine(QPointF(16, 8), QPointF(16, 11));
  p.drawLine(QPointF(16, 14), QPointF(16, 18));
  p.drawLine(QPointF(16, 21), QPointF(16, 25));
}

void Pin(QPainter& p) {
  QPainterPath pin;
  pin.moveTo(16, 27);
  pin.cubicTo(9, 18, 8, 15, 8, 13);
  // Continues from the curve's end at (8, 13), the left point of the circle centred at (16, 13)
  // with radius 8. It sweeps −180°, clockwise over the top, to (24, 13), where the mirrored curve
  // returns to the tip at (16, 27).
  pin.arcTo(QRectF(8, 5, 16, 16), 180, -180);
  pin.cubicTo(24, 15, 23, 18, 16, 27);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawPath(pin);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(QRectF(13, 10, 6, 6));
}

void Cart(QPainter& p) {
  p.setPen(Pen(kWhite, 2));
  p.drawLine(QPointF(6, 9), QPointF(10, 9));
  p.drawLine(QPointF(10, 9), QPointF(13, 20));
  p.drawLine(QPointF(13, 20), QPointF(23, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRect(QRectF(11, 11, 14, 7));
  p.drawEllipse(QRectF(12, 22, 4, 4));
  p.drawEllipse(QRectF(20, 22, 4, 4));
}

void Star(QPainter& p) {
  QPainterPath s;
  for (int i = 0; i < 10; ++i) {
    // Even indices are outer tips at radius 10 and odd indices are inner corners at radius 4.5.
    // Ten points give a five-pointed star.
    qreal r = i % 2 ? 4.5 : 10;
    // Starts at −90° so point 0 is the top tip (16, 6.5) and steps 36° each. The centre sits at y
    // 16.5, half a unit low, to balance the star in the disc.
    qreal a = -M_PI / 2 + i * M_PI / 5;
    QPointF pt(16 + r * std::cos(a), 16.5 + r * std::sin(a));
    if (i == 0)
      s.moveTo(pt);
    else
      s.lineTo(pt);
  }
  s.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawPath(s);
}

void Tyre(QPainter& p) {
  p.setPen(Pen(kWhite, 4));
  p.drawEllipse(QRectF(9, 9, 14, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QRectF(14, 14, 4, 4));
}

// Eight spokes every 45° run from radius 7 to 10.5 around a ring of radius 6. The colour is a
// parameter so the same gear serves a white symbol, an ink command image and a black inline glyph.
void Gear(QPainter& p, const QColor& c) {
  p.setPen(Pen(c, 3.2));
  for (int i = 0; i < 8; ++i) {
    qreal a = i * M_PI / 4;
    p.drawLine(QPointF(16 + 7 * std::cos(a), 16 + 7 * std::sin(a)),
               QPointF(16 + 10.5 * std::cos(a), 16 + 10.5 * std::sin(a)));
  }
  p.setPen(Pen(c, 3));
  p.drawEllipse(QRectF(10, 10, 12, 12));
}

std::vector<Glyph> Symbols() {
  const QColor blue(30, 136, 229), green(67, 160, 71), orange(245, 124, 0), red(229, 57, 53),
      teal(0, 137, 123), purple(142, 36, 170), gray(96, 125, 139), indigo(57, 73, 171),
      brown(141, 110, 99), amber(255, 179, 0), pink(216, 27, 96), cyan(0, 172, 193);
  // Holds exactly 51 entries, matching the 51 cells main asks for. Every index from 0 to 50 is
  // assigned below. An unassigned slot would hold an empty std::function, and calling it from the
  // strip loop throws std::bad_function_call.
  std::vector<Glyph> s(51);
  s[0] = Disc(blue, Car);
  s[1] = Disc(gray, Road);
  s[2] = Disc(red, Pin);
  s[3] = Disc(orange, FuelPump);  // Tanken
  s[4] = Disc(gray, Wrench);      // Werkstatt
  s[5] = Disc(brown, Tyre);
  s[6] = Letter(blue, "P", 19);  // Parken
  s[7] = Letter(indigo, "M", 16);
  s[8] = Disc(cyan, Plug);
  s[9] = Letter(teal, "B", 16);
  s[10] = Disc(amber, Star);
  s[11] = Letter(purple, "H", 16);
  s[12] = Disc(cyan, Drops);  // Wäsche
  s[13] = Letter(brown, "Öl", 12);
  s[14] = Disc(green, Plug);
  s[15] = Disc(amber, Key);
  s[16] = Disc(teal, HomeToWork);   // Wohnung - Arbeit
  s[17] = Disc(green, House);       // privat
  s[18] = Disc(indigo, Briefcase);  // geschäftlich
  s[19] = Disc(blue, Person);       // Fahrer
  s[20] = Disc(green, Shield);      // Versicherung
  s[21] = Letter(gray, "☎", 16);
  s[22] = Letter(green, "€", 17);
  s[23] = Disc(red, Ticket);  // Bußgeld
  s[24] = Letter(red, "!", 20);
  s[25] = Disc(indigo, Calendar);
  s[26] = Disc(purple, Clock);
  s[27] = Disc(pink, Star);
  s[28] = Disc(orange, Cart);
  s[29] = Disc(teal, Magnifier);   // Inspektion
  s[30] = Letter(green, "?", 18);  // privat ohne Angaben
  s[31] = Disc(brown, Building);
  s[32] = Letter(orange, "T", 16);
  s[33] = Disc(purple, Key);  // Leasing
  s[34] = Disc(gray, Document);
  // A lambda adapts Gear's extra colour argument to the one-argument Glyph signature.
  s[35] = Disc(gray, [](QPainter& p) { Gear(p, kWhite); });
  s[36] = Letter(blue, "km", 11);
  s[37] = Letter(red, "%", 16);  // Steuer
  s[38] = Letter(indigo, "§", 17);
  s[39] = Disc(cyan, Road);
  s[40] = Letter(teal, "A", 16);
  s[41] = Letter(orange, "ÖV", 10);
  s[42] = Letter(amber, "1", 17);
  s[43] = Letter(amber, "2", 17);
  s[44] = Letter(amber, "3", 17);
  s[45] = Disc(pink, Person);
  s[46] = Disc(orange, Person);
  s[47] = Disc(brown, Briefcase);
  s[48] = Disc(blue, Building);
  s[49] = Letter(gray, "…", 16);
  s[50] = Disc(red, DownChart);  // Abschreibung
  return s;
}

// Command images: flat, monochrome-accented pictograms on a transparent ground.
std::map<int, Glyph> Commands() {
  const QColor ink(38, 50, 56), accent(30, 136, 229), green(67, 160, 71), red(229, 57, 53),
      orange(245, 124, 0);
  // Draws the outlined page with a folded corner and white fill. It is captured by value into each
  // command that builds on it.
  auto page = [ink](QPainter& p) {
    p.setPen(Pen(ink, 2));
    p.setBrush(kWhite);
    QPainterPath d;
    d.moveTo(8, 4);
    d.lineTo(19, 4);
    d.lineTo(25, 10);
    d.lineTo(25, 28);
    d.lineTo(8, 28);
    d.closeSubpath();
    p.drawPath(d);
  };
  // A map rather than a vector: only some indices get an image. FromMap leaves the other cells of
  // the strip transparent, so the highest key (120) decides the cell count of 121 used in main.
  std::map<int, Glyph> c;
  c[36] = [page, green](QPainter& p) {  // new
    page(p);
    p.setPen(Pen(green, 3));
    p.drawLine(QPointF(16.5, 12), QPointF(16.5, 22));
    p.drawLine(QPointF(11.5, 17), QPointF(21.5, 17));
  };
  c[37] = [page, accent](QPainter& p) {  // recent file
    page(p);
    p.setPen(Pen(accent, 2));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(12, 14 + i * 4), QPointF(21, 14 + i * 4));
  };
  c[46] = [orange](QPainter& p) {  // open
    p.setPen(Qt::NoPen);
    p.setBrush(orange.darker(115));
    p.drawRoundedRect(QRectF(3, 7, 13, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
    p.setBrush(orange);
    QPainterPath f;
    f.moveTo(6, 14);
    f.lineTo(30, 14);
    f.lineTo(27, 27);
    f.lineTo(3, 27);
    f.closeSubpath();
    p.drawPath(f);
  };
  // Draws the disk in its own 24-unit box, offset by o and scaled by s, between save and restore.
  // This lets one drawing serve both the single and the doubled image.
  auto disk = [accent](QPainter& p, QPointF o, qreal s) {
    p.save();
    p.translate(o);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    p.setBrush(kWhite);
    p.drawRect(QRectF(9, 4, 14, 8));
    p.drawRoundedRect(QRectF(8, 17, 16, 11), 1, 1);
    p.restore();
  };
  c[20] = [disk](QPainter& p) { disk(p, {0, 0}, 1.0); };
  // Two disks at 0.75 scale: the first spans about 1–19, the second 11–29, so they overlap
  // diagonally.
  c[15] = [disk](QPainter& p) {
    disk(p, {-2, -2}, 0.75);
    disk(p, {8, 8}, 0.75);
  };
  // Command images can reuse symbol drawings unchanged, disc and all.
  c[120] = Disc(accent, Car);
  c[119] = Disc(orange, FuelPump);
  c[61] = Letter(green, "€", 17);
  c[32] = [red](QPainter& p) {  // exit
    p.setPen(Pen(red, 3));
    // Qt measures arc angles in sixteenths of a degree. Starting at 120° and sweeping 300° ends at
    // 60°, leaving a gap at the top where the vertical line from y 4 to 15 is drawn.
    p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 4), QPointF(16, 15));
  };
  c[27] = [green](QPainter& p) {  // check mark: the current choice
    p.setPen(Pen(green, 4));
    p.drawLine(QPointF(7, 17), QPointF(13, 23));
    p.drawLine(QPointF(13, 23), QPointF(25, 9));
  };
  c[0] = [ink](QPainter& p) {  // print
    p.setPen(Pen(ink, 2));
    p.setBrush(kWhite);
    p.drawRect(QRectF(9, 4, 14, 8));
    p.setBrush(QColor(120, 144, 156));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 11, 24, 12), 2, 2);
    p.setPen(Pen(ink, 2));
    p.setBrush(kWhite);
    p.drawRect(QRectF(9, 18, 14, 10));
  };
  c[9] = [ink, orange](QPainter& p) {  // edit: a pencil over a line
    p.setPen(Pen(ink, 2));
    p.drawLine(QPointF(5, 28), QPointF(27, 28));
    // The pencil is drawn along its local y axis and then turned 45° about (17, 14). The ink pen
    // set for the base line still applies, so the body and tip get outlines.
    p.save();
    p.translate(17, 14);
    p.rotate(45);
    p.setBrush(orange);
    p.drawRect(QRectF(-3.5, -12, 7, 17));
    QPainterPath tip;
    tip.moveTo(-3.5, 5);
    tip.lineTo(3.5, 5);
    tip.lineTo(0, 11);
    tip.closeSubpath();
    p.setBrush(kWhite);
    p.drawPath(tip);
    p.restore();
  };
  c[10] = [ink, accent](QPainter& p) {  // view: an eye
    QPainterPath eye;
    eye.moveTo(3, 16);
    eye.quadTo(16, 3, 29, 16);
    eye.quadTo(16, 29, 3, 16);
    p.setPen(Pen(ink, 2));
    p.setBrush(kWhite);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
    p.setBrush(ink);
    p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
  };
  c[11] = [page, accent](QPainter& p) {  // output: an arrow leaving the page
    page(p);
    p.setPen(Pen(accent, 3));
    p.drawLine(QPointF(12, 18), QPointF(28, 18));
    p.drawLine(QPointF(28, 18), QPointF(23, 13));
    p.drawLine(QPointF(28, 18), QPointF(23, 23));
  };
  c[12] = [ink, red](QPainter& p) {  // period: a calendar sheet
    p.setPen(Pen(ink, 2));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(5, 7, 22, 20), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRect(QRectF(6, 8, 20, 5));
    p.setBrush(ink);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9 + col * 5.5, 16 + row * 5, 3, 3));
    p.setPen(Pen(ink, 2));
    p.drawLine(QPointF(11, 4), QPointF(11, 9));
    p.drawLine(QPointF(21, 4), QPointF(21, 9));
  };
  c[1] = [ink](QPainter& p) { Gear(p, ink); };
  c[2] = Letter(accent, "?", 18);
  c[3] = [accent](QPainter& p) {  // back
    p.setPen(Pen(accent, 3));
    p.drawLine(QPointF(7, 16), QPointF(25, 16));
    p.drawLine(QPointF(7, 16), QPointF(14, 9));
    p.drawLine(QPointF(7, 16), QPointF(14, 23));
  };
  c[6] = Letter(accent, "i", 18);  // about
  c[7] = [ink](QPainter& p) {      // minimise
    p.setPen(Pen(ink, 2.5));
    p.drawLine(QPointF(9, 22), QPointF(23, 22));
  };
  c[8] = [ink](QPainter& p) {  // normal size
    p.setPen(Pen(ink, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 10, 14, 12));
  };
  return c;
}

// Keys 2 and 27–30 are the only filled cells. Main draws 31 cells so that key 30 fits.
std::map<int, Glyph> MessageIcons() {
  std::map<int, Glyph> m;
  m[2] = Letter(QColor(30, 136, 229), "i", 20);
  m[27] = Disc(QColor(67, 160, 71), [](QPainter& p) {
    p.setPen(Pen(kWhite, 3.5));
    p.drawLine(QPointF(9, 16.5), QPointF(14, 21.5));
    p.drawLine(QPointF(14, 21.5), QPointF(23, 11));
  });
  m[28] = Letter(QColor(30, 136, 229), "?", 20);
  m[29] = Disc(QColor(229, 57, 53), [](QPainter& p) {
    p.setPen(Pen(kWhite, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  });
  m[30] = [](QPainter& p) {
    QPainterPath t;
    t.moveTo(16, 3);
    t.lineTo(30, 28);
    t.lineTo(2, 28);
    t.closeSubpath();
    // Stroking the triangle in its own fill colour with a 3-unit round-join pen rounds its corners
    // and grows it slightly.
    p.setPen(Pen(QColor(251, 140, 0), 3));
    p.setBrush(QColor(251, 140, 0));
    p.drawPath(t);
    // The text box starts at y 9 so the mark is centred in the wider lower part of the triangle
    // rather than in the whole cell.
    Text(p, "!", 18, kWhite, true, QRectF(0, 9, 32, 20));
  };
  return m;
}

// Monochrome glyphs, tinted to the background's contrast colour when loaded.
std::map<int, Glyph> InlineIcons() {
  const QColor k(0, 0, 0);
  std::map<int, Glyph> m;
  m[0] = [k](QPainter& p) {  // view
    p.setPen(Pen(k, 2.6));
    QPainterPath eye;
    eye.moveTo(3, 16);
    eye.quadTo(16, 3, 29, 16);
    eye.quadTo(16, 29, 3, 16);
    p.drawPath(eye);
    p.setBrush(k);
    p.drawEllipse(QRectF(12, 12, 8, 8));
  };
  m[1] = [k](QPainter& p) { Gear(p, k); };
  m[2] = [k](QPainter& p) {  // tablet
    p.setPen(Pen(k, 2.6));
    p.drawRoundedRect(QRectF(7, 3, 18, 26), 3, 3);
    p.setBrush(k);
    p.drawEllipse(QRectF(15, 24, 2, 2));
  };
  return m;
}

// Index 0 is a chevron pointing left and index 1 one pointing right. Each lambda captures the
// colour by value, so a glyph copied out of a temporary map keeps working.
std::map<int, Glyph> Arrows(const QColor& c) {
  std::map<int, Glyph> m;
  m[0] = [c](QPainter& p) {
    p.setPen(Pen(c, 4));
    p.drawLine(QPointF(19, 7), QPointF(11, 16));
    p.drawLine(QPointF(11, 16), QPointF(19, 25));
  };
  m[1] = [c](QPainter& p) {
    p.setPen(Pen(c, 4));
    p.drawLine(QPointF(13, 7), QPointF(21, 16));
    p.drawLine(QPointF(21, 16), QPointF(13, 25));
  };
  return m;
}

// Lays out count cells of size × size side by side, so the image is count·size wide. For example,
// 51 symbols at size 16 give an 816 × 16 image, and cell i starts at x = 16i.
QImage Strip(int count, int size, const std::function<void(int, QPainter&)>& draw) {
  // The fill with transparent is needed because a new QImage's pixels are not initialised, and any
  // cell left undrawn must stay transparent.
  QImage img(count * size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < count; ++i) {
    // Save and restore around each cell keep one glyph's transform, pen, brush and composition
    // mode from leaking into the next cell.
    p.save();
    p.translate(i * size, 0);
    // Maps the 32-unit drawing box onto the cell. Size 24 gives a scale of 0.75, and size 16 gives
    // 0.5.
    p.scale(size / 32.0, size / 32.0);
    draw(i, p);
    p.restore();
  }
  // Ends painting before the image is returned and copied out, so all drawing has been applied to
  // it.
  p.end();
  return img;
}

// Captures the map by reference. That holds because Strip calls the drawing function before
// returning, while the caller's temporary map still exists.
QImage FromMap(const std::map<int, Glyph>& glyphs, int count, int size) {
  return Strip(count, size, [&](int i, QPainter& p) {
    auto it = glyphs.find(i);
    // Indices with no entry are skipped, leaving their cell transparent.
    if (it != glyphs.end()) it->second(p);
  });
}

bool Save(const QImage& img, const QString& dir, int id) {
  // The file name is the numeric id alone. For example, dir "out" and id 145 give "out/145.png".
  QString path = QStringLiteral("%1/%2.png").arg(dir).arg(id);
  if (!img.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object is created before the argument check. It has to exist before QPainter
  // draws text with fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: odolux-symbolgen OUTPUT_DIR\n");
    return 2;
  }
  QString dir = QString::fromLocal8Bit(argv[1]);
  // The result of creating the directory is not checked. If it is missing, the first Save fails
  // and reports the path.
  QDir().mkpath(dir);
  std::vector<Glyph> symbols = Symbols();
  // Indexes the vector without a bounds check, so the cell count passed to Strip must not exceed
  // symbols.size().
  auto drawSymbol = [&](int i, QPainter& p) { symbols[i](p); };
  // The same 51 drawings are rendered at 32 and at 16 pixels. The && chain stops at the first
  // failed write, so later files are not written.
  bool ok = Save(Strip(51, 32, drawSymbol), dir, 145) && Save(Strip(51, 16, drawSymbol), dir, 146);
  // Commands() is called once per strip, building a fresh map each time; each temporary lives
  // until its FromMap call returns.
  ok = ok && Save(FromMap(Commands(), 121, 24), dir, 24650) &&
       Save(FromMap(Commands(), 121, 32), dir, 24700);
  // The same message-icon strip is rendered and written under four different ids.
  ok = ok && Save(FromMap(MessageIcons(), 31, 32), dir, 24697) &&
       Save(FromMap(MessageIcons(), 31, 32), dir, 24676) &&
       Save(FromMap(MessageIcons(), 31, 32), dir, 24696) &&
       Save(FromMap(MessageIcons(), 31, 32), dir, 24671);
  ok = ok && Save(FromMap(InlineIcons(), 3, 32), dir, 24695);
  ok = ok && Save(FromMap(Arrows(QColor(0, 0, 0)), 2, 32), dir, 24691);
  // A three-cell strip at 16 pixels combines a help letter with the two arrows drawn in gray.
  std::map<int, Glyph> help;
  help[0] = Letter(QColor(30, 136, 229), "?", 18);
  // operator[] on the temporary map returns the stored glyph, which is copied into help before the
  // temporary is destroyed.
  help[1] = Arrows(QColor(96, 125, 139))[0];
  help[2] = Arrows(QColor(96, 125, 139))[1];
  ok = ok && Save(FromMap(help, 3, 16), dir, 24660);
  // Exit status is 0 when every file was written, 1 on a failed write and 2 on wrong usage.
  return ok ? 0 : 1;
}

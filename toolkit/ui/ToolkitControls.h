#pragma once
// The toolkit's small controls: flat push button, check box, group frame, separator line, image
// button, caption panel and the prefix label drawing routine.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "toolkit/Color.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {

// Flat push button. Caption prefixes: "<left>", then "<big>", then "<b>" at the start.
class CNewButtonCtrl2 : public QPushButton {
  Q_OBJECT
 public:
  explicit CNewButtonCtrl2(const QString& caption = {}, QWidget* parent = nullptr);
  void SetCaption(const QString& caption);
  // Width the caption needs (text width plus padding).
  int CaptionWidth() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override {
    hover_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hover_ = false;
    update();
  }

 private:
  bool left_ = false, big_ = false, bold_ = false, hover_ = false;
};

// Check box; "<h1>", "<b>" and "<blue>" anywhere in the caption.
class CNewCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CNewCheckBox(const QString& caption = {}, QWidget* parent = nullptr);
  void SetCaption(const QString& caption);
  void SetBlue(toolkit::Colorref c) {
    blue_ = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool heading_ = false, bold_ = false, blueOn_ = false;
  toolkit::Colorref blue_;
};

// Radio button in the check box's look (a round mark); the choice among its group is exclusive
// and the arrow keys move it, as with any radio button.
class CNewRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit CNewRadioButton(const QString& caption = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Group frame: bold caption "  text  " over a rounded frame; "<h1>" and "<fill>" anywhere.
class CGroupButtonCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit CGroupButtonCtrl(const QString& caption = {}, QWidget* parent = nullptr);
  void SetCaption(const QString& caption);
  void SetFillColor(toolkit::Colorref c) {
    fillColour_ = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString caption_;
  bool heading_ = false, fill_ = false;
  toolkit::Colorref fillColour_;
};

// Separator: a horizontal line at mid-height.
class CLineCtrl : public QWidget {
  Q_OBJECT
 public:
  CLineCtrl(toolkit::Colorref colour, int width, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  toolkit::Colorref colour_;
  int width_;
};

// Button showing one image of a strip (and an optional caption below), flat, hand cursor.
class CImagelistButton : public QPushButton {
  Q_OBJECT
 public:
  CImagelistButton(int stripId, int image, int size, QWidget* parent = nullptr);
  void SetImage(int image) {
    image_ = image;
    update();
  }
  bool HasImage() const { return !strip_.Image(image_).isNull(); }
  // Keeps the image where a caption below it would put it, also without a caption: images of a
  // row of buttons stay on one line whether their captions are shown or not.
  void SetImageOnTop(bool onTop) {
    imageOnTop_ = onTop;
    update();
  }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override {
    hover_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hover_ = false;
    update();
  }

 private:
  ImageStrip strip_;
  int image_, size_;
  bool hover_ = false;
  bool imageOnTop_ = false;
};

// Caption panel: background, text colour, bold flag, optional 16 px image, word wrap.
class CTextWnd : public QWidget {
  Q_OBJECT
 public:
  explicit CTextWnd(QWidget* parent = nullptr);
  void SetText(const QString& t) {
    text_ = t;
    update();
  }
  void SetColors(toolkit::Colorref background, toolkit::Colorref text);
  void SetBold(bool on) {
    bold_ = on;
    update();
  }
  void SetPointSize(int tenths) {
    size10_ = tenths;
    update();
  }
  void SetImage(int stripId, int index);
  void SetWordWrap(bool on) {
    wrap_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  toolkit::Colorref background_, textColour_;
  bool bold_ = false, wrap_ = false;
  int size10_ = 0;
  ImageStrip strip_;
  int image_ = -1;
};

// The prefix label drawing routine: "<big>", "<b>", "<c>"/"<r>" at the very start.
void DrawPrefixLabel(QPainter& p, const QString& text, toolkit::Colorref background,
                     toolkit::Colorref textColour, const QFont& font, bool roundedCorners,
                     int leftInset, Qt::Alignment defaultAlign, const QRect& rect);

// Prefix label widget (marker "<text>", "<head>").
class CNewTextCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit CNewTextCtrl(const QString& text = {}, QWidget* parent = nullptr);
  void SetText(const QString& t) {
    text_ = t;
    update();
  }
  QString Text() const { return text_; }
  void SetColors(toolkit::Colorref background, toolkit::Colorref text);
  void SetRounded(bool on) {
    rounded_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  toolkit::Colorref background_ = toolkit::kTransparent, textColour_ = toolkit::Rgb(40, 40, 40);
  bool rounded_ = false;
};

// Strips `prefix` (letter case ignored) from the start of `s`.
bool TakeLeadingTag(QString& s, const QString& prefix);

}  // namespace odolux::ui

/*
 * Implements the message box and the service that shows it. The constructor builds the dialog from
 * its template and keeps the toolkit's HTML panel, three hidden buttons and a hidden countdown
 * label. Setup() must run before Exec(): it asks PlanMessageBox for the buttons, their results,
 * the icon and the default, captions and sizes the buttons, and fills the panel. FitHeight and
 * LayoutButtons then fix the final size. With seconds > 0, a one-second timer counts down through
 * Tick and clicks the default button at zero, unless a click on the countdown text stops it first.
 */
#include "toolkit/ui/CUniBoxDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "common/Messages.h"
#include "common/TextSource.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CNewHtmlCtrl.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"
#include "ui_24590.h"

namespace odolux::ui {

namespace {
constexpr int kWidth = 460;
constexpr int kPanelHeight = 64;
constexpr int kButtonHeight = 30;
constexpr int kButtonWidth = 96;
constexpr int kMargin = 10;
constexpr int kBarPadding = 12;

int Dpi() {
  return QtTextMeasurer::Instance().Dpi();
}
// Scales a layout size in pixels by the measurer's DPI through ScaleSize; every size constant in
// this file passes through it.
int S(int px) {
  return toolkit::ScaleSize(px, Dpi());
}
}  // namespace

CUniBoxDlg::CUniBoxDlg(QWidget* parent, const TextSource* texts)
    : CNewDialog(kTemplateId, parent), texts_(texts) {
  Ui::Dlg24590 ui;
  ui.setupUi(this);
  setModal(true);
  QFont f(UiFace());
  f.setPointSizeF(9);
  setFont(f);
  // Set on each child as well, so children that have a font of their own from the template also
  // use the 9-point face.
  for (QWidget* w : findChildren<QWidget*>()) w->setFont(f);
  // Every ControlAs lookup below depends on this replacement having happened.
  InitDialog();  // the decorator puts the toolkit's controls in place of the template's
  panel_ = ControlAs<CNewHtmlCtrl>(49158);
  panel_->Style().marginLeft = S(14);
  panel_->Style().marginTop = S(14);
  panel_->Style().marginRight = S(14);
  panel_->SetBackground(toolkit::Rgb(255, 255, 255));
  const int ids[3] = {49159, 49160, 3};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = ControlAs<CNewButtonCtrl2>(ids[i]);
    buttons_[i]->hide();
  }
  countdown_ = ControlAs<CHtmlTextCtrl>(49415);
  countdown_->SetBackground(toolkit::kTransparent);
  countdown_->hide();
  connect(countdown_, &CHtmlTextCtrl::command, this, [this] {
    timer_.stop();  // the user wants to read: wait for a button
    countdown_->hide();
  });
  connect(&timer_, &QTimer::timeout, this, &CUniBoxDlg::Tick);
  // A first size only; Setup and FitHeight decide the final one.
  resize(S(kWidth), S(kPanelHeight) + S(kButtonHeight) + 2 * S(kBarPadding));
}

void CUniBoxDlg::Setup(const QString& markup, unsigned style, int seconds,
                       const QStringList& captions) {
  plan_ = toolkit::PlanMessageBox(style, texts_);
  visible_.clear();
  QFontMetrics fm(font());
  for (int i = 0; i < 3; ++i) {
    CNewButtonCtrl2* b = buttons_[i];
    // Drops the connections this box made to the button in an earlier Setup, so a repeated Setup
    // never leaves two done() slots on one button.
    b->disconnect(this);
    if (i >= static_cast<int>(plan_.buttons.size())) {
      b->hide();
      continue;
    }
    // A non-empty caller caption wins; otherwise the plan's caption is used.
    QString caption = i < captions.size() && !captions[i].isEmpty()
                          ? captions[i]
                          : QString::fromStdString(plan_.buttons[i].caption);
    b->SetCaption(caption);
    int w = S(kButtonWidth);
    // A caption wider than the standard width gets three average characters of padding; at 96
    // pixels standard, a 120-pixel caption gives 120 plus three average character widths.
    if (b->CaptionWidth() > w) w = b->CaptionWidth() + 3 * fm.averageCharWidth();
    b->resize(w, S(kButtonHeight));
    int result = plan_.buttons[i].result;
    // `result` is captured by value, so each button ends the dialog with its own plan result.
    connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    b->show();
    visible_.push_back(b);
  }
  // The text: icon at the left, every line indented, as the panel's own markup.
  std::string prepared = toolkit::PrepareMessageText(markup.toStdString());
  panel_->LoadImageList(toolkit::strips::kMessageIcons, S(32));
  panel_->SetText(
      QString::fromStdString(toolkit::ComposeMessagePanelText(prepared, plan_.iconImage)));
  // The panel starts at the standard height; FitHeight grows it for longer texts.
  panel_->setGeometry(0, 0, width(), S(kPanelHeight));
  buttonTop_ = S(kPanelHeight) + S(kBarPadding);
  FitHeight();
  LayoutButtons();
  seconds_ = seconds;
  if (seconds_ > 0) {
    countdown_->SetText(QString::fromStdString(toolkit::CountdownText(seconds_, texts_)));
    countdown_->show();
    // Adds 24 scaled pixels under the button bar for the countdown label.
    setFixedSize(width(), height() + S(24));
    LayoutButtons();
    timer_.start(1000);
  }
  CNewButtonCtrl2* def = DefaultButton();
  // Clears the default flag on every other visible button, so only one button reacts to Return.
  for (CNewButtonCtrl2* b : visible_) b->setDefault(b == def);
  if (def) def->setFocus();
}

void CUniBoxDlg::FitHeight() {
  QFont nine(UiFace());
  nine.setPointSizeF(9);
  // The needed height is the measured text plus half a line, and never less than S(40).
  int needed = std::max(panel_->MeasureHeight(width()) + QFontMetrics(nine).height() / 2, S(40));
  int current = panel_->height();
  if (current < needed) {
    // A long text grows the box only so far; the rest scrolls in the panel.
    int grow = std::min(needed - current, S(250));
    panel_->resize(panel_->width(), current + grow);
    buttonTop_ += grow;
  }
  resize(width(), buttonTop_ + S(kButtonHeight) + S(kBarPadding));
}

void CUniBoxDlg::LayoutButtons() {
  // Places the buttons from the right edge leftwards, so visible_ keeps its left-to-right order:
  // at width 460, two 96-pixel buttons go to x 354 and 248. max(0, x) stops a button from leaving
  // the box on the left.
  int x = width() - S(kMargin);
  for (int i = visible_.size() - 1; i >= 0; --i) {
    CNewButtonCtrl2* b = visible_[i];
    x -= b->width();
    b->move(std::max(0, x), buttonTop_);
    x -= S(kMargin);
  }
  if (!visible_.isEmpty()) {
    int left = visible_.front()->x();
    // The label starts 45 pixels right of the first button, but never so far right that its
    // 200-pixel width would pass the right edge.
    countdown_->setGeometry(std::min(left + S(45), width() - S(200)),
                            buttonTop_ + S(kButtonHeight) + S(4), S(200), S(20));
  }
  setFixedSize(size());
}

CNewButtonCtrl2* CUniBoxDlg::DefaultButton() const {
  if (visible_.isEmpty()) return nullptr;
  // QVector::value falls back to the first visible button when the plan's default index has no
  // button.
  return visible_.value(plan_.defaultButton, visible_.front());
}

void CUniBoxDlg::Tick() {
  // Decrements before testing: with 3 seconds the label shows 2, then 1, and the third tick
  // presses the button.
  --seconds_;
  if (seconds_ <= 0) {
    timer_.stop();
    // click() emits clicked, so the result is the same one a press by the user would give.
    if (CNewButtonCtrl2* b = DefaultButton()) b->click();
    return;
  }
  countdown_->SetText(QString::fromStdString(toolkit::CountdownText(seconds_, texts_)));
}

void CUniBoxDlg::reject() {
  // Stopped first, so no Tick can click a button while the box is closing.
  timer_.stop();
  done(IDCANCEL);
}

int CUniBoxDlg::Exec() {
  int r = exec();
  timer_.stop();
  // A result of 0 is reported as IDCANCEL.
  return r == 0 ? IDCANCEL : r;
}

void CUniBoxDlg::PaintBackground(QPainter& p, const QRect&) {
  p.fillRect(rect(), Qt::white);
  // The button bar: a quiet band below the text, separated by the frame pen.
  int barTop = panel_->geometry().bottom() + 1;
  p.fillRect(QRect(0, barTop, width(), height() - barTop), QColor(246, 248, 251));
  p.fillRect(QRect(0, barTop, width(), 1),
             ToQColor(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteFramePen)));
}

int UniMessageService::Show(const Message& message) {
  // Without a text source the body is empty.
  std::string text = texts_ ? MessageBody(message, *texts_) : std::string();
  return ShowText(text, message.style, message.seconds);
}

int UniMessageService::ShowText(const std::string& markup, unsigned style, int seconds) {
  CUniBoxDlg dlg(parent_, texts_);
  dlg.Setup(QString::fromStdString(markup), style, seconds);
  return dlg.Exec();
}

}  // namespace odolux::ui

/*
 * Turns template-built dialogs into the toolkit's look and manages them while they are shown. On
 * the first show, InitDialog renames "id_N" controls to their numeric ids and translates the
 * German texts. It then widens controls to fit that text and swaps template widgets for toolkit
 * controls, chosen by their class or by a marker at the start of a button's text. Column strips
 * are then bound to their lists and the help panel is set up. While shown, a dimming overlay
 * covers the main window, focused edits are recoloured, and PaintBackground draws the panels.
 * CMainChildDlg embeds the dialog as a view with proportional layout; CBasicDlg adds year
 * commands, menus and a list-aware background.
 */
#include "toolkit/ui/CNewDialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>

#include "common/CommandIds.h"
#include "common/StringIds.h"
#include "common/TextSource.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/BarControls.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewHtmlCtrl.h"
#include "toolkit/ui/COptionCtrl.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

using toolkit::Rgb;
using toolkit::UiAppearance;

namespace {

// The object name is the control's id, so a name that is not an integer (including an empty one)
// gives 0, which the rest of the code treats as "no id": "1038" gives 1038, "okButton" gives 0.
int IdOf(const QWidget* w) {
  bool ok = false;
  int id = w->objectName().toInt(&ok);
  return ok ? id : 0;
}

// Any widget other than a button, label or group box gives an empty string.
QString TextOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// Puts `replacement` in the place of `old`: same parent, id, rectangle, visibility and z-order.
template <class W>
W* Replace(QWidget* old, W* replacement) {
  // The parent is set first so that the copied geometry is in the same coordinates. stackUnder
  // places the replacement right below the old widget, which then hides, so it takes the old one's
  // place in the z-order. The old name is cleared so lookups by id find only the replacement.
  // deleteLater, not delete, lets callers still read the old widget after the call, as Decorate
  // does.
  replacement->setParent(old->parentWidget());
  replacement->setGeometry(old->geometry());
  replacement->setObjectName(old->objectName());
  replacement->setEnabled(old->isEnabled());
  replacement->setToolTip(old->toolTip());
  replacement->stackUnder(old);
  replacement->setVisible(!old->isHidden());
  old->hide();
  old->setObjectName(QString());
  old->deleteLater();
  return replacement;
}

// Reads the digits at the start after optional blanks: "  3px" gives 3, while "x3" or a text
// without digits gives 0.
int NumberAfter(const QString& s) {
  static const QRegularExpression digits("^\\s*(\\d+)");
  auto m = digits.match(s);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

// The colours are copied from the appearance once, here; the focus signal is application-wide and
// is filtered in OnFocusChanged.
CNewDialog::CNewDialog(int templateId, QWidget* parent) : QDialog(parent), templateId_(templateId) {
  const UiAppearance& a = UiAppearance::Current();
  contentBackground = a.Palette(toolkit::kPaletteContentBackground);
  contentText = a.Palette(toolkit::kPaletteContentText);
  framePen = a.Palette(toolkit::kPaletteFramePen);
  outerBackground = a.Palette(toolkit::kPaletteOuterBackground);
  outerText = a.Palette(toolkit::kPaletteOuterText);
  accent = a.Palette(toolkit::kPaletteAccent);
  accentText = a.Palette(toolkit::kPaletteAccentText);
  focusBackground = a.Palette(toolkit::kPaletteFocusBackground);
  gradient_ = a.Setting(toolkit::kSettingGradientBackground) != 0;
  QFont f(UiFace());
  f.setPointSizeF(9);
  setFont(f);
  connect(qApp, &QApplication::focusChanged, this, &CNewDialog::OnFocusChanged);
}

CNewDialog::~CNewDialog() {
  // Focus moves while the widgets go; the dialog must not hear of it half destroyed.
  disconnect(qApp, nullptr, this, nullptr);
  // Removes the overlay if the dialog goes without a hide event that would have removed it.
  PopDimmer();
}

// Searches all descendants, not only direct children; Replace clears the names of replaced
// widgets, so only live controls match.
QWidget* CNewDialog::Control(int id) const {
  for (QWidget* w : findChildren<QWidget*>(QString::number(id)))
    if (!w->objectName().isEmpty()) return w;
  return nullptr;
}

// InitDialog does its work on the first show only, while the dimmer is pushed at every show and
// popped at every hide.
void CNewDialog::showEvent(QShowEvent* e) {
  InitDialog();
  PushDimmer();
  QDialog::showEvent(e);
}

void CNewDialog::hideEvent(QHideEvent* e) {
  PopDimmer();
  QDialog::hideEvent(e);
}

namespace {
// Overlays of the dialogs shown one over the other; only the newest one is visible.
QList<QPointer<QWidget>>& DimmerStack() {
  // One stack shared by every dialog in the program; entries are guarded pointers, so an overlay
  // deleted elsewhere shows up as null, hence the null checks.
  static QList<QPointer<QWidget>> stack;
  return stack;
}

// Covers the rectangle the owner has when the overlay is made, lets mouse events through, and
// paints near-black at alpha 160 of 255.
class DimOverlay : public QWidget {
 public:
  explicit DimOverlay(QWidget* over) : QWidget(over) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(over->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(2, 2, 2, 160));
  }
};
}  // namespace

// No dimmer when one is already up, for embedded views, for dialogs without a parent, or when the
// appearance setting is off.
void CNewDialog::PushDimmer() {
  if (dimmer_ || embedded_ || !parentWidget() ||
      UiAppearance::Current().Setting(toolkit::kSettingDimBehindDialogs) == 0)
    return;
  // Over the application's main window: the outermost owner, also for a dialog's dialog.
  QWidget* app = parentWidget();
  while (app->parentWidget()) app = app->parentWidget();
  // Only one layer darkens at a time: the overlay of the dialog underneath is hidden and shown
  // again by PopDimmer.
  if (!DimmerStack().isEmpty() && DimmerStack().back()) DimmerStack().back()->hide();
  dimmer_ = new DimOverlay(app);
  dimmer_->show();
  // Raised above the main window's other children so it covers them all.
  dimmer_->raise();
  DimmerStack().push_back(dimmer_);
}

// Removes this dialog's overlay, shows the one of the dialog below it again and raises the main
// window.
void CNewDialog::PopDimmer() {
  if (!dimmer_) return;
  DimmerStack().removeAll(dimmer_);
  delete dimmer_;
  if (!DimmerStack().isEmpty() && DimmerStack().back()) DimmerStack().back()->show();
  if (QWidget* w = parentWidget()) {
    while (w->parentWidget()) w = w->parentWidget();
    w->raise();
  }
}

namespace {
// Program-wide fallback text source, null until SetProgramTextSource sets it; with it null and no
// dialog source, texts stay German.
const odolux::TextSource*& ProgramTexts() {
  static const odolux::TextSource* texts = nullptr;
  return texts;
}
}  // namespace

void CNewDialog::SetProgramTextSource(const odolux::TextSource* texts) {
  ProgramTexts() = texts;
}

const odolux::TextSource* CNewDialog::ProgramTextSource() {
  return ProgramTexts();
}

// The dialog's own source wins over the program-wide one.
const odolux::TextSource* CNewDialog::Texts() const {
  return texts_ ? texts_ : ProgramTexts();
}

// Without any source, the German key itself is returned as the text.
QString CNewDialog::Tr(const char* german) const {
  const odolux::TextSource* texts = Texts();
  return texts ? QString::fromStdString(texts->Translate(german)) : QString::fromUtf8(german);
}

// The caption and the texts of buttons, labels and group boxes are German in the templates;
// they are translated before widening measures them and the decorator reads their markers.
void CNewDialog::TranslateTexts() {
  const odolux::TextSource* texts = Texts();
  if (!texts) return;
  // Empty texts are left as they are rather than passed to the source.
  auto tr = [texts](const QString& german) {
    if (german.isEmpty()) return german;
    return QString::fromStdString(texts->Translate(german.toStdString()));
  };
  setWindowTitle(tr(windowTitle()));
  for (QWidget* w : findChildren<QWidget*>()) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(tr(b->text()));
    else if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(tr(l->text()));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(tr(g->title()));
  }
}

// Steps run once and in this order: ids, translation, base units, a first pass for the special
// children, a second pass that decorates, then strips and help. Decorate runs in its own pass
// because InsideContent needs contentRect_ and groupRects_, which the first pass collects from all
// the children.
void CNewDialog::InitDialog() {
  if (initialised_) return;
  initialised_ = true;
  // Templates name controls "id_1038" (uic needs identifiers); at run time the id is the name.
  static const QRegularExpression templateName("^id_(-?\\d+)$");
  // All descendants, so controls inside group boxes get their numeric names too: "id_1038" becomes
  // "1038", "id_-5" becomes "-5".
  for (QWidget* w : findChildren<QWidget*>()) {
    auto m = templateName.match(w->objectName());
    if (m.hasMatch()) w->setObjectName(m.captured(1));
  }
  TranslateTexts();
  QFontMetrics fm(font());
  int dpi = QtTextMeasurer::Instance().Dpi();
  // Above 96 dpi the units are fixed by dpi: at 144 dpi, 144*6/96 = 9 and 144*15/96 = 22 in
  // integer division, so 9 by 22.
  baseUnits_ =
      dpi <= 96 ? QSize(fm.averageCharWidth(), fm.height()) : QSize(dpi * 6 / 96, dpi * 15 / 96);

  // A copy of the child list, so widgets added or moved by Replace during the loop do not disturb
  // it.
  const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    int id = IdOf(child);
    if (id == kContentPlaceholder) {
      contentRect_ = child->geometry();
      child->hide();
    } else if (id == kHelpPanel) {
      // A panel whose text is only the "<help>" marker, or empty, follows the focus and is filled
      // by OnFocusChanged; otherwise its fixed text stays.
      QString text = TextOf(child).remove("<help>");
      helpFollowsFocus_ = text.isEmpty();
      auto* help = Replace(child, new CHtmlTextCtrl(nullptr, kHelpPanel));
      help->SetText(text);
      help->SetBackground(Rgb(248, 250, 253));
      help->SetTextColor(contentText);
      help->Style().margin = 10;
      help->Style().helpTagsOnly = true;
      help_ = help;
      helpWidth_ = help->width();
      // Widths recorded for ToggleHelp, which collapses by helpWidth_ and restores dialogWidth_.
      dialogWidth_ = width();
      continue;
    } else if (id == kBottomBar) {
      child->hide();
      bottomBarTop_ = child->y();
    } else if (child->objectName().startsWith(kGroupFramePrefix)) {
      groupRects_.push_back(child->geometry());
      child->hide();
    } else if (!embedded_) {
      Widen(child);
    }
  }
  // A fresh list, so the help panel's replacement is seen but skipped by its id; controls moved
  // out of group boxes are decorated inside Decorate itself.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    int id = IdOf(child);
    if (id == kContentPlaceholder || id == kBottomBar || id == kHelpPanel ||
        child->objectName().startsWith(kGroupFramePrefix))
      continue;
    Decorate(child);
  }
  BindColumnStrips();
  // Without a content panel the gradient is switched off, since PaintBackground draws the gradient
  // only around that panel.
  if (contentRect_.isEmpty()) gradient_ = false;
  if (help_) {
    // ToggleHelp reads the setting to choose its direction and flips it, so it is set to 1 first
    // to make ToggleHelp collapse the panel, then put back to 0.
    if (UiAppearance::Current().Setting(toolkit::kSettingHelpShown) == 0) {
      // Opened with the help toggle off: the panel starts collapsed.
      UiAppearance::Current().SetSetting(toolkit::kSettingHelpShown, 1);
      ToggleHelp();
      UiAppearance::Current().SetSetting(toolkit::kSettingHelpShown, 0);
    }
    LayoutHelpPanel();
  }
  update();
  // Hook for subclasses, called once all controls are replaced and laid out.
  AfterInit();
}

void CNewDialog::Widen(QWidget* child) {
  QFontMetrics fm(child->font());
  const bool check = qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child);
  // Tall controls (at least 1.75 lines: with a 16 px line, 28 px or more) and combo boxes keep
  // their width.
  if (child->height() >= fm.height() * 7 / 4 || qobject_cast<QComboBox*>(child)) return;
  QString text = TextOf(child);
  if (text.isEmpty() && !check) return;
  for (const char* tag : {"<htext>", "<text>", "<html>", "<line>", "<strong>", "</strong>",
                          "</big>", "<link>", "</link>"})
    text.remove(QLatin1String(tag), Qt::CaseInsensitive);
  // Markup tags are removed so only visible text is measured; one '0' width is added as slack.
  int w = fm.horizontalAdvance(text) + fm.horizontalAdvance('0');
  if (check) w += fm.height() + (text.isEmpty() ? 0 : 2 * fm.averageCharWidth());
  if (w > child->width()) child->resize(w, child->height());
}

// Rereads the placeholder after a layout has moved it; without a placeholder the content rectangle
// stays as it was.
void CNewDialog::MeasureContentRect() {
  QWidget* placeholder = Control(kContentPlaceholder);
  if (!placeholder) return;
  contentRect_ = placeholder->geometry();
  placeholder->hide();
  update();
}

// With no panels at all every control counts as inside; otherwise its rectangle must lie wholly
// within the content panel or one group frame.
bool CNewDialog::InsideContent(const QRect& r) const {
  if (groupRects_.isEmpty() && contentRect_.isEmpty()) return true;
  if (!contentRect_.isEmpty() && contentRect_.contains(r)) return true;
  for (const QRect& g : groupRects_)
    if (g.contains(r)) return true;
  return false;
}

// Controls outside the panels get a transparent background and the outer text colour. Template
// classes are handled first; push buttons are then matched by the marker at the start of their
// text.
void CNewDialog::Decorate(QWidget* child) {
  int id = IdOf(child);
  bool inside = InsideContent(child->geometry());
  toolkit::Colorref bg = inside ? contentBackground : toolkit::kTransparent;
  toolkit::Colorref fg = inside ? contentText : outerText;
  const UiAppearance& a = UiAppearance::Current();

  if (auto* check = qobject_cast<QCheckBox*>(child)) {
    // Already replaced boxes are skipped, since Decorate can meet a control again after it was
    // moved out of a group box.
    if (qobject_cast<CNewCheckBox*>(child)) return;
    auto* c = Replace(child, new CNewCheckBox(check->text()));
    // Reading the old box after Replace works because Replace only schedules its deletion.
    c->setTristate(check->isTristate());
    c->setCheckState(check->checkState());
    return;
  }
  if (auto* radio = qobject_cast<QRadioButton*>(child)) {
    if (qobject_cast<CNewRadioButton*>(child)) return;
    auto* r = Replace(child, new CNewRadioButton(radio->text()));
    r->setChecked(radio->isChecked());
    return;
  }
  if (auto* group = qobject_cast<QGroupBox*>(child)) {
    auto* frame = Replace(child, new CGroupButtonCtrl(group->title()));
    frame->setFont(font());
    // Controls placed inside the template's group box become the dialog's own.
    for (QWidget* inner : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // Moved into dialog coordinates: a control at (10,20) in a group at (100,50) goes to
      // (110,70). Decorating it again also flattens nested group boxes.
      QRect r = inner->geometry().translated(group->pos());
      inner->setParent(this);
      inner->setGeometry(r);
      inner->show();
      Decorate(inner);
    }
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(child)) {
    // Labels with a picture or without text stay as they are.
    if (!label->pixmap().isNull() || label->text().isEmpty()) return;
    auto* t = Replace(child, new CNewTextCtrl(label->text()));
    t->setFont(font());
    t->SetColors(bg, fg);
    return;
  }
  if (qobject_cast<QTableView*>(child) && !qobject_cast<CListBase*>(child)) {
    // Lists of the template become the toolkit's lists; a list marked as owner data
    // (property "ownerData") becomes the owner-data variant when the list variant setting asks for
    // it.
    bool ownerData =
        child->property("ownerData").toBool() && a.Setting(toolkit::kSettingListVariant) == 2;
    if (ownerData)
      Replace(child, new CNewListCtrl6(nullptr, id));
    else
      Replace(child, new CNewListCtrl5(nullptr, id));
    return;
  }
  // ColourFocus later rewrites this style sheet for the focus border and colour, as it is not
  // empty.
  if (auto* edit = qobject_cast<QLineEdit*>(child)) {
    edit->setFrame(true);
    edit->setStyleSheet(
        "QLineEdit { border: 1px solid #c8cdd4; border-radius: 2px; padding: 2px 4px;"
        " background: white; } QLineEdit:focus { border-color: #56a2e0; }");
    return;
  }
  auto* button = qobject_cast<QPushButton*>(child);
  // Push buttons without a numeric id are left untouched.
  if (!button || id == 0) return;
  QString text = button->text();
  QString lower = text.toLower();
  // Tests against lower, the lowercase copy of the original text, which is not updated as markers
  // are cut off, so each test looks at the template text's start, regardless of case.
  auto takeMarker = [&text, &lower](const char* marker) {
    if (!lower.startsWith(QLatin1String(marker))) return false;
    text.remove(0, int(strlen(marker)));
    return true;
  };

  // slot is the image slot of the icon, -1 for none; iconSize goes through ScaleSize with the
  // current dpi.
  struct LabelMarker {
    const char* marker;
    CHtmlTextCtrl::VAlign align;
    int slot;
    int iconSize;
  };
  const LabelMarker labels[] = {
      {"<htext>", CHtmlTextCtrl::VAlign::kTop, -1, 32},
      {"<btext>", CHtmlTextCtrl::VAlign::kBottom, -1, 32},
      {"<ctext>", CHtmlTextCtrl::VAlign::kCenter, -1, 32},
      {"<itext>", CHtmlTextCtrl::VAlign::kCenter, 8, 32},
      {"<stext>", CHtmlTextCtrl::VAlign::kCenter, 3, 16},
      {"<xtext>", CHtmlTextCtrl::VAlign::kCenter, 6, 16},
      {"<ptext>", CHtmlTextCtrl::VAlign::kCenter, 15, 24},
  };
  for (const LabelMarker& m : labels) {
    if (!takeMarker(m.marker)) continue;
    int icon = -1;
    // "sym:" gives the icon index: "<itext>sym:5 Fahrt" leaves "sym:5 Fahrt", then icon 5 and text
    // " Fahrt"; without it the icon is -1.
    if (text.startsWith("sym:", Qt::CaseInsensitive)) {
      text.remove(0, 4);
      icon = NumberAfter(text);
      text.remove(QRegularExpression("^\\s*\\d+"));
    }
    auto* l = Replace(child, new CHtmlTextCtrl(nullptr, id));
    l->SetBaseFont(font());
    l->SetBackground(bg);
    l->SetTextColor(fg);
    l->SetVAlign(m.align);
    // Markers without a slot show no icon even when "sym:" gave one.
    if (m.slot >= 0)
      l->SetIcon(a.ImageSlot(m.slot), icon,
                 toolkit::ScaleSize(m.iconSize, QtTextMeasurer::Instance().Dpi()));
    l->SetText(text);
    return;
  }
  if (takeMarker("<html>")) {
    auto* h = Replace(child, new CNewHtmlCtrl(nullptr, id));
    h->SetBaseFont(font());
    // Outside the panels the control gets the outer background instead of a transparent one.
    h->SetBackground(bg == toolkit::kTransparent ? outerBackground : bg);
    h->SetTextColor(fg);
    h->SetText(text);
    return;
  }
  if (takeMarker("<text>") || lower.startsWith("<head>")) {
    // Tests "<head>" only when "<text>" did not match, since lower still starts with the first
    // marker.
    bool heading = takeMarker("<head>");
    // A heading of plain text is enlarged: "<head>Fahrzeug" becomes "<big>Fahrzeug"; text that
    // already has markup is kept.
    if (heading && !text.contains('<')) text.prepend("<big>");
    auto* t = Replace(child, new CNewTextCtrl(text));
    t->setFont(font());
    t->SetColors(bg, fg);
    return;
  }
  if (takeMarker("<grayline>")) {
    // Line width from the leading number, default 1: "<grayline>3" gives 3, "<grayline>" gives 1.
    int w = NumberAfter(text);
    Replace(child, new CLineCtrl(Rgb(220, 220, 220), w > 0 ? w : 1));
    return;
  }
  if (takeMarker("<line>")) {
    int w = NumberAfter(text);
    Replace(child, new CLineCtrl(a.Palette(toolkit::kPaletteLine), w > 0 ? w : 1));
    return;
  }
  if (takeMarker("<imgbt>") || lower.startsWith("<img>")) {
    // "<imgbt>" does not start with "<img>", so it gives the small 24 size and "<img>" the 32
    // size; the image is the one mapped to the button's id.
    bool small = !takeMarker("<img>");
    int dpi = QtTextMeasurer::Instance().Dpi();
    int size = toolkit::ScaleSize(small ? 24 : 32, dpi);
    int image = a.CommandImages().ImageOf(id);
    auto* b =
        Replace(child, new CImagelistButton(a.ImageSlot(toolkit::kImageButtons), image, size));
    b->setText(text);
    b->setCheckable(button->isCheckable());
    return;
  }
  if (takeMarker("<textwnd>") || takeMarker("<bluewnd>") || takeMarker("<headwnd>")) {
    // The marker taken, from the original text: "<bluewnd>Text" gives "<bluewnd>".
    QString marker = lower.left(lower.indexOf('>') + 1);
    auto* w = Replace(child, new CTextWnd());
    w->setFont(font());
    if (marker == "<textwnd>") {
      w->SetColors(contentBackground, contentText);
    } else if (marker == "<bluewnd>") {
      w->SetColors(Rgb(192, 220, 255), Rgb(0, 0, 0));
    } else {
      w->SetColors(a.Palette(toolkit::kPaletteCaptionBackground),
                   a.Palette(toolkit::kPaletteCaptionText));
      // Only caption windows turn bold, and only for a leading "<b>" in that exact case.
      if (text.startsWith("<b>")) {
        text.remove(0, 3);
        w->SetBold(true);
      }
    }
    w->SetText(text);
    return;
  }
  if (takeMarker("<group>")) {
    auto* g = Replace(child, new CNewGroupList());
    g->setFont(font());
    return;
  }
  if (takeMarker("<optionctrl>")) {
    auto* o = Replace(child, new COptionCtrl(nullptr, id));
    o->setFont(font());
    return;
  }
  if (takeMarker("<buttonbar>")) {
    auto* b = Replace(child, new CButtonBar());
    b->setFont(font());
    return;
  }
  if (lower.startsWith("<colwnd>") || lower.startsWith("<colwnd2>")) {
    // "<colwnd2>" is tested first, since "<colwnd2>" does not start with "<colwnd>"; only the
    // plain marker lets the strip take the list's columns.
    bool own = takeMarker("<colwnd2>");
    if (!own) takeMarker("<colwnd>");
    auto* strip = Replace(child, new CColumnWnd());
    strip->setFont(font());
    strip->SetCaptions(text.split('|', Qt::SkipEmptyParts));
    // Bound later, in BindColumnStrips, because the list beside the strip may not have been
    // replaced yet.
    pendingColumnStrips_.push_back({strip, !own});
    return;
  }
  if (takeMarker("<tab>")) {
    // Unlike column strips, empty parts are kept, so "a||b" gives three tabs.
    auto* t = Replace(child, new CMyTabCtrl(text.split('|')));
    t->setFont(font());
    return;
  }
  // Markers of controls the toolkit does not replace keep the template's control.
  if (text.startsWith('<') && text.contains('>')) return;
  // Buttons without text stay as they are.
  if (!text.isEmpty() && !qobject_cast<CNewButtonCtrl2*>(child)) {
    auto* b = Replace(child, new CNewButtonCtrl2(text));
    b->setFont(font());
    b->SetCaption(text);
    b->setDefault(button->isDefault());
    b->setAutoDefault(button->autoDefault());
  }
}

// Searches forward first, then backward from the strip, skipping hidden widgets and other strips;
// a visible non-list stops that direction. For [list, strip] forward finds nothing and backward
// finds the list; for [strip, hidden label, list] forward finds it.
void CNewDialog::BindColumnStrips() {
  // A strip belongs to the list just before or after it in the z-order.
  const QList<QWidget*> order = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (const auto& [strip, takeColumns] : pendingColumnStrips_) {
    int at = order.indexOf(strip);
    CListBase* list = nullptr;
    for (int d : {1, -1}) {
      for (int i = at + d; i >= 0 && i < order.size() && !list; i += d) {
        list = qobject_cast<CListBase*>(order[i]);
        if (!list && !order[i]->isHidden() && !qobject_cast<CColumnWnd*>(order[i])) break;
      }
      if (list) break;
    }
    if (strip && list) strip->Bind(list, takeColumns);
  }
  // Cleared so a strip is bound once.
  pendingColumnStrips_.clear();
}

// Recolours the focused control at once, so an error on the control that has the focus shows
// without a focus change; 0 sets no error control.
void CNewDialog::SetErrorControl(int id) {
  errorControl_ = id;
  if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) ColourFocus(w, true);
}

// Only single-line edits, combo boxes and spin boxes are coloured: white without focus, light red
// for the error control, else the focus colour unless it is plain white.
void CNewDialog::ColourFocus(QWidget* w, bool focused) {
  if (!w || !isAncestorOf(w)) return;
  bool singleLine = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QAbstractSpinBox*>(w);
  if (!singleLine) return;
  QWidget* target = w;
  QPalette pal = target->palette();
  QColor colour = Qt::white;
  if (focused) {
    // In an editable combo the focus is on its inner line edit, so the id is read from the combo.
    QWidget* idHolder = qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())
                            ? w->parentWidget()
                            : w;
    if (errorControl_ && IdOf(idHolder) == errorControl_)
      colour = QColor(255, 214, 214);
    else if (focusBackground != Rgb(255, 255, 255))
      colour = ToQColor(focusBackground);
  }
  pal.setColor(QPalette::Base, colour);
  target->setPalette(pal);
  // A style-sheet background would override the palette colour, so styled line edits get the
  // colour written into their sheet.
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->styleSheet().isEmpty()) {
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 2px;"
                                       " padding: 2px 4px; background: %2; }")
                            .arg(focused ? "#56a2e0" : "#c8cdd4", colour.name()));
  }
}

void CNewDialog::OnFocusChanged(QWidget* old, QWidget* now) {
  ColourFocus(old, false);
  ColourFocus(now, true);
  // The signal is application-wide; help changes only for controls of this dialog with help that
  // follows the focus.
  if (!help_ || !helpFollowsFocus_ || !now || !isAncestorOf(now)) return;
  QWidget* holder = qobject_cast<QComboBox*>(now->parentWidget()) ? now->parentWidget() : now;
  int id = IdOf(holder);
  bool editLike = qobject_cast<QLineEdit*>(now) || qobject_cast<QComboBox*>(holder);
  // Help only for edit-like controls with ids 1000 to 1999 and only from the dialog's own source,
  // not the program-wide one.
  if (!editLike || id < 1000 || id > 1999 || !texts_) return;
  QString text = QString::fromStdString(texts_->Text(id));
  HelpHook(id, text);
  // An empty text, also after HelpHook, keeps the previous help.
  if (!text.isEmpty()) help_->SetText(text);
}

// Default hook leaves the text unchanged; subclasses may rewrite it per id.
void CNewDialog::HelpHook(int, QString&) {}

void CNewDialog::ToggleHelp() {
  if (!help_) return;
  UiAppearance& a = UiAppearance::Current();
  bool shown = a.Setting(toolkit::kSettingHelpShown) != 0;
  a.SetSetting(toolkit::kSettingHelpShown, shown ? 0 : 1);
  int collapsed = toolkit::ScaleSize(20, QtTextMeasurer::Instance().Dpi());
  // Collapsing narrows the dialog by the panel's width minus the collapsed strip: 200 and 20
  // narrow it by 180. Expanding restores the width recorded at init.
  if (shown) {
    resize(width() - (helpWidth_ - collapsed), height());
  } else {
    resize(dialogWidth_, height());
  }
  LayoutHelpPanel();
}

void CNewDialog::LayoutHelpPanel() {
  if (!help_) return;
  bool shown = UiAppearance::Current().Setting(toolkit::kSettingHelpShown) != 0;
  int collapsed = toolkit::ScaleSize(20, QtTextMeasurer::Instance().Dpi());
  int w = shown ? helpWidth_ : collapsed;
  // The panel is pinned to the right edge at full height, so it is laid out again after every
  // resize by ToggleHelp.
  help_->setGeometry(width() - w, 0, w, height());
  help_->SetIcon(toolkit::strips::kHelpToggle, shown ? 2 : 1, 16);
  help_->SetIconAlign(0);
  help_->Style().margin = shown ? 10 : 0;
  // A property marks the connection as made, as this runs at every toggle and must connect once.
  if (!help_->property("toggleConnected").toBool()) {
    help_->setProperty("toggleConnected", true);
    connect(help_, &CHtmlTextCtrl::command, this, [this] { ToggleHelp(); });
  }
}

void CNewDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(p, QRect());
  if (help_) {
    // One-pixel separator in the frame colour just left of the help panel.
    p.fillRect(QRect(help_->x() - 1, 0, 1, height()), ToQColor(framePen));
  }
}

// An empty rectangle means the whole dialog. A look setting of 1 or more draws flat group frames;
// otherwise a classic look fills plainly with a gray bottom bar, or draws a rounded content panel.
// The half-pixel insets put one-pixel pens on pixel centres.
void CNewDialog::PaintBackground(QPainter& p, const QRect& rect) {
  QRect r = rect.isEmpty() ? this->rect() : rect;
  p.save();
  p.setClipRect(r);
  p.setRenderHint(QPainter::Antialiasing);
  bool flat = UiAppearance::Current().Setting(toolkit::kSettingLook) >= 1;
  if (flat) {
    if (!groupRects_.isEmpty()) {
      p.fillRect(this->rect(), ToQColor(outerBackground));
      p.setPen(ToQColor(framePen));
      p.setBrush(ToQColor(contentBackground));
      for (const QRect& g : groupRects_)
        p.drawRoundedRect(QRectF(g).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    } else {
      p.fillRect(this->rect(), ToQColor(contentBackground));
    }
    if (bottomBarTop_ >= 0) p.fillRect(0, bottomBarTop_, width(), 1, ToQColor(framePen));
  } else if (contentRect_.isEmpty()) {
    p.fillRect(this->rect(), ToQColor(contentBackground));
    if (bottomBarTop_ >= 0) {
      p.fillRect(0, bottomBarTop_, width(), height() - bottomBarTop_, QColor(240, 240, 240));
      p.fillRect(0, bottomBarTop_, width(), 1, QColor(223, 223, 223));
    }
  } else {
    if (gradient_) {
      QLinearGradient g(0, 0, 0, height());
      g.setColorAt(0, ToQColor(outerBackground));
      g.setColorAt(1, Qt::white);
      p.fillRect(this->rect(), g);
    } else {
      p.fillRect(this->rect(), ToQColor(outerBackground));
    }
    p.setPen(ToQColor(framePen));
    p.setBrush(ToQColor(contentBackground));
    p.drawRoundedRect(QRectF(contentRect_).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
  p.restore();
}

// --- full-window views ---------------------------------------------------------------------

CMainChildDlg::CMainChildDlg(int templateId, QWidget* parent) : CNewDialog(templateId, parent) {
  // Embedded views get no dimmer and no widening, and Qt::Widget makes the view a child widget
  // rather than a window.
  SetEmbedded(true);
  setWindowFlags(Qt::Widget);
}

// Records each direct child with an id, or only the listed ids, up to kMaxControls. recorded_
// keeps the widgets in the same order as controls, so index i in ApplyLayout matches entry i of
// the layout.
void CMainChildDlg::RecordLayout() {
  std::vector<toolkit::RecordedControl> controls;
  recorded_.clear();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    int id = IdOf(w);
    bool wanted = scaledIds_.isEmpty() ? id != 0 : scaledIds_.contains(id);
    if (!wanted || controls.size() >= toolkit::ProportionalLayout::kMaxControls) continue;
    // A control that the view's own layout places is left to it: recorded while hidden, it
    // would be pinned to where it stood then.
    if (layout() && layout()->indexOf(w) >= 0) continue;
    auto* label = qobject_cast<QLabel*>(w);
    controls.push_back({id, ToRect(w->geometry()), qobject_cast<QComboBox*>(w) != nullptr,
                        label && !label->pixmap().isNull()});
    recorded_.push_back(w);
  }
  layout_.Record(width(), height(), std::move(controls));
}

void CMainChildDlg::ApplyLayout() {
  // CanApply decides whether the size suits the recording; controls gone since then are skipped.
  if (!layout_.CanApply(width(), height())) return;
  for (int i = 0; i < recorded_.size(); ++i) {
    if (!recorded_[i]) continue;
    recorded_[i]->setGeometry(ToQRect(layout_.Place(i, width(), height())));
  }
  // The content panel follows the scaled placeholder.
  MeasureContentRect();
}

void CMainChildDlg::resizeEvent(QResizeEvent* e) {
  CNewDialog::resizeEvent(e);
  // Before initialisation the ids are not set and nothing is recorded, so no layout is applied.
  if (IsInitialised()) ApplyLayout();
}

void CMainChildDlg::keyPressEvent(QKeyEvent* e) {
  // Return and Escape never close a view.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  CNewDialog::keyPressEvent(e);
}

void CMainChildDlg::PaintBackground(QPainter& p, const QRect& rect) {
  CNewDialog::PaintBackground(p, rect);
  if (UiAppearance::Current().Setting(toolkit::kSettingViewTopLine))
    p.fillRect(0, 0, width(), 1,
               ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteViewTopLine)));
}

// --- views with lists ----------------------------------------------------------------------

CBasicDlg::CBasicDlg(int templateId, QWidget* parent)
    : CMainChildDlg(templateId, parent), selectedYear_(QDate::currentDate().year()) {}

// kYearLast - 1 stands for the current year and each step down one year earlier: with current year
// Y, kYearLast gives Y+1, kYearLast - 3 gives Y-2, kYearOldest gives Y-8; any other command gives
// 0.
int CBasicDlg::YearOfCommand(int command, int currentYear) {
  if (command >= command::kYearFirst && command <= command::kYearLast)
    return currentYear + (command - (command::kYearLast - 1));
  if (command == command::kYearOldest) return currentYear - 8;
  return 0;
}

int CBasicDlg::CommandOfYear(int year, int currentYear) {
  // Inverse of YearOfCommand: offsets -7 to +1 map to kYearLast-8 to kYearLast, -8 to kYearOldest;
  // other years give 0.
  int d = year - currentYear;
  if (d >= -7 && d <= 1) return command::kYearLast - 1 + d;
  if (d == -8) return command::kYearOldest;
  return 0;
}

QMenu* CBasicDlg::BuildLogbookMenu(const QStringList& recentFiles, QWidget* parent) const {
  auto* menu = new QMenu(parent);
  ApplyMenuStyle(menu);
  const auto& map = UiAppearance::Current().CommandImages();
  ImageStrip strip = ImageStrip::Load(toolkit::strips::kCommands, 16);
  // Each entry carries its command in data and emits commandChosen; const_cast is needed because
  // signals cannot be emitted from a const method.
  auto add = [&](const QString& text, int command, int image) {
    QAction* a = menu->addAction(text);
    a->setData(command);
    if (image >= 0) a->setIcon(QIcon(strip.Image(image)));
    connect(a, &QAction::triggered, this,
            [this, command] { emit const_cast<CBasicDlg*>(this)->commandChosen(command); });
  };
  add("Neues Fahrtenbuch", command::kNewLogbook, map.ImageOf(command::kNewLogbook));
  add("Fahrtenbuch öffnen", command::kOpen, map.ImageOf(command::kOpen));
  menu->addSeparator();
  add("Kopie speichern unter...", command::kSaveCopy, map.ImageOf(command::kSaveCopy));
  menu->addSeparator();
  int n = 0;
  // At most five recent files, shown by file name with image 37; empty paths are skipped without
  // using up a command number.
  for (const QString& path : recentFiles) {
    if (n >= 5) break;
    if (path.isEmpty()) continue;
    add(QFileInfo(path).fileName(), command::kRecentFirst + n, 37);
    ++n;
  }
  if (n > 0) menu->addSeparator();
  add("Beenden", command::kExit, map.ImageOf(command::kExit));
  return menu;
}

QMenu* CBasicDlg::BuildNetGrossMenu(bool net, QWidget* parent) const {
  auto* menu = new QMenu(parent);
  ApplyMenuStyle(menu);
  ImageStrip strip = ImageStrip::Load(toolkit::strips::kCommands, 16);
  // Net (1) first, then gross (0); the current choice gets image 27.
  for (int value : {1, 0}) {
    // German when no string table is set.
    const int textId = value ? msg::kTextNet : msg::kTextGross;
    QString caption = value ? "Netto" : "Brutto";
    if (Texts() && !Texts()->Text(textId).empty())
      caption = QString::fromStdString(Texts()->Text(textId));
    QAction* a = menu->addAction(caption);
    a->setData(value);
    if ((value == 1) == net) a->setIcon(QIcon(strip.Image(27)));
    connect(a, &QAction::triggered, this,
            [this, value] { emit const_cast<CBasicDlg*>(this)->netGrossChosen(value); });
  }
  return menu;
}

// Replaces the base painting: plain content background, leaving out visible lists and reports 2 px
// inside their edges so their borders are still painted around.
void CBasicDlg::PaintBackground(QPainter& p, const QRect& rect) {
  QRegion region(rect.isEmpty() ? this->rect() : rect);
  // Lists and reports paint themselves: leaving them out avoids flicker.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isVisible() && (qobject_cast<QTableView*>(w) || qobject_cast<CReportCtrl*>(w)))
      region -= w->geometry().adjusted(2, 2, -2, -2);
  }
  p.save();
  p.setClipRegion(region);
  p.fillRect(this->rect(), ToQColor(contentBackground));
  p.restore();
  if (UiAppearance::Current().Setting(toolkit::kSettingViewTopLine))
    p.fillRect(0, 0, width(), 1,
               ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteViewTopLine)));
}

// One look for every menu the toolkit builds.
void ApplyMenuStyle(QMenu* menu) {
  menu->setStyleSheet(
      "QMenu { background: white; border: 1px solid #d5dae1; padding: 4px 0; }"
      "QMenu::item { padding: 5px 28px 5px 28px; color: #282828; }"
      "QMenu::item:selected { background: #e1f0ff; color: #141414; }"
      "QMenu::item:disabled { color: #a0a0a0; }"
      "QMenu::separator { height: 1px; background: #e0e0e0; margin: 4px 8px; }"
      "QMenu::icon { padding-left: 8px; }");
}

// Names "1" and "2" give OK and Cancel ids 1 and 2, so Control finds them; a toolkit dialog
// translates the captions with its own sources.
void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
  auto* buttons = new QHBoxLayout;
  auto* own = qobject_cast<CNewDialog*>(dialog);
  auto* ok = new QPushButton(own ? own->Tr("OK") : Tr("OK"), dialog);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(own ? own->Tr("Abbrechen") : Tr("Abbrechen"), dialog);
  cancel->setObjectName("2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void FillKeepingText(QComboBox* combo, const std::vector<std::string>& items) {
  const QString text = combo->currentText();
  // Signals are blocked so clearing and refilling emit no change signals; the text typed before is
  // put back.
  combo->blockSignals(true);
  combo->clear();
  for (const std::string& s : items) combo->addItem(QString::fromStdString(s));
  combo->setEditText(text);
  combo->blockSignals(false);
}

}  // namespace odolux::ui

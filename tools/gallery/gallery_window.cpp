/*
 * Builds the gallery window: a title row with a tab control, above a stacked widget holding three
 * pages of sample controls. The tab's clicked signal switches the pages. Each page is made of
 * rounded Panel widgets filled with toolkit controls and sample texts, with colours taken from
 * UiAppearance::Current(). The texts_ member supplies string-table texts to the rich-text panel,
 * the message boxes and the message service. SaveScreenshots switches tabs and pages directly,
 * grabs each page to a file, then builds, shows and grabs two message boxes.
 */
#include "tools/gallery/gallery_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/ShellMessages.h"
#include "common/Messages.h"
#include "common/TextFormat.h"
#include "toolkit/MessageText.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewHtmlCtrl.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/CUniBoxDlg.h"
#include "toolkit/ui/CUniKalenderDlg.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"
#include "tools/gallery/gallery_lists.h"
#include "tools/gallery/gallery_view.h"

namespace odolux::gallery {

using namespace odolux::ui;
using toolkit::Rgb;
using toolkit::UiAppearance;

namespace {

// A white group panel with a rounded frame, as the flat look paints group rectangles.
class Panel : public QWidget {
 public:
  // The margins keep child layouts clear of the rounded frame.
  explicit Panel(QWidget* parent = nullptr) : QWidget(parent) {
    setContentsMargins(14, 12, 14, 14);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteFramePen)));
    p.setBrush(ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteContentBackground)));
    // Insetting by half a pixel puts the 1-pixel antialiased pen on pixel centres instead of
    // smearing it across two pixels; the corner radius is 5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  }
};

// A height of 0 leaves the label's height free.
CHtmlTextCtrl* Label(QWidget* parent, const QString& text, int height = 0) {
  auto* l = new CHtmlTextCtrl(parent);
  l->SetText(text);
  l->SetTextColor(UiAppearance::Current().Palette(toolkit::kPaletteContentText));
  if (height) l->setFixedHeight(height);
  return l;
}

// The month rows are built with tab separators, while the literal header and totals rows use '|'.
QString Tabbed(QStringList cells) {
  return cells.join('\t');
}

void FillConsumptionReport(CReportCtrl* r) {
  // Five alignments, one per column: the month is left-aligned and the four figures are
  // right-aligned.
  r->Style().columnAlign = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kRight,
                            toolkit::CellAlign::kRight, toolkit::CellAlign::kRight,
                            toolkit::CellAlign::kRight};
  r->AddRow(
      "<h1><blue>Monat|<h1><blue>Tanken (Liter)|<h1><blue>Gefahren (km)|"
      "<h1><blue>Verbrauch pro 100km|<h1><blue>Kosten");
  // Marker rows such as "<dotted>" and "<fill>" and empty spacer rows are added as rows of their
  // own.
  r->AddRow("<dotted>");
  r->AddRow("");
  const char* months[] = {"Januar", "Februar", "März", "April", "Mai", "Juni"};
  const char* rows[][4] = {{"52,40 l", "812,0 km", "6,4 l", "91,18 EUR"},
                           {"47,95 l", "744,5 km", "6,4 l", "84,39 EUR"},
                           {"61,20 l", "1.021,3 km", "5,9 l", "107,10 EUR"},
                           {"", "215,0 km", "", ""},
                           {"58,70 l", "903,8 km", "6,4 l", "104,49 EUR"},
                           {"66,10 l", "1.130,2 km", "5,8 l", "119,64 EUR"}};
  // Each month row is passed m + 1 (1 to 6) as its second argument and is followed by an empty
  // spacer row.
  for (int m = 0; m < 6; ++m) {
    r->AddRow(Tabbed({months[m], rows[m][0], rows[m][1], rows[m][2], rows[m][3]}), m + 1);
    r->AddRow("");
  }
  r->AddRow("<dotted>");
  r->AddRow("");
  r->AddRow("<b>Summe:|<b>286,35 l|<b>4.826,8 km|<b>5,9 l|<b>506,80 EUR");
  r->AddRow("");
  r->AddRow("<fill>");
  r->AddRow("");
  r->AddRow("<h1><blue>Anteile");
  r->AddRow("<dotted>");
  // Each share row is passed a second argument from 20 to 23.
  r->AddRow("Geschäftlich|<prozent blue>64|64 %", 20);
  r->AddRow("Privat|<prozent>25|25 %", 21);
  r->AddRow("Whg./Arbeit|<prozent violett>11|11 %", 22);
  r->AddRow("Vorjahr|<prozent>-8|<red>-8 %", 23);
  r->AddRow("");
  r->AddRow("<link>Tankbelege anzeigen");
  // Called after the last AddRow and before SelectRow(5).
  r->RefreshLayout();
  r->SelectRow(5);
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Karvello Fahrtenbuch – Steuerelemente");
  QFont f(UiFace());
  // The 9-point font set on the window is inherited by child widgets that don't set their own.
  f.setPointSizeF(9);
  setFont(f);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 10, 16, 16);
  outer->setSpacing(10);
  auto* title = new QHBoxLayout;
  auto* heading = Label(this, "<h1><b>Karvello</b> Fahrtenbuch – Steuerelemente", 30);
  // The heading is transparent, so the outer background painted by paintEvent shows through.
  heading->SetBackground(toolkit::kTransparent);
  title->addWidget(heading, 1);
  tabs_ = new CMyTabCtrl({"Texte und Steuerelemente", "Listen und Berichte", "Dialoge"}, this);
  // The tab control is fixed at its size hint, so the heading with stretch 1 takes the rest of the
  // title row.
  tabs_->setFixedSize(tabs_->sizeHint());
  title->addWidget(tabs_);
  outer->addLayout(title);
  pages_ = new QStackedWidget(this);
  // Pages are added in the same order as the tab captions, so tab index i is page index i; the
  // connection below relies on this.
  pages_->addWidget(BuildTextPage());
  pages_->addWidget(BuildListPage());
  pages_->addWidget(BuildDialogPage());
  outer->addWidget(pages_, 1);
  connect(tabs_, &CMyTabCtrl::clicked, this,
          [this] { pages_->setCurrentIndex(tabs_->Selected()); });
}

// The three-column grid has the labels panel and the controls panel spanning both rows, while the
// rich-text and symbol panels share the third column.
QWidget* GalleryWindow::BuildTextPage() {
  const UiAppearance& a = UiAppearance::Current();
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(14);

  // Headings, colours and links of the markup label.
  auto* labels = new Panel(page);
  auto* lv = new QVBoxLayout(labels);
  lv->setSpacing(4);
  lv->addWidget(Label(labels, "<h1><b>VW Golf Variant  B-OL 1234", 28));
  auto* period = Label(labels, "<h1>Fahrtenbuch  <link>Januar 2026</link>", 28);
  period->SetArrows(true);
  lv->addWidget(period);
  lv->addWidget(new CLineCtrl(a.Palette(toolkit::kPaletteLine), 1, labels));
  lv->addWidget(Label(labels,
                      "<b>Fett</b>, <u>unterstrichen</u>, <blue>blau</blue>, <red>rot</red>, "
                      "<green>grün</green>, <gray>grau</gray> und <mark>markiert</mark>.<br>"
                      "<iblue>Geschäftlich <igreen>Privat <iyellow>Whg./Arbeit <ired>Gestrichen"
                      "<br.5><br><big>Groß geschrieben</big> <right>rechts",
                      74));
  auto* fuel = Label(labels, "<b>Tanken</b><br><gray>Kraftstoff, Strom und AdBlue", 40);
  // Uses image 3 of the 32-pixel symbol strip, drawn at size 32.
  fuel->SetIcon(a.ImageSlot(toolkit::kImageSymbols32), 3, 32);
  fuel->SetVAlign(CHtmlTextCtrl::VAlign::kCenter);
  lv->addWidget(fuel);
  auto* wrench = Label(labels, "<b>Werkstatt</b><br><link>Belege anzeigen</link>", 40);
  wrench->SetIcon(a.ImageSlot(toolkit::kImageSymbols32), 4, 32);
  wrench->SetVAlign(CHtmlTextCtrl::VAlign::kCenter);
  lv->addWidget(wrench);
  lv->addWidget(Label(labels, "<h1><b>1 Fahrt</b>     31,4 km", 28));
  lv->addWidget(new CLineCtrl(a.Palette(toolkit::kPaletteLine), 1, labels));
  auto* disabled = Label(labels,
                         "<blue>Ausgegraut:</blue> ein gesperrtes Feld mit "
                         "<link>Verweis</link> in Grau.",
                         22);
  // Both the widget state and the control's own style flag are cleared.
  disabled->setEnabled(false);
  disabled->Style().enabled = false;
  lv->addWidget(disabled);
  auto* centred = Label(labels, "<b>Zentriert</b> gesetzt<br><gray>über zwei Zeilen", 40);
  centred->SetHAlign(CHtmlTextCtrl::HAlign::kCenter);
  centred->SetBackground(Rgb(246, 248, 251));
  centred->SetBorder(true);
  lv->addWidget(centred);
  auto* wrapped = Label(labels,
                        "Ein längerer Hinweis bricht an Wortgrenzen um; ein <link>Verweis, der "
                        "über zwei Zeilen läuft,</link> bleibt auf beiden Zeilen anklickbar.",
                        60);
  lv->addWidget(wrapped);
  lv->addStretch();
  grid->addWidget(labels, 0, 0, 2, 1);

  // Buttons, check boxes, group frame, image buttons and caption panels.
  auto* controls = new Panel(page);
  auto* cv = new QVBoxLayout(controls);
  auto* head = new CTextWnd(controls);
  head->SetColors(a.Palette(toolkit::kPaletteCaptionBackground),
                  a.Palette(toolkit::kPaletteCaptionText));
  head->SetBold(true);
  head->SetText("Fahrzeugdaten");
  head->setFixedHeight(24);
  cv->addWidget(head);
  // The group's top layout margin of 22 leaves room above the check boxes, inside the group's
  // 96-pixel minimum height.
  auto* group = new CGroupButtonCtrl("Optionen", controls);
  group->setMinimumHeight(96);
  auto* gv = new QVBoxLayout(group);
  gv->setContentsMargins(14, 22, 12, 8);
  auto* c1 = new CNewCheckBox("Fahrten täglich nummerieren", group);
  c1->setChecked(true);
  gv->addWidget(c1);
  gv->addWidget(new CNewCheckBox("Gestrichene Fahrten anzeigen", group));
  auto* c3 = new CNewCheckBox("<blue>Kreisdiagramm anzeigen", group);
  c3->setTristate(true);
  c3->setCheckState(Qt::PartiallyChecked);
  gv->addWidget(c3);
  cv->addWidget(group);
  auto* bar = new QHBoxLayout;
  // Each index picks an image from the command strip, drawn at 24 inside a 38-by-38 button.
  for (int img : {36, 46, 20, 120, 119, 61, 0, 32}) {
    auto* b = new CImagelistButton(toolkit::strips::kCommands, img, 24, controls);
    b->setFixedSize(38, 38);
    bar->addWidget(b);
  }
  bar->addStretch();
  cv->addLayout(bar);
  auto* blue = new CTextWnd(controls);
  blue->SetColors(Rgb(192, 220, 255), Rgb(0, 0, 0));
  blue->SetImage(a.ImageSlot(toolkit::kImageSymbols16), 19);
  blue->SetText("Fahrer: Anna Beispiel");
  blue->setFixedHeight(24);
  cv->addWidget(blue);
  auto* prefix = new CNewTextCtrl("<big><b>Kennzeichen:", controls);
  prefix->setFixedHeight(24);
  cv->addWidget(prefix);
  cv->addWidget(new CLineCtrl(Rgb(220, 220, 220), 1, controls));
  // A list with group rows, cell prefixes, images, bars and a struck entry.
  auto* costs = new CNewListCtrl5(controls, 1066);
  costs->SetColumns({{"Kostengruppe", 150}, {"Anteil", 90}, {"Betrag", 80, Qt::AlignRight}});
  costs->Cells()->groupBackground = Rgb(225, 238, 252);
  costs->AddRow({"<group>Fahrzeugkosten", "", ""}, 0);
  costs->AddRow({"Tanken", "<proz>58", "506,80"}, 3, 1);
  costs->AddRow({"Werkstatt", "<proz>27", "<red>238,00"}, 4, 2);
  costs->AddRow({"<tab>Inspektion", "<icon>2", "<gray>120,00"}, 29, 3);
  costs->AddRow({"<line>", "", ""}, -1);
  costs->AddRow({"<subgroup>Fixkosten", "", ""}, -1);
  costs->AddRow({"Versicherung", "<proz>-12", "<green>-48,00"}, 20, 4);
  costs->AddRow({"<strike>Steuer 2025", "", "<strike>96,00"}, 37, 5);
  costs->AddRow({"<b>Summe", "", "<b>816,80"}, -1, 6);
  cv->addWidget(costs, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new CNewButtonCtrl2("OK", controls);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(new CNewButtonCtrl2("Abbrechen", controls));
  auto* off = new CNewButtonCtrl2("Hilfe", controls);
  off->setEnabled(false);
  buttons->addWidget(off);
  cv->addLayout(buttons);
  grid->addWidget(controls, 0, 1, 2, 1);

  // The rich text panel with the cannot-open message and addresses.
  auto* richPanel = new Panel(page);
  auto* rv = new QVBoxLayout(richPanel);
  auto* rich = new CNewHtmlCtrl(richPanel);
  rich->LoadImageList(toolkit::strips::kMessageIcons, 32);
  // FormatText fills the %s placeholder of the cannot-open message with a file path.
  const std::string message =
      FormatText(texts_.Text(msg::kCannotOpen), {"/home/anna/Fahrtenbücher/Golf.km2"});
  // The composed message comes first, followed by a horizontal rule and rows that use tab-stop
  // markers.
  rich->SetText(QString::fromStdString(
                    toolkit::ComposeMessagePanelText(toolkit::PrepareMessageText(message), 30)) +
                "<hr><tab45><b>Hilfe im Netz:</b> www.example.org<br><tab45>Fragen an "
                "mailto:hilfe@example.org<br><yellowline><tab45>Summe Tanken <rtab300>506,80");
  rich->EnableSelection(true);
  rv->addWidget(rich);
  grid->addWidget(richPanel, 0, 2);

  // The symbol strip: every destination and cost symbol.
  auto* symbols = new Panel(page);
  auto* sv = new QVBoxLayout(symbols);
  sv->addWidget(Label(symbols, "<h1>Symbole", 28));
  auto* sg = new QGridLayout;
  sg->setSpacing(6);
  // Symbols are laid out 13 per row: symbol i goes to row i / 13 and column i % 13, so symbol 27
  // sits at row 2, column 1. Each symbol's tooltip shows its index.
  ImageStrip strip = ImageStrip::Load(a.ImageSlot(toolkit::kImageSymbols32), 32);
  for (int i = 0; i < strip.Count(); ++i) {
    auto* l = new QLabel(symbols);
    l->setPixmap(strip.Image(i));
    l->setToolTip(QString::number(i));
    sg->addWidget(l, i / 13, i % 13);
  }
  sv->addLayout(sg);
  sv->addStretch();
  grid->addWidget(symbols, 1, 2);

  // Column stretches of 4:3:4 split the spare width, with the controls column narrowest.
  grid->setColumnStretch(0, 4);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 4);
  return page;
}

// The report panel and the list panel share the width 7:6.
QWidget* GalleryWindow::BuildListPage() {
  auto* page = new QWidget;
  auto* h = new QHBoxLayout(page);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(14);
  auto* reportPanel = new Panel(page);
  auto* pv = new QVBoxLayout(reportPanel);
  pv->addWidget(Label(reportPanel, "<h1>Monatlicher Verbrauch  <link>2026</link>", 28));
  auto* report = new CReportCtrl(reportPanel);
  report->SetHorizontalScrolling(true);
  FillConsumptionReport(report);
  pv->addWidget(report);
  h->addWidget(reportPanel, 7);
  auto* listPanel = new Panel(page);
  auto* listLayout = new QVBoxLayout(listPanel);
  AddGalleryLists(listPanel, listLayout);
  h->addWidget(listPanel, 6);
  return page;
}

// The sample dialog is top-aligned with stretch 3; the calendar and symbol chooser stack beside it
// with stretch 2, each dialog turned into a plain child widget.
QWidget* GalleryWindow::BuildDialogPage() {
  auto* page = new QWidget;
  auto* h = new QHBoxLayout(page);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(14);
  auto* view = BuildSampleView(page);
  h->addWidget(view, 3, Qt::AlignTop);
  auto* side = new QVBoxLayout;
  auto* calendarPanel = new Panel(page);
  auto* cv = new QVBoxLayout(calendarPanel);
  cv->addWidget(Label(calendarPanel, "<h1>Kalender", 28));
  auto* calendar = new CUniKalenderDlg(calendarPanel);
  calendar->setWindowFlags(Qt::Widget);
  calendar->Start(Date{15, 1, 2026});
  calendar->setFixedSize(300, 230);
  cv->addWidget(calendar);
  cv->addStretch();
  side->addWidget(calendarPanel);
  auto* symbolPanel = new Panel(page);
  auto* spv = new QVBoxLayout(symbolPanel);
  auto* chooser = new CSymbolDlg(symbolPanel, 3);
  chooser->setWindowFlags(Qt::Widget);
  spv->addWidget(chooser);
  side->addWidget(symbolPanel, 1);
  h->addLayout(side, 2);
  return page;
}

// The whole window is filled with the outer background; the panels paint their own rounded frames
// on top.
void GalleryWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(UiAppearance::Current().Palette(toolkit::kPaletteOuterBackground)));
}

bool GalleryWindow::SaveScreenshots(const QString& dir) {
  bool ok = true;
  const char* names[] = {"gallery.png", "lists.png", "dialogs.png"};
  for (int i = 0; i < 3; ++i) {
    // The tab and the page are set explicitly rather than relying on the clicked connection made
    // in the constructor.
    tabs_->SetSelected(i);
    pages_->setCurrentIndex(i);
    // Processing pending events lets the layout and paint updates for the new page run before the
    // grab.
    QApplication::processEvents();
    // The save is evaluated before `&& ok`, so every file is still attempted after a failure, and
    // ok ends up false if any save failed.
    ok = grab().save(dir + "/" + names[i]) && ok;
  }
  // The message boxes live on the stack: each is shown, grabbed, hidden and destroyed when the
  // method returns.
  CUniBoxDlg box(this, &texts_);
  const std::string message =
      FormatText(texts_.Text(msg::kCannotOpen), {"/home/anna/Fahrtenbücher/Golf.km2"});
  box.Setup(QString::fromStdString(message), MessageStyle::kWarning);
  box.show();
  ok = box.grab().save(dir + "/messagebox.png") && ok;
  box.hide();
  CUniBoxDlg question(this, &texts_);
  question.Setup(
      "<strong>Fahrt streichen?</strong><br>Die Fahrt und alle späteren Fahrten werden "
      "gestrichen und als Kopie neu angelegt.",
      305, 10);
  question.show();
  ok = question.grab().save(dir + "/question.png") && ok;
  question.hide();
  return ok;
}

// Shows the same cannot-open message with the same path argument through the message service,
// instead of building a CUniBoxDlg directly.
void GalleryWindow::ShowCannotOpenMessage() {
  UniMessageService(this, &texts_)
      .Show(
          Message{msg::kCannotOpen, {"/home/anna/Fahrtenbücher/Golf.km2"}, MessageStyle::kWarning});
}

}  // namespace odolux::gallery

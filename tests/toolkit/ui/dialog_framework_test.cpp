/*
 * Tests the Qt dialog framework by building dialog templates by hand. Add places plain Qt widgets
 * whose object names are numeric control ids and whose texts carry markers such as <htext> or
 * <tab>. InitDialog then replaces marked controls with toolkit widgets, which are found again by
 * id through Control and ControlAs. Further tests cover translation through the dialog's and the
 * program's text sources, scaling of main child views, the help panel, dimming behind dialogs,
 * year commands and the calendar dialog. Tests that set the program text source reset it to null
 * at the end so it does not carry into later tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "common/CommandIds.h"
#include "common/StringIds.h"
#include "support/MapTextSource.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/BarControls.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/COptionCtrl.h"
#include "toolkit/ui/CUniKalenderDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {

// The new widget is owned by parent through Qt's parent-child tree. Text is set only when W is a
// QAbstractButton or a QLabel; for edits, combos and tables it is ignored.
template <class W>
W* Add(QWidget* parent, const QString& id, QRect r, const QString& text = {}) {
  auto* w = new W(parent);
  w->setObjectName(id);
  w->setGeometry(r);
  if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>)
    w->setText(text);
  return w;
}

// The whiteframe1 label spans 10..209, so 1001 lies inside the group panel and gets the content
// background, while 1002 at x 250 stays transparent. Markers are stripped and matched in either
// case ("<HTEXT>"), and "<itext>sym:3" leaves " <b>Tanken". The one frame yields exactly one group
// rectangle.
TEST(CNewDialog, DecoratorReplacesMarkedControlsKeepingIdAndRectangle) {
  CNewDialog dlg(100);
  dlg.resize(400, 300);
  Add<QLabel>(&dlg, "whiteframe1", {10, 10, 200, 200});
  Add<QPushButton>(&dlg, "1001", {20, 20, 150, 40}, "<HTEXT><h1>Titel");
  Add<QPushButton>(&dlg, "1002", {250, 20, 100, 40}, "<ctext>außen");
  Add<QPushButton>(&dlg, "1003", {20, 70, 150, 10}, "<line>2");
  Add<QPushButton>(&dlg, "1004", {20, 90, 150, 40}, "<itext>sym:3 <b>Tanken");
  Add<QPushButton>(&dlg, "1005", {20, 140, 80, 24}, "<tab>Monat|Jahr");
  Add<QPushButton>(&dlg, "1006", {250, 140, 80, 24}, "<colored>");
  Add<QPushButton>(&dlg, "1", {250, 250, 80, 26}, "OK");
  dlg.InitDialog();

  auto* heading = dlg.ControlAs<CHtmlTextCtrl>(1001);
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->Text(), "<h1>Titel");
  EXPECT_EQ(heading->geometry(), QRect(20, 20, 150, 40));
  EXPECT_EQ(heading->Background(), dlg.contentBackground);  // inside the group panel
  auto* outside = dlg.ControlAs<CHtmlTextCtrl>(1002);
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->Background(), toolkit::kTransparent);
  EXPECT_TRUE(dlg.ControlAs<CLineCtrl>(1003));
  auto* fuel = dlg.ControlAs<CHtmlTextCtrl>(1004);
  ASSERT_TRUE(fuel);
  EXPECT_EQ(fuel->Text(), " <b>Tanken");
  auto* tabs = dlg.ControlAs<CMyTabCtrl>(1005);
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->Selected(), 0);
  // A marker the toolkit does not replace keeps the template's control.
  EXPECT_EQ(dlg.Control(1006)->metaObject()->className(), QByteArray("QPushButton"));
  EXPECT_TRUE(dlg.ControlAs<CNewButtonCtrl2>(1));
  // One white frame label, one group rectangle.
  EXPECT_EQ(dlg.GroupRects().size(), 1);
}

// Too narrow for its captions in one line, the tab strip breaks those of two words or more into
// two lines and grows in height; every tab stays within the strip.
TEST(CMyTabCtrl, NarrowerThanItsCaptionsItBreaksThemIntoTwoLines) {
  // Five captions, four of them with two words or more, so narrowing can break them.
  CMyTabCtrl tabs({"Monatliche Kosten", "Summe Kosten", "Durchschnitt", "Steuervergleich",
                   "Ladestrom zu Hause"});
  const int oneLine = tabs.sizeHint().height();
  EXPECT_EQ(tabs.heightForWidth(tabs.sizeHint().width()), oneLine);
  // minimumSizeHint gives the narrowest strip, where multi-word captions break and the height
  // exceeds the one-line height.
  const int narrow = tabs.minimumSizeHint().width();
  EXPECT_GT(tabs.heightForWidth(narrow), oneLine);
  tabs.resize(narrow, tabs.heightForWidth(narrow));
  // Hit tests near the right and left edges at mid-height find the last and first tab, so all five
  // fit inside the narrow strip.
  EXPECT_EQ(tabs.TabAt(QPoint(narrow - 3, tabs.height() / 2)), 4);
  EXPECT_EQ(tabs.TabAt(QPoint(2, tabs.height() / 2)), 0);
  // A single word cannot break: the strip is as wide as the word needs.
  CMyTabCtrl single({"Durchschnitt"});
  EXPECT_EQ(single.heightForWidth(single.minimumSizeHint().width()), single.sizeHint().height());
}

// Translates whole German texts from a small table; anything else stays as it is.
class TableTranslation : public test::MapTextSource {
 public:
  // Keys are whole strings, markers included, so a marked caption needs its own entry with the
  // markers kept in both key and value.
  std::map<std::string, std::string> words;
  std::string Translate(std::string_view german) const override {
    auto it = words.find(std::string(german));
    return it == words.end() ? std::string(german) : it->second;
  }
};

// Three cases: only the dialog's own source, only the program's, and neither; the first two must
// yield English. The heading's entry includes "<htext>", and the control is still decorated as
// CHtmlTextCtrl, so translation runs before the markers are read. 1004 has no entry and stays
// German.
TEST(CNewDialog, CaptionAndControlTextsAreTranslatedBeforeDecorating) {
  TableTranslation english;
  english.words = {{"Kennwort festlegen", "Set the password"},
                   {"<htext><h1><blue>Kennwort festlegen", "<htext><h1><blue>Set the password"},
                   {"Abbrechen", "Cancel"},
                   {"Fahrten täglich nummerieren", "Number the trips of each day"},
                   {"Wiederholung:", "Repeat:"}};
  struct Case {
    const TextSource* own;      // the dialog's text source
    const TextSource* program;  // the program's
    bool english;
  };
  const Case cases[] = {
      {&english, nullptr, true}, {nullptr, &english, true}, {nullptr, nullptr, false}};
  for (const Case& c : cases) {
    // Set on every iteration, null included, so one case's program source cannot leak into the
    // next.
    CNewDialog::SetProgramTextSource(c.program);
    CNewDialog dlg(100);
    if (c.own) dlg.SetTextSource(c.own);
    dlg.setWindowTitle("Kennwort festlegen");
    dlg.resize(500, 300);
    Add<QPushButton>(&dlg, "1001", {10, 10, 300, 40}, "<htext><h1><blue>Kennwort festlegen");
    Add<QPushButton>(&dlg, "2", {10, 250, 40, 26}, "Abbrechen");
    Add<QCheckBox>(&dlg, "1002", {10, 60, 20, 20}, "Fahrten täglich nummerieren");
    Add<QLabel>(&dlg, "1003", {10, 90, 100, 20}, "Wiederholung:");
    Add<QLabel>(&dlg, "1004", {10, 120, 100, 20}, "Frei: kein Eintrag");  // no translation
    dlg.InitDialog();

    auto* heading = dlg.ControlAs<CHtmlTextCtrl>(1001);
    ASSERT_TRUE(heading);  // the marker survived the translation
    EXPECT_EQ(heading->Text(),
              c.english ? "<h1><blue>Set the password" : "<h1><blue>Kennwort festlegen");
    EXPECT_EQ(dlg.windowTitle(), c.english ? "Set the password" : "Kennwort festlegen");
    EXPECT_EQ(dlg.ControlAs<QAbstractButton>(2)->text(), c.english ? "Cancel" : "Abbrechen");
    auto* check = dlg.ControlAs<QCheckBox>(1002);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->text(),
              c.english ? "Number the trips of each day" : "Fahrten täglich nummerieren");
    // Widening measured the translated text.
    EXPECT_GE(check->width(), QFontMetrics(check->font()).horizontalAdvance(check->text()));
    // Labels are decorated as CNewTextCtrl, whose Text returns the translated string.
    EXPECT_EQ(dlg.ControlAs<CNewTextCtrl>(1003)->Text(), c.english ? "Repeat:" : "Wiederholung:");
    EXPECT_EQ(dlg.ControlAs<CNewTextCtrl>(1004)->Text(), "Frei: kein Eintrag");
  }
  CNewDialog::SetProgramTextSource(nullptr);
}

// Dialogs built in code translate their own German texts: a dialog through its own text
// source before the program's, other windows (and a dialog without a source) through the
// program's; without any the German text stays.
TEST(CodeBuiltControls, TextsWrittenInCodeFollowTheDialogsSourceBeforeTheProgramsOne) {
  TableTranslation english, dutch;
  english.words = {{"Zeitraum wählen", "Choose a period"}, {"Abbrechen", "Cancel"}};
  dutch.words = {{"Zeitraum wählen", "Periode kiezen"}, {"Abbrechen", "Annuleren"}};
  struct Case {
    const TextSource* own;
    const TextSource* program;
    QString inDialog, cancelInDialog, elsewhere, cancelElsewhere;
  };
  // Inside a dialog its own source wins over the program's. Elsewhere only the program's applies,
  // and with no source the German text stays.
  const Case cases[] = {
      {&dutch, &english, "Periode kiezen", "Annuleren", "Choose a period", "Cancel"},
      {nullptr, &english, "Choose a period", "Cancel", "Choose a period", "Cancel"},
      {&dutch, nullptr, "Periode kiezen", "Annuleren", "Zeitraum wählen", "Abbrechen"},
      {nullptr, nullptr, "Zeitraum wählen", "Abbrechen", "Zeitraum wählen", "Abbrechen"},
  };
  for (const Case& c : cases) {
    CNewDialog::SetProgramTextSource(c.program);
    CNewDialog dlg(0);
    if (c.own) dlg.SetTextSource(c.own);
    // The OK/Cancel row is added after InitDialog, yet its Cancel button, object name "2", still
    // follows the dialog's source.
    dlg.InitDialog();
    auto* layout = new QVBoxLayout(&dlg);
    AddOkCancelRow(&dlg, layout);
    EXPECT_EQ(dlg.Tr("Zeitraum wählen"), c.inDialog);
    EXPECT_EQ(dlg.findChild<QPushButton*>("2")->text(), c.cancelInDialog);
    EXPECT_EQ(dlg.Tr("Frei: kein Eintrag"), "Frei: kein Eintrag");  // no translation

    // A plain QDialog has no source of its own, so its row and the free Tr function use the
    // program's source only.
    QDialog plain;
    AddOkCancelRow(&plain, new QVBoxLayout(&plain));
    EXPECT_EQ(Tr("Zeitraum wählen"), c.elsewhere);
    EXPECT_EQ(plain.findChild<QPushButton*>("2")->text(), c.cancelElsewhere);
  }
  CNewDialog::SetProgramTextSource(nullptr);
}

// With ownerData set, the table 1023 is decorated as CNewListCtrl6. The "<colwnd>" strip is bound
// to that same list, and "<group>" and "<BUTTONBAR>" become a group list and a button bar.
TEST(CNewDialog, ListsColumnStripsGroupListsAndButtonBarsAreDecorated) {
  CNewDialog dlg(100);
  Add<QPushButton>(&dlg, "1064", {10, 10, 300, 20}, "<colwnd>");
  auto* table = Add<QTableView>(&dlg, "1023", {10, 30, 300, 200});
  table->setProperty("ownerData", true);
  Add<QPushButton>(&dlg, "1065", {320, 10, 200, 200}, "<group>");
  Add<QPushButton>(&dlg, "1066", {10, 240, 300, 40}, "<BUTTONBAR>");
  dlg.InitDialog();
  auto* list = dlg.ControlAs<CNewListCtrl6>(1023);  // the list variant is 2 after start-up
  ASSERT_TRUE(list);
  // Columns are given after InitDialog; the third field sets the alignment of "Betrag".
  list->SetColumns({{"Datum", 100}, {"Betrag", 80, Qt::AlignRight}});
  ASSERT_TRUE(dlg.ControlAs<CColumnWnd>(1064));
  EXPECT_EQ(dlg.ControlAs<CColumnWnd>(1064)->BoundList(), list);
  EXPECT_TRUE(dlg.ControlAs<CNewGroupList>(1065));
  EXPECT_TRUE(dlg.ControlAs<CButtonBar>(1066));
}

// The narrow box must grow to at least the text advance plus the font height. The 600 px box keeps
// its width although "kurz" needs far less.
TEST(CNewDialog, CheckBoxesAreWidenedButNeverNarrowed) {
  CNewDialog dlg(100);
  Add<QCheckBox>(&dlg, "1010", {10, 10, 40, 20}, "Fahrten täglich nummerieren");
  Add<QCheckBox>(&dlg, "1011", {10, 40, 600, 20}, "kurz");
  dlg.InitDialog();
  auto* narrow = dlg.ControlAs<CNewCheckBox>(1010);
  ASSERT_TRUE(narrow);
  QFontMetrics fm(narrow->font());
  EXPECT_GE(narrow->width(), fm.horizontalAdvance("Fahrten täglich nummerieren") + fm.height());
  EXPECT_EQ(dlg.Control(1011)->width(), 600);
}

// Focus only changes in an active window, hence the wait. The focused edit gets the dialog's focus
// background. The error edit shows 255,214,214 even while focused, and a returns to white once it
// loses focus.
TEST(CNewDialog, FocusedAndErrorControlsAreColoured) {
  CNewDialog dlg(100);
  auto* a = Add<QLineEdit>(&dlg, "1020", {10, 10, 100, 22});
  auto* b = Add<QLineEdit>(&dlg, "1021", {10, 40, 100, 22});
  dlg.SetErrorControl(1021);
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  a->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), a);
  EXPECT_EQ(a->palette().color(QPalette::Base), ToQColor(dlg.focusBackground));
  b->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(b->palette().color(QPalette::Base), QColor(255, 214, 214));
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(Qt::white));
}

// Resizing from 400x300 to 800x600 doubles positions and sizes: the list {10,40,380,200} becomes
// {20,80,760,400}. The combo's x and width double (200→400, 100→200) but its height stays 24, and
// the 32x32 bitmap label only moves.
TEST(CMainChildDlg, DoublingTheWidthDoublesControlsButNotBitmapStatics) {
  CMainChildDlg view(144);
  view.resize(400, 300);
  auto* list = Add<QPushButton>(&view, "1023", {10, 40, 380, 200}, "Liste");
  auto* combo = Add<QComboBox>(&view, "1030", {200, 10, 100, 24});
  auto* bitmap = Add<QLabel>(&view, "1040", {10, 250, 32, 32});
  QPixmap pm(32, 32);
  pm.fill(Qt::red);
  bitmap->setPixmap(pm);
  view.InitDialog();
  // Looked up again after InitDialog because decoration replaces the widget; list still points to
  // the template's button.
  QWidget* listNow = view.Control(1023);  // decorated: a new widget in the same place
  view.show();
  view.resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(listNow->geometry(), QRect(20, 80, 760, 400));
  EXPECT_EQ(combo->geometry(), QRect(400, 20, 200, 24));  // keeps its height
  EXPECT_EQ(bitmap->geometry(), QRect(20, 500, 32, 32));  // keeps its size
  (void)list;
}

// The placeholder of the content panel is scaled with the view, and the panel follows it.
TEST(CMainChildDlg, TheContentRectangleFollowsAResizedView) {
  // ContentRect starts as the rectangle of the 20480 label. After the view doubles, it becomes
  // {20,20,760,560}, and the option control inside moves from {20,60,360,200} to {40,120,720,400}.
  CMainChildDlg view(131);
  view.resize(400, 300);
  Add<QLabel>(&view, "20480", {10, 10, 380, 280});
  Add<QPushButton>(&view, "1001", {20, 20, 360, 30}, "<htext>Kopf");
  Add<QPushButton>(&view, "1003", {20, 60, 360, 200}, "<optionctrl>");
  view.InitDialog();
  EXPECT_NE(view.ControlAs<COptionCtrl>(1003), nullptr);
  EXPECT_EQ(view.ContentRect(), QRect(10, 10, 380, 280));
  view.show();
  view.resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(view.ContentRect(), QRect(20, 20, 760, 560));
  EXPECT_EQ(view.Control(1003)->geometry(), QRect(40, 120, 720, 400));
}

// Escape, Return, reject and accept must all leave the view shown.
TEST(CMainChildDlg, ReturnAndEscapeDoNothing) {
  CMainChildDlg view(144);
  view.resize(300, 200);
  Add<QPushButton>(&view, "1", {10, 10, 80, 26}, "OK");
  view.show();
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &e);
  }
  view.reject();
  view.accept();
  EXPECT_TRUE(view.isVisible());
}

// With a scoped appearance whose help setting is 0, the 200 px "<help>" panel collapses to 20 px.
// The dialog shrinks by the 180 px difference, and the setting itself stays 0.
TEST(CNewDialog, HelpPanelStartsCollapsedWhenTheToggleIsOff) {
  toolkit::UiAppearance a;
  a.ApplyStartupDefaults();
  toolkit::UiAppearance::ScopedCurrent scope(a);
  a.SetSetting(toolkit::kSettingHelpShown, 0);
  CNewDialog dlg(100);
  dlg.resize(500, 300);
  Add<QPushButton>(&dlg, "49321", {300, 0, 200, 300}, "<help>Hier steht Hilfe.");
  dlg.InitDialog();
  QWidget* help = dlg.Control(CNewDialog::kHelpPanel);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->width(), 20);
  EXPECT_EQ(dlg.width(), 500 - 180);
  EXPECT_EQ(a.Setting(toolkit::kSettingHelpShown), 0);
}

// The help panel shows the text source's entry under the focused edit's id 1005, not the empty
// text of the 49321 placeholder.
TEST(CNewDialog, HelpFollowsTheFocusedEdit) {
  test::MapTextSource texts;
  texts.texts[1005] = "<b>Kennzeichen</b><br>Das amtliche Kennzeichen.";
  CNewDialog dlg(100);
  dlg.SetTextSource(&texts);
  dlg.resize(500, 300);
  auto* edit = Add<QLineEdit>(&dlg, "1005", {10, 10, 100, 22});
  Add<QPushButton>(&dlg, "49321", {300, 0, 200, 300}, "");
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  edit->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(dlg.ControlAs<CHtmlTextCtrl>(CNewDialog::kHelpPanel)->Text(),
            "<b>Kennzeichen</b><br>Das amtliche Kennzeichen.");
}

// Dimmers exist only while their dialog is shown. A dialog opened over another dialog dims the
// main window, not the first dialog, and hides the first dimmer until it closes again.
TEST(CNewDialog, DimmingCoversTheApplicationOnlyWhileShownAndStacks) {
  toolkit::UiAppearance a;
  a.ApplyStartupDefaults();
  toolkit::UiAppearance::ScopedCurrent scope(a);
  QWidget main;
  main.resize(600, 400);
  main.show();
  CNewDialog first(100, &main);
  first.show();
  EXPECT_EQ(first.Dimmer(), nullptr);  // setting 7 is off after start-up
  first.hide();
  a.SetSetting(toolkit::kSettingDimBehindDialogs, 1);
  first.show();
  ASSERT_TRUE(first.Dimmer());
  EXPECT_EQ(first.Dimmer()->geometry(), main.rect());
  CNewDialog second(101, &first);
  second.show();
  ASSERT_TRUE(second.Dimmer());
  EXPECT_EQ(second.Dimmer()->parentWidget(), &main);
  EXPECT_FALSE(first.Dimmer()->isVisible());
  second.hide();
  EXPECT_EQ(second.Dimmer(), nullptr);
  EXPECT_TRUE(first.Dimmer()->isVisible());
  first.hide();
  EXPECT_EQ(first.Dimmer(), nullptr);
}

// With 2026 as the current year, kYearLast is 2027 and each lower id is a year earlier, down to
// kYearFirst at 2019. kYearOldest is 2018, and ids below kYearFirst as well as kShowTrips give 0.
// Only non-zero years are checked the other way.
TEST(CBasicDlg, YearCommandsStandForYearsAroundTheCurrentOne) {
  const int pairs[][2] = {{command::kYearLast, 2027},     {command::kYearLast - 1, 2026},
                          {command::kYearLast - 2, 2025}, {command::kYearFirst, 2019},
                          {command::kYearOldest, 2018},   {command::kYearFirst - 1, 0},
                          {command::kShowTrips, 0}};
  for (const auto& p : pairs) {
    EXPECT_EQ(CBasicDlg::YearOfCommand(p[0], 2026), p[1]) << p[0];
    if (p[1]) {
      EXPECT_EQ(CBasicDlg::CommandOfYear(p[1], 2026), p[0]);
    }
  }
}

// An empty Date selects today. Day 31 is clamped to the month's last day: 29 in February 2024, a
// leap year, and 30 in April.
TEST(CUniKalenderDlg, StartsAtTodayForAnEmptyDateAndClampsTheDay) {
  CUniKalenderDlg dlg;
  dlg.Start(Date{});
  EXPECT_EQ(dlg.Calendar()->selectedDate(), QDate::currentDate());
  dlg.Start(Date{31, 2, 2024});
  EXPECT_EQ(dlg.Calendar()->selectedDate(), QDate(2024, 2, 29));
  dlg.Start(Date{31, 4, 2025});
  EXPECT_EQ(dlg.Calendar()->selectedDate(), QDate(2025, 4, 30));
}

// A zero-delay timer fires once exec's event loop runs, so the key or click reaches the open
// dialog. Date fields read day, month, year.
TEST(CUniKalenderDlg, EscapeLeavesTheDateUnchangedAndAClickPicks) {
  CUniKalenderDlg dlg;
  dlg.Start(Date{15, 3, 2026});
  QTimer::singleShot(0, &dlg, [&dlg] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
  });
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
  EXPECT_TRUE(dlg.Picked().IsEmpty());
  QTimer::singleShot(0, &dlg, [&dlg] { emit dlg.Calendar()->clicked(QDate(2026, 3, 20)); });
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_EQ(dlg.Picked(), (Date{20, 3, 2026}));
}

}  // namespace
}  // namespace odolux::ui

#pragma once
// The dialog framework: every window is a dialog built from a template (a Qt Designer .ui file
// named by template id, object names = control ids) and restyled once at initialisation. The
// decorator replaces template controls by the toolkit's controls according to a marker at the
// start of their text ("<htext>", "<line>", "<imgbt>", ...). In a .ui file a control is named
// "id_<id>" (uic needs identifiers); initialisation renames it to "<id>".
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <string>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/ProportionalLayout.h"

namespace odolux {
class TextSource;
}

class QBoxLayout;
class QComboBox;

namespace odolux::ui {

class CHtmlTextCtrl;
class CColumnWnd;

class CNewDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids of the placeholders a template may hold.
  static constexpr int kContentPlaceholder = 20480;
  static constexpr int kHelpPanel = 49321;
  static constexpr int kBottomBar = 49238;
  // Object name prefix of the invisible frames that mark group panels.
  static constexpr const char* kGroupFramePrefix = "whiteframe";

  explicit CNewDialog(int templateId, QWidget* parent = nullptr);
  ~CNewDialog() override;
  int TemplateId() const { return templateId_; }

  // Strings for help texts (ids 1000-1999) and captions; may be null.
  void SetTextSource(const odolux::TextSource* texts) { texts_ = texts; }
  // The dialog's text source, else the program's (SetProgramTextSource); may be null.
  const odolux::TextSource* Texts() const;
  // A German text written in the dialog's code, through Texts(); the text itself without one.
  QString Tr(const char* german) const;
  // The text source of dialogs that name none of their own: it translates the caption and the
  // control texts at initialisation. The program sets it once at start.
  static void SetProgramTextSource(const odolux::TextSource* texts);
  static const odolux::TextSource* ProgramTextSource();
  // Marks a dialog placed inside another window: no dimming, no widening.
  void SetEmbedded(bool on) { embedded_ = on; }

  // Runs the initialisation once: placeholders, widening, the decorator, colours. Called from
  // the first show; dialogs that need their controls earlier call it after setupUi().
  void InitDialog();
  bool IsInitialised() const { return initialised_; }

  // The control with this id (object name), or null.
  QWidget* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const {
    return qobject_cast<T*>(Control(id));
  }

  // The control shown in the error colour while it has focus (0 = none).
  void SetErrorControl(int id);
  int ErrorControl() const { return errorControl_; }

  QRect ContentRect() const { return contentRect_; }
  // The dimming overlay over the application while this dialog is shown (kSettingDimBehindDialogs).
  QWidget* Dimmer() const { return dimmer_; }
  const QList<QRect>& GroupRects() const { return groupRects_; }
  int BottomBarTop() const { return bottomBarTop_; }
  // Base units: average character width and height for sizes in code.
  QSize BaseUnits() const { return baseUnits_; }

  // Colours of the dialog (from the palette at construction).
  toolkit::Colorref contentBackground, contentText, framePen, outerBackground, outerText;
  toolkit::Colorref accent, accentText, focusBackground;

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void paintEvent(QPaintEvent*) override;
  // Paints the dialog background for `rect` (all of it when empty).
  virtual void PaintBackground(QPainter& p, const QRect& rect);
  // Called with a control id and the help text found for it; may change the text.
  virtual void HelpHook(int controlId, QString& text);
  // Hook for subclasses: runs at the end of InitDialog.
  virtual void AfterInit() {}

  bool InsideContent(const QRect& r) const;
  // Takes the content rectangle from placeholder control 20480 again (after it was moved).
  void MeasureContentRect();
  void ToggleHelp();
  void LayoutHelpPanel();

 private:
  void TranslateTexts();
  void Decorate(QWidget* child);
  void BindColumnStrips();
  void Widen(QWidget* child);
  void OnFocusChanged(QWidget* old, QWidget* now);
  void PushDimmer();
  void PopDimmer();
  void ColourFocus(QWidget* w, bool focused);

  int templateId_;
  const odolux::TextSource* texts_ = nullptr;
  bool initialised_ = false, embedded_ = false, gradient_ = false;
  QRect contentRect_;
  QList<QRect> groupRects_;
  int bottomBarTop_ = -1;
  QSize baseUnits_;
  int errorControl_ = 0;
  QPointer<CHtmlTextCtrl> help_;
  QPointer<QWidget> dimmer_;
  QList<QPair<QPointer<CColumnWnd>, bool>> pendingColumnStrips_;
  bool helpFollowsFocus_ = false;
  int helpWidth_ = 0, dialogWidth_ = 0;
};

// Base of the full-window views: scales its controls proportionally and never closes on
// Return or Escape.
class CMainChildDlg : public CNewDialog {
  Q_OBJECT
 public:
  explicit CMainChildDlg(int templateId, QWidget* parent = nullptr);
  // Control ids to scale; empty = every control with an id.
  void SetScaledControls(const QList<int>& ids) { scaledIds_ = ids; }
  // Records the geometry (end of initialisation); later resizes scale from it.
  void RecordLayout();
  void ApplyLayout();
  const toolkit::ProportionalLayout& Layout() const { return layout_; }

  void accept() override {}
  void reject() override {}

 protected:
  void AfterInit() override { RecordLayout(); }
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void PaintBackground(QPainter& p, const QRect& rect) override;

 private:
  QList<int> scaledIds_;
  QList<QPointer<QWidget>> recorded_;
  toolkit::ProportionalLayout layout_;
};

// Base of the views with lists and reports: heading commands, year commands and a white
// background with the lists left out.
class CBasicDlg : public CMainChildDlg {
  Q_OBJECT
 public:
  explicit CBasicDlg(int templateId, QWidget* parent = nullptr);

  // The year a year command stands for, relative to `currentYear`; 0 for other commands.
  static int YearOfCommand(int command, int currentYear);
  static int CommandOfYear(int year, int currentYear);
  int SelectedYear() const { return selectedYear_; }
  void SetSelectedYear(int year) { selectedYear_ = year; }

  // The drop-down menus of the heading: the logbook menu with the recent files, net/gross.
  QMenu* BuildLogbookMenu(const QStringList& recentFiles, QWidget* parent) const;
  QMenu* BuildNetGrossMenu(bool net, QWidget* parent) const;

 signals:
  void commandChosen(int command);
  void netGrossChosen(int value);  // 1 net, 0 gross (logbook option 19)

 protected:
  void PaintBackground(QPainter& p, const QRect& rect) override;

 private:
  int selectedYear_;
};

// The toolkit's popup menu look (flat, white, accent highlight).
void ApplyMenuStyle(QMenu* menu);

// Adds the right-aligned "OK" (default, id 1) and "Abbrechen" (id 2) row of a dialog built in
// code to `layout`; the buttons accept and reject `dialog`.
void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);

// Refills an editable combo box with `items` and keeps the text the user typed.
void FillKeepingText(QComboBox* combo, const std::vector<std::string>& items);

}  // namespace odolux::ui

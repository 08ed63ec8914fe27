/*
 * Builds the main window: a command bar on top, a scrollable navigation column on the left with
 * vehicle photo, heading, grouped command links and due-reminder panel, and one exchangeable view
 * on the right. Commands from bar buttons, links, shortcuts, menus and views all reach OnCommand.
 * It first lets the current view open a drop-down or handle the command, then switches views
 * through the view history, and otherwise runs file, option, language and window actions. ShowView
 * rebuilds the bar and the navigation highlight for each view. RefreshBars rebuilds photo, heading
 * and navigation after the document or its options change.
 */
#include "app/ui/CMainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/Paths.h"
#include "app/ReminderAnnouncement.h"
#include "app/ShellMessages.h"
#include "app/ShippedFiles.h"
#include "app/Startup.h"
#include "app/ui/CHinweisSaveAs.h"
#include "app/ui/COpenDlg.h"
#include "app/ui/COptionStammDlg.h"
#include "app/ui/CUniSpracheWaehlenDlg.h"
#include "app/ui/DesktopNotification.h"
#include "app/ui/QtTranslation.h"
#include "app/ui/ReminderPanel.h"
#include "app/ui/Views.h"
#include "app/version.h"
#include "common/Messages.h"
#include "common/StringIds.h"
#include "common/Translation.h"
#include "output/LogbookReport.h"
#include "output/ui/COptionDruckenDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/BarControls.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CUniBoxDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/LiteralText.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {
namespace {

// Only the caption half of a command's text, as used for menu entries and the open-file dialog
// title.
QString Caption(ApplicationContext& ctx, int commandId) {
  return QString::fromStdString(SplitCommandText(ctx.shell.localization.Text(commandId)).caption);
}

// A command-bar button: caption and tooltip from the command's string "tooltip\ncaption".
void AddBarButton(CButtonBar* bar, ApplicationContext& ctx, int commandId) {
  CommandTexts texts = SplitCommandText(ctx.shell.localization.Text(commandId));
  bar->AddCommand(commandId, QString::fromStdString(texts.caption),
                  QString::fromStdString(texts.tooltip));
}

QColor Slot(int slot) {
  return ToQColor(toolkit::UiAppearance::Current().Palette(slot));
}

constexpr const char* kCaptionProperty = "navigationCaption";

// True when the id belongs to an options entry of either list, with or without an open logbook;
// OnCommand uses it to answer such ids that have no case of their own.
bool IsOptionsEntryCommand(int commandId) {
  for (bool open : {true, false})
    for (const OptionEntry& e : OptionEntries(open))
      if (e.commandId == commandId) return true;
  return false;
}

// An entry of the navigation list, drawn highlighted while its view is shown.
void SetNavigationHighlight(CHtmlTextCtrl* link, bool on) {
  QString caption = link->property(kCaptionProperty).toString();
  // The highlight changes both the background slot and the bold text; the "highlighted" property
  // records the state so HighlightNavigation redraws only links whose state changes.
  link->SetBackground(toolkit::UiAppearance::Current().Palette(on ? 4 : 3));
  link->SetText(on ? "<b><link>" + caption + "</link></b>" : "<link>" + caption + "</link>");
  link->setProperty("highlighted", on);
}

// One group of the navigation list: a heading and entries that send their command.
QWidget* NavigationGroupWidget(const NavigationGroup& group, CMainFrame* frame, bool haveRecent,
                               QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->setSpacing(2);
  const toolkit::Colorref background =
      toolkit::UiAppearance::Current().Palette(toolkit::kPaletteOuterBackground);
  auto* title = new CHtmlTextCtrl(box);
  title->SetBackground(background);
  title->SetText("<b><blue>" + QString::fromStdString(group.title));
  title->setMinimumHeight(title->sizeHint().height());  // never squeezed onto the next entry
  layout->addWidget(title);
  for (const NavigationEntry& entry : group.entries) {
    auto* link = new CHtmlTextCtrl(box, entry.commandId);
    link->SetFocusable(true);  // Tab reaches the entries, Return follows them
    link->setProperty(kCaptionProperty, QString::fromStdString(entry.caption));
    SetNavigationHighlight(link, false);
    link->setMinimumHeight(link->sizeHint().height());
    // The open entry sends the command chosen by OpenEntryCommand from whether recent files exist;
    // the link keeps entry.commandId as control id, so highlighting still compares against the
    // listed id.
    int commandId =
        entry.commandId == command::kOpen ? OpenEntryCommand(haveRecent) : entry.commandId;
    // Posted rather than run inline: a command may lead to RefreshBars, which deletes these links,
    // and that must not happen inside the link's own signal.
    QObject::connect(link, &CHtmlTextCtrl::command, frame,
                     [frame, commandId](int) { frame->PostCommand(commandId); });
    layout->addWidget(link);
  }
  return box;
}

}  // namespace

CMainFrame::CMainFrame(ApplicationContext& ctx) : m_ctx(ctx) {
  // The help panels of the dialogs follow the stored "ShowHelp"; their toggle changes the
  // toolkit's setting, which is stored again at exit.
  toolkit::UiAppearance::Current().SetSetting(toolkit::kSettingHelpShown,
                                              ctx.shell.showHelp ? 1 : 0);
  UpdateWindowTitle();
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(16, 8, 16, 16);
  outer->setSpacing(10);

  m_bar = new QWidget(central);
  m_barLayout = new QHBoxLayout(m_bar);
  m_barLayout->setContentsMargins(0, 0, 0, 0);
  // Watching the bar lets eventFilter refit the captions on every resize of the bar.
  m_bar->installEventFilter(this);
  outer->addWidget(m_bar);

  auto* body = new QHBoxLayout();
  body->setSpacing(14);
  outer->addLayout(body, 1);

  auto* nav = new QWidget(central);
  nav->setFixedWidth(220);
  auto* navLayout = new QVBoxLayout(nav);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(10);
  m_photo = new QLabel(nav);
  m_photo->setFixedSize(168, 113);
  m_photo->setAlignment(Qt::AlignCenter);
  m_photo->setCursor(Qt::PointingHandCursor);
  // Watching the photo lets eventFilter turn a click on it into the vehicle-data command.
  m_photo->installEventFilter(this);
  navLayout->addWidget(m_photo);
  m_heading = new CHtmlTextCtrl(nav, 1005);
  m_heading->SetBackground(
      toolkit::UiAppearance::Current().Palette(toolkit::kPaletteOuterBackground));
  navLayout->addWidget(m_heading);
  m_navigation = new QWidget(nav);
  new QVBoxLayout(m_navigation);
  m_navigation->layout()->setContentsMargins(0, 0, 0, 0);
  navLayout->addWidget(m_navigation);
  m_duePanel = new ReminderPanel(ctx, nav);
  navLayout->addWidget(m_duePanel);
  navLayout->addStretch(1);
  // On a low window the navigation scrolls instead of squeezing its entries together.
  auto* navScroll = new QScrollArea(central);
  navScroll->setWidget(nav);
  navScroll->setWidgetResizable(true);
  navScroll->setFrameShape(QFrame::NoFrame);
  navScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bar's width is added so the 220-pixel column keeps its width when the scroll bar
  // appears.
  navScroll->setFixedWidth(220 + navScroll->verticalScrollBar()->sizeHint().width());
  navScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  navScroll->viewport()->setAutoFillBackground(false);
  nav->setAutoFillBackground(false);
  body->addWidget(navScroll);

  m_content = new QWidget(central);
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  body->addWidget(m_content, 1);
  setCentralWidget(central);
  QSize size(1280, 800);
  // The 1280 by 800 start size is clipped to the primary screen's available area; with no primary
  // screen it stays unchanged.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  AddShortcuts();
  // desktopNotification is a replaceable hook; AnnounceReminders calls it only while it is set.
  desktopNotification = [](const std::string& summary, const std::string& body) {
    SendDesktopNotification(QString::fromStdString(summary), QString::fromStdString(body));
  };
}

void CMainFrame::AddShortcuts() {
  const struct {
    QKeySequence keys;
    int commandId;
  } shortcuts[] = {{QKeySequence::New, command::kNewLogbook},
                   {QKeySequence::Open, command::kOpen},
                   {QKeySequence::Print, command::kPrint},
                   {QKeySequence::HelpContents, command::kManual},
                   {QKeySequence(Qt::CTRL | Qt::Key_Q), command::kExit}};
  for (const auto& s : shortcuts) {
    auto* shortcut = new QShortcut(s.keys, this);
    const int id = s.commandId;
    connect(shortcut, &QShortcut::activated, this, [this, id] {
      // Printing only where the view offers it (a print button or an output menu) and can now.
      if (id == command::kPrint) {
        // Print goes straight to the view instead of through OnCommand, and only when the current
        // view's bar lists a print or output-menu button; if the view reports a note for print,
        // the shortcut does nothing, just as the disabled button would.
        for (const BarButton& b : ButtonsOfView(m_history.Current())) {
          if (b.commandId != command::kPrint && b.commandId != command::kOutputMenu) continue;
          if (m_view && m_view->UnavailableCommandNote(command::kPrint).isEmpty())
            m_view->HandleCommand(command::kPrint);
          return;
        }
        return;
      }
      OnCommand(id);
    });
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A click on the vehicle photo opens the vehicle data.
  if (watched == m_photo && event->type() == QEvent::MouseButtonRelease) {
    PostCommand(command::kLogbookOptions);
    // Returning true consumes the release so the label does nothing further with it.
    return true;
  }
  // A resize is refitted but not consumed, so the base class still sees it.
  if (watched == m_bar && event->type() == QEvent::Resize) FitCommandBar();
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The whole window uses palette slot 3, the same colour an unhighlighted navigation link uses as
  // its background.
  p.fillRect(rect(), Slot(3));
  QMainWindow::paintEvent(event);
}

void CMainFrame::BuildCommandBar() {
  // The old bars are deleted with their layout items; the stretch item has no widget, and deleting
  // its null widget does nothing.
  while (QLayoutItem* item = m_barLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  m_commands = new CButtonBar(this);
  m_rightCommands = new CButtonBar(this);
  for (const BarButton& b : ButtonsOfView(m_history.Current())) {
    // Entries with id 0 get no button.
    if (b.commandId == 0) continue;
    AddBarButton(b.rightGroup ? m_rightCommands : m_commands, m_ctx, b.commandId);
  }
  // The window buttons always come last, after the view's right-hand commands.
  for (int id : {command::kMinimize, command::kRestore, command::kClose}) {
    AddBarButton(m_rightCommands, m_ctx, id);
  }
  // Back depends only on the history; ApplyCommandStates skips it so the view cannot change it.
  m_commands->SetEnabled(command::kBack, m_history.CanGoBack());
  for (const BarButton& b : ButtonsOfView(m_history.Current())) {
    // A view's non-empty note disables the button and becomes its tooltip; buttons are looked up
    // by an object name equal to the command number.
    QString note = m_view ? m_view->UnavailableCommandNote(b.commandId) : QString();
    if (note.isEmpty()) continue;
    for (CButtonBar* bar : {m_commands, m_rightCommands}) {
      if (auto* button = bar->findChild<QWidget*>(QString::number(b.commandId))) {
        button->setEnabled(false);
        button->setToolTip(note);
      }
    }
  }
  ApplyCommandStates();
  connect(m_commands, &CButtonBar::command, this, &CMainFrame::OnCommand);
  connect(m_rightCommands, &CButtonBar::command, this, &CMainFrame::OnCommand);
  m_barLayout->addWidget(m_commands);
  m_barLayout->addStretch(1);
  m_barLayout->addWidget(m_rightCommands);
  // The window may be narrower than the captions need, never narrower than the images.
  m_bar->setMinimumWidth(m_commands->WidthFor(true) + m_barLayout->spacing() +
                         m_rightCommands->WidthFor(true));
  // A hidden bar has no width of its own yet; its resize on showing fits it.
  if (m_bar->isVisible()) FitCommandBar();
}

void CMainFrame::FitCommandBar() {
  if (!m_commands || !m_rightCommands) return;
  // The right-hand group gives up its captions first, the view's own commands only if that is
  // not enough.
  const int room = m_bar->width() - m_barLayout->spacing();
  const int left = m_commands->WidthFor(false);
  m_rightCommands->SetCompact(left + m_rightCommands->WidthFor(false) > room);
  m_commands->SetCompact(left + m_rightCommands->WidthFor(true) > room);
}

void CMainFrame::ApplyCommandStates() {
  // Buttons with a note were already disabled in BuildCommandBar and are skipped here, so their
  // state and tooltip stay.
  if (!m_view) return;
  for (const BarButton& b : ButtonsOfView(m_history.Current())) {
    if (b.commandId == 0 || !m_view->UnavailableCommandNote(b.commandId).isEmpty()) continue;
    for (CButtonBar* bar : {m_commands, m_rightCommands}) {
      auto* button = bar ? bar->findChild<QPushButton*>(QString::number(b.commandId)) : nullptr;
      if (!button || b.commandId == command::kBack) continue;
      button->setEnabled(m_view->CommandEnabled(b.commandId));
      // A button is checkable only while the view reports it checked, so an unchecked command
      // behaves as a plain button.
      button->setCheckable(m_view->CommandChecked(b.commandId));
      button->setChecked(m_view->CommandChecked(b.commandId));
    }
  }
}

bool CMainFrame::ShowView(int index, bool fromBack) {
  // The view is created before the history changes, so a refused view leaves history, old view and
  // bar untouched.
  MainView* view = CreateView(index, m_ctx, m_content);
  if (!view) return false;  // the previous view stays
  m_history.Show(index, fromBack);
  if (m_view) {
    m_contentLayout->removeWidget(m_view);
    // deleteLater rather than delete, because the old view may be the sender of the command that
    // led here.
    m_view->deleteLater();
  }
  m_view = view;
  connect(view, &MainView::command, this, &CMainFrame::OnCommand);
  // A print request from the view switches views through the history like any other view change.
  connect(view, &MainView::showPrintView, this, [this] { ShowView(view::kPrint); });
  connect(view, &MainView::commandStatesChanged, this, &CMainFrame::ApplyCommandStates);
  m_contentLayout->addWidget(view);
  view->show();
  BuildCommandBar();
  HighlightNavigation();
  UpdateWindowTitle();
  return true;
}

void CMainFrame::UpdateWindowTitle() {
  const bool open = m_ctx.document.IsOpen();
  setWindowTitle(QString::fromStdString(
      MainWindowTitle(open ? m_ctx.options.GetText(OptionKey::kMake) : std::string(),
                      open ? m_ctx.options.GetText(OptionKey::kPlate) : std::string(),
                      m_ctx.shell.localization.Text(msg::kTextProductName))));
}

void CMainFrame::HighlightNavigation() {
  // A shown value of 0 means the view has no navigation entry, so no link is highlighted.
  const int shown = CommandOfView(m_history.Current());
  for (CHtmlTextCtrl* link : m_navigation->findChildren<CHtmlTextCtrl*>()) {
    if (!link->property(kCaptionProperty).isValid()) continue;  // a group heading
    bool on = shown != 0 && link->ControlId() == shown;
    if (link->property("highlighted").toBool() != on) SetNavigationHighlight(link, on);
  }
}

void CMainFrame::RefreshBars() {
  QPixmap photo;
  const auto& bytes = m_ctx.options.Photo();
  // An empty or unreadable photo is replaced by a white placeholder of the label's size, with a
  // frame and the translated "Kein Fahrzeugfoto".
  if (bytes.empty() || !photo.loadFromData(bytes.data(), static_cast<uint>(bytes.size()))) {
    photo = QPixmap(168, 113);
    photo.fill(Qt::white);
    QPainter p(&photo);
    p.setPen(Slot(6));
    p.drawRect(photo.rect().adjusted(0, 0, -1, -1));
    p.setPen(Slot(77));
    p.drawText(photo.rect(), Qt::AlignCenter,
               QString::fromStdString(m_ctx.shell.localization.Translate("Kein Fahrzeugfoto")));
  }
  // KeepAspectRatio fits a photo of another shape inside the label without distorting it.
  m_photo->setPixmap(photo.scaled(168, 113, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  std::string plate = m_ctx.options.GetText(OptionKey::kPlate);
  // The plate is escaped for the HTML heading; without an open document or a plate, the short
  // product name is shown.
  QString heading =
      m_ctx.document.IsOpen() && !plate.empty()
          ? LiteralMarkupText(plate)
          : QString::fromStdString(m_ctx.shell.localization.Text(msg::kTextShortProductName));
  m_heading->SetText("<h1><blue><b>" + heading + "<line>");
  // The height is measured for the 220-pixel column so the wrapped heading gets all the height it
  // needs.
  m_heading->setMinimumHeight(m_heading->MeasureHeight(220));
  UpdateWindowTitle();

  QLayout* layout = m_navigation->layout();
  // The groups are rebuilt from scratch, so each link captures the current haveRecent and open
  // state.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  bool haveRecent = !m_ctx.shell.recentFiles.Empty();
  for (const NavigationGroup& group :
       NavigationList(m_ctx.document.IsOpen(), m_ctx.shell.localization)) {
    layout->addWidget(NavigationGroupWidget(group, this, haveRecent, m_navigation));
  }
  HighlightNavigation();
  m_duePanel->Reload();
  const std::string path = m_ctx.document.IsOpen() ? m_ctx.document.Path() : std::string();
  // Reminders are announced once per path. Refreshing the same logbook leaves m_announcedPath
  // equal, and closing sets it to empty, so opening the file again announces again.
  if (path != m_announcedPath) {
    m_announcedPath = path;
    // After the window has come up: the message then stands in front of it.
    if (!path.empty()) QTimer::singleShot(0, this, &CMainFrame::AnnounceReminders);
  }
}

void CMainFrame::AnnounceReminders() {
  // The document may have been closed before this queued call runs.
  if (!m_ctx.document.IsOpen()) return;
  const LogbookReminders reminders = OpenLogbookReminders(m_ctx);
  if (const std::optional<DueNotice> notice = DueNotification(m_ctx, reminders)) {
    // The desktop notification needs both a notice and the hook; overdue reminders are shown
    // either way.
    if (desktopNotification) desktopNotification(notice->summary, notice->body);
  }
  ShowOverdueReminders(m_ctx, reminders);
}

void CMainFrame::PostCommand(int commandId) {
  // A zero-delay timer runs the command after the current event, for example after the menu or
  // dialog that sent it has closed; with this as context, the call is dropped if the window is
  // destroyed first.
  QTimer::singleShot(0, this, [this, commandId] { OnCommand(commandId); });
}

void CMainFrame::OnCommand(int commandId) {
  if (m_view) {
    // Order of handling: a view drop-down first, then the view's own handling, then a view switch,
    // then the frame's own cases.
    auto* dropDown = new QMenu(this);
    if (m_view->FillDropDown(commandId, dropDown)) {
      ApplyMenuStyle(dropDown);
      PopupBelowButton(dropDown, commandId);
      return;
    }
    // An unused menu is deleted here; a shown one deletes itself on close through the attribute
    // set in PopupBelowButton.
    delete dropDown;
  }
  if (m_view && m_view->HandleCommand(commandId)) return;
  int view = ViewOfCommand(commandId);
  if (view >= 0) {
    ShowView(view);
    return;
  }
  switch (commandId) {
    case command::kBack:
      if (m_history.CanGoBack()) {
        // The history is copied so a refused view restores it instead of leaving it one step back.
        ViewHistory before = m_history;
        m_history.Back();
        if (!ShowView(m_history.Current(), true)) m_history = before;
      }
      break;
    case command::kProgramMenu:
      ShowProgramMenu();
      break;
    case command::kNewLogbook:
    case command::kNewLogbookEntry:
      // newLogbookWizard is an optional hook; after a successful run the bars and the current view
      // are rebuilt for the new document.
      if (newLogbookWizard && newLogbookWizard(this, m_ctx)) {
        RefreshBars();
        ShowView(m_history.Current());
      }
      break;
    case command::kOpen:
    case command::kOpenEntry: {
      auto chooser = [this](QWidget* parent) { return ChooseFile(parent); };
      auto search = [this](QWidget* parent) {
        return fileSearchDialog ? fileSearchDialog(parent, m_ctx) : std::string();
      };
      // ChooseLogbookToOpen gets both the plain file chooser and the search dialog, and the search
      // yields an empty path when no hook is set.
      OpenPath(ChooseLogbookToOpen(this, m_ctx, chooser, search));
      break;
    }
    case command::kChooseFile:
      OpenPath(ChooseFile(this));
      break;
    case command::kSaveAs:
      SaveAs();
      break;
    case command::kSaveCopy:
      SaveCopy();
      break;
    case command::kRefreshBars:
      RefreshBars();
      break;
    case command::kLanguage: {
      CUniSpracheWaehlenDlg dialog(m_ctx, this);
      if (dialog.exec() == QDialog::Accepted && dialog.LanguageChanged()) {
        // Posted so the language dialog is destroyed before views and bars are rebuilt in the new
        // language.
        PostCommand(command::kLanguageChanged);
      }
      break;
    }
    case command::kLanguageChanged:
      // Qt's own translations switch first, then the view and bars are rebuilt so every text is
      // fetched again.
      InstallQtTranslation(m_ctx.shell.localization.Language());
      ShowView(m_history.Current());
      RefreshBars();
      UpdateWindowTitle();
      break;
    case command::kLogbookOptions:
      if (m_ctx.document.IsOpen()) {
        COptionStammDlg dialog(m_ctx, this);
        if (dialog.exec() == QDialog::Accepted && dialog.NeedsRefresh()) {
          // Posted so the options dialog is gone before photo, heading and navigation are rebuilt.
          PostCommand(command::kRefreshBars);
        }
      }
      break;
    case command::kPrintOptions:
      if (m_ctx.document.IsOpen()) {
        COptionDruckenDlg dialog(ReadPrintOptions(m_ctx.options), m_ctx.shell.localization, this);
        if (dialog.exec() == QDialog::Accepted) {
          StorePrintOptions(m_ctx.options, dialog.Chosen());
          // The chosen print options are written to the logbook file at once, then the list rule
          // colour is taken from the chosen index.
          m_ctx.files.LogbookFile.Sync();
          m_ctx.listRuleColour = RuleColorOfIndex(dialog.Chosen().ruleColorIndex);
        }
      }
      break;
    case command::kDrivers:
      if (driversDialog && m_ctx.document.IsOpen()) driversDialog(this, m_ctx);
      break;
    case command::kStandardDestinations:
      if (standardDestinationsDialog && m_ctx.document.IsOpen()) {
        standardDestinationsDialog(this, m_ctx);
      }
      break;
    case command::kMailLogbook:
      if (mailLogbook && m_ctx.document.IsOpen()) mailLogbook(m_ctx);
      break;
    case command::kSearchEntry:
      // The entry variants post the main command, so it runs from the event loop like a menu
      // choice.
      PostCommand(command::kSearch);
      break;
    case command::kSearch:
      if (fileSearchDialog) {
        std::string path = fileSearchDialog(this, m_ctx);
        // An empty path opens nothing; bars and view are rebuilt only when opening succeeds.
        if (!path.empty() && m_ctx.document.OpenFromMainFrame(path)) {
          RefreshBars();
          ShowView(m_history.Current());
        }
      }
      break;
    case command::kManualEntry:
      PostCommand(command::kManual);
      break;
    case command::kHelpPage: {
      std::string page = m_ctx.shell.ManualPage();
      // Without a stored manual page, index.htm in the current language's manual folder under the
      // program path is opened.
      if (page.empty())
        page = m_ctx.shell.paths.ProgramPath(ManualFolderName(m_ctx.shell.localization.Language()) +
                                             "/index.htm");
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
      break;
    }
    case command::kNetGross:
      ShowNetGrossMenu();
      break;
    case command::kAbout:
    case command::kAbout2:
      About();
      break;
    case command::kExit:
    case command::kClose:
      close();
      break;
    case command::kMinimize:
      showMinimized();
      break;
    case command::kRestore:
      // Restore toggles between maximized and normal size.
      isMaximized() ? showNormal() : showMaximized();
      break;
    case command::kInternetUpdate:
      // No download here: the system's package manager brings new versions.
      m_ctx.Messages().Show(msg::kUpdatesByPackageManager, MessageStyle::kInformation,
                            {std::string(kVersionText)});
      break;
    default:
      // Recent commands run from kRecentFirst to kRecentFirst+4 and OpenRecent counts from 1, so
      // kRecentFirst+2 opens entry 3.
      if (commandId >= command::kRecentFirst && commandId < command::kRecentFirst + 5) {
        if (m_ctx.document.OpenRecent(commandId - command::kRecentFirst + 1)) {
          RefreshBars();
          ShowView(m_history.Current());
        }
      } else if (IsOptionsEntryCommand(commandId)) {
        // An entry whose dialog this version does not have yet says so instead of doing nothing.
        m_ctx.Messages().Show(msg::kNotAvailableYet, MessageStyle::kInformation);
      }
      break;
  }
}

void CMainFrame::PopupBelowButton(QMenu* menu, int commandId) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->adjustSize();
  // The menu opens under the button in whichever bar holds it, and PopupPosition is told whether
  // that is the right group; with no bars it opens at the window's top-left.
  bool right = m_rightCommands && m_rightCommands->findChild<QWidget*>(QString::number(commandId));
  CButtonBar* bar = right ? m_rightCommands : m_commands;
  QPoint at = bar ? bar->PopupPosition(commandId, menu->sizeHint().width(), right)
                  : mapToGlobal(QPoint(0, 0));
  menu->popup(at);
}

void CMainFrame::ShowProgramMenu() {
  auto* menu = new QMenu(this);
  ApplyMenuStyle(menu);
  const ImageStrip symbols = ImageStrip::Load(toolkit::strips::kCommands, 16);
  const toolkit::CommandImageMap& images = toolkit::UiAppearance::Current().CommandImages();
  auto add = [&](const QString& caption, int id) {
    QAction* a = menu->addAction(caption);
    a->setData(id);
    QPixmap symbol = symbols.Image(images.ImageOf(id));
    if (!symbol.isNull()) a->setIcon(QIcon(symbol));
    connect(a, &QAction::triggered, this, [this, id] { PostCommand(id); });
    return a;
  };
  add(Caption(m_ctx, command::kNewLogbook), command::kNewLogbook);
  add(Caption(m_ctx, command::kOpen), command::kOpen);
  menu->addSeparator();
  add(Caption(m_ctx, command::kSaveCopy), command::kSaveCopy)->setEnabled(m_ctx.document.IsOpen());
  menu->addSeparator();
  const auto& recent = m_ctx.shell.recentFiles.Entries();
  // At most five recent files are listed, matching the five ids OnCommand accepts.
  for (std::size_t i = 0; i < recent.size() && i < 5; ++i) {
    // Only the file name part is shown, as a literal caption so its characters are not
    // interpreted.
    add(LiteralCaption(QString::fromStdString(FileNamePart(recent[i]))),
        command::kRecentFirst + static_cast<int>(i));
  }
  if (!recent.empty()) menu->addSeparator();
  add(Caption(m_ctx, command::kExit), command::kExit);
  PopupBelowButton(menu, command::kProgramMenu);
}

void CMainFrame::ShowNetGrossMenu() {
  auto* menu = new QMenu(this);
  ApplyMenuStyle(menu);
  // The current choice carries the check mark symbol.
  const QPixmap mark = ImageStrip::Load(toolkit::strips::kCommands, 16).Image(27);
  // Value 1 is net and 0 is gross, with 0 as the default; net is listed first and the current
  // value gets the mark.
  int current = m_ctx.options.GetNumber(OptionKey::kReceiptDisplay, 0);
  for (int value : {1, 0}) {
    QAction* a = menu->addAction(QString::fromStdString(
        m_ctx.shell.localization.Text(value ? msg::kTextNet : msg::kTextGross)));
    a->setData(value);
    if (current == value) a->setIcon(QIcon(mark));
    // A choice writes the option, syncs the logbook file and rebuilds the current view with the
    // new setting.
    connect(a, &QAction::triggered, this, [this, value] {
      m_ctx.options.SetNumber(OptionKey::kReceiptDisplay, value);
      m_ctx.files.LogbookFile.Sync();
      ShowView(m_history.Current());
    });
  }
  PopupBelowButton(menu, command::kNetGross);
}

std::string CMainFrame::ChooseFile(QWidget* parent) {
  QString path =
      QFileDialog::getOpenFileName(parent, Caption(m_ctx, command::kOpen),
                                   QString::fromStdString(m_ctx.shell.paths.DataFolder()),
                                   Tr("Fahrtenbücher (*.km2 *.km);;Alle Dateien (*)"));
  return path.toStdString();
}

void CMainFrame::OpenPath(const std::string& path) {
  // An empty path, such as a cancelled chooser, does nothing; bars and view are rebuilt only when
  // opening succeeds.
  if (path.empty()) return;
  if (m_ctx.document.OpenFromMainFrame(path)) {
    RefreshBars();
    ShowView(m_history.Current());
  }
}

void CMainFrame::SaveAs() {
  if (!m_ctx.document.IsOpen()) return;
  ProgramSettings& settings = m_ctx.shell.settings;
  // The hint shows while kMsgSaveAs is non-zero; "do not show again" writes 0 only if the user
  // goes on with Weiter.
  if (settings.ReadInt(SettingsSection::Computer, settings::kMsgSaveAs) != 0) {
    CHinweisSaveAs hint(this);
    if (hint.exec() != QDialog::Accepted) return;
    if (hint.DontShowAgain()) settings.WriteInt(SettingsSection::Computer, settings::kMsgSaveAs, 0);
  }
  // The dialog adds ".km2" itself, so its question before replacing a file sees the real target.
  const std::optional<std::string> path =
      m_ctx.interaction.ChooseSaveFile(m_ctx.document.SaveAsRequest());
  if (!path || path->empty()) return;
  // Only Save As rebuilds the bars, because the window now works on the new file; SaveCopy leaves
  // the open document as it is.
  if (m_ctx.document.SaveAs(*path)) RefreshBars();
}

void CMainFrame::SaveCopy() {
  if (!m_ctx.document.IsOpen()) return;
  const std::optional<std::string> path =
      m_ctx.interaction.ChooseSaveFile(m_ctx.document.SaveCopyRequest());
  if (path && !path->empty()) m_ctx.document.SaveCopy(*path);
}

void CMainFrame::About() {
  // The one composed text: the product name, the version and a line about the program.
  UniMessageService(this, &m_ctx.shell.localization)
      .ShowText(
          std::string("<h1><blue>") + m_ctx.shell.localization.Text(msg::kTextProductName) +
              "</blue></h1><br><br>" + kVersionText + "<br><br>" +
              m_ctx.shell.localization.Translate("Ein Fahrtenbuch für Fahrer und kleine Betriebe."),
          MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  int current = m_history.Current();
  // The help toggle may have changed in dialogs since startup, so it is read back from the toolkit
  // and stored with the shown view.
  m_ctx.shell.showHelp = toolkit::UiAppearance::Current().Setting(toolkit::kSettingHelpShown) != 0;
  SaveOnMainWindowClose(m_ctx.shell, m_ctx.shell.showHelp, current);
  event->accept();
}

}  // namespace odolux::ui

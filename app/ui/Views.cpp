/*
 * Builds the main frame's views. CreateView maps a view index to the options view, the manual
 * view, the fleet view or one of the evaluation and print dialogs. For trips, costs and fuel
 * without an open logbook, it returns a NoLogbookView instead. OptionsView and NoLogbookView fill
 * a COptionCtrl from OptionEntries and forward each entry's command through the view's command
 * signal to the frame, which routes commands back to a view via HandleCommand. The manual comes
 * either from the installed page or from the compiled-in resource that EnsureManualResource
 * registers.
 */
#include "app/ui/Views.h"

#include <QFile>
#include <QPrinter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/FleetMessages.h"
#include "app/ShellMessages.h"
#include "app/ui/FleetView.h"
#include "common/CommandIds.h"
#include "common/StringIds.h"
#include "costs/ui/CGruppenDlg.h"
#include "costs/ui/CKostenDlg.h"
#include "costs/ui/CStatKostenDlg.h"
#include "costs/ui/CStatistikDlg.h"
#include "costs/ui/CVerbrauchDlg.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "output/ui/CPrintJob.h"
#include "output/ui/CUniDruckenDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/COptionCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "ui_131.h"
#include "ui_209.h"

// The manual is compiled into the UI library; static libraries register resources by hand.
static void InitManualResource() {
  // Q_INIT_RESOURCE is called outside any namespace, as the macro requires.
  Q_INIT_RESOURCE(handbuch);
}

namespace odolux::ui {

void EnsureManualResource() {
  // The static initializer runs the registration once, on the first call, even when several
  // threads call at the same time; later calls do nothing.
  static const bool done = (InitManualResource(), true);
  (void)done;
}

namespace {

QString Text(ApplicationContext& ctx, int id) {
  return QString::fromStdString(ctx.shell.localization.Text(id));
}

CHtmlTextCtrl* Heading(const QString& markup, QWidget* parent) {
  auto* label = new CHtmlTextCtrl(parent);
  label->SetText(markup);
  return label;
}

class OptionsView : public MainView {
 public:
  static constexpr int kTemplateId = 131;
  enum ControlId : int { kHeading = 1001, kOptionList = 1003 };

  OptionsView(ApplicationContext& ctx, QWidget* parent)
      : MainView(kTemplateId, parent), m_ctx(ctx) {
    Ui::Dlg131 ui;
    ui.setupUi(this);
    SetTextSource(&ctx.shell.localization);
    InitDialog();
    // Without an open logbook, the template's heading gives way to the no-logbook heading, and the
    // entries below come from the no-logbook list.
    if (!ctx.document.IsOpen()) {
      if (auto* heading = ControlAs<CHtmlTextCtrl>(kHeading))
        heading->SetText("<h1><blue>" + Text(ctx, msg::kTextNoLogbookHeading));
    }
    auto* list = ControlAs<COptionCtrl>(kOptionList);
    // A template without the option list leaves the view with no entries and no command
    // connection.
    if (!list) return;
    for (const OptionEntry& e : OptionEntries(ctx.document.IsOpen()))
      list->AddEntry(Text(ctx, e.stringId), e.symbol, e.commandId);
    // Clicking an entry emits the view's command signal with that entry's command id.
    connect(list, &COptionCtrl::entryCommand, this, &MainView::command);
  }

  bool HandleCommand(int commandId) override {
    if (commandId != command::kCostGroups) return false;
    // The command counts as handled even when no logbook is open, so it is not passed on to the
    // frame.
    if (m_ctx.document.IsOpen()) RunCostGroupsDialog(this, m_ctx);
    return true;
  }

 private:
  ApplicationContext& m_ctx;
};

class ManualView : public MainView {
 public:
  static constexpr int kTemplateId = 209;
  enum ControlId : int { kBrowser = 1002 };

  ManualView(ApplicationContext& ctx, QWidget* parent) : MainView(kTemplateId, parent) {
    Ui::Dlg209 ui;
    ui.setupUi(this);
    SetTextSource(&ctx.shell.localization);
    InitDialog();
    if (auto* browser = ControlAs<QTextBrowser>(kBrowser)) {
      EnsureManualResource();
      // The installed manual of the language, with its pictures; else the compiled-in page.
      const std::string page = ctx.shell.ManualPage();
      // An empty ManualPage means no installed manual, so the compiled-in resource page is shown.
      browser->setSource(page.empty() ? QUrl("qrc:/handbuch/index.htm")
                                      : QUrl::fromLocalFile(QString::fromStdString(page)));
    }
  }

  bool HandleCommand(int commandId) override {
    if (commandId != command::kPrint) return false;
    PrintShownPage();
    return true;
  }

 private:
  // The shown manual page (or the selected part of it) through the print dialog.
  void PrintShownPage() {
    auto* browser = ControlAs<QTextBrowser>(kBrowser);
    if (!browser) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(browser->documentTitle());
    // A false from ChoosePrinter ends without printing; whether the browser has a selection is
    // passed to it.
    if (!ChoosePrinter(printer, this, choosePrinter, true, browser->textCursor().hasSelection()))
      return;
    browser->print(&printer);
  }
};

// The trip, cost and fuel views while no logbook is open: they say so and offer what makes
// them useful, a new logbook or one that exists.
class NoLogbookView : public MainView {
 public:
  static constexpr int kOptionList = 1003;

  // The view has no template, so its whole layout is built here in code.
  NoLogbookView(const QString& title, ApplicationContext& ctx, QWidget* parent)
      : MainView(0, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    layout->addWidget(Heading("<h1><blue>" + title, this));
    layout->addWidget(Heading(Tr("Es ist kein Fahrtenbuch geöffnet. Legen Sie ein neues "
                                 "Fahrtenbuch an oder öffnen Sie ein vorhandenes."),
                              this));
    auto* list = new COptionCtrl(this, kOptionList);
    // Of the no-logbook entries, only New logbook and Open are kept, in the order OptionEntries
    // gives them.
    for (const OptionEntry& e : OptionEntries(false)) {
      if (e.commandId == command::kNewLogbookEntry || e.commandId == command::kOpenEntry)
        list->AddEntry(Text(ctx, e.stringId), e.symbol, e.commandId);
    }
    connect(list, &COptionCtrl::entryCommand, this, &MainView::command);
    // Stretch factor 1 lets the option list take the space left under the two headings.
    layout->addWidget(list, 1);
  }
};

}  // namespace

std::vector<OptionEntry> OptionEntries(bool logbookOpen) {
  if (logbookOpen) {
    // Each list's order is the order of the entries in the view; the open-logbook list offers
    // logbook settings in place of New and Open.
    return {{msg::kTextEntryCurrentLogbook, 34, command::kLogbookOptions},
            {msg::kTextEntryDrivers, 19, command::kDrivers},
            {msg::kTextEntryStandardDestinations, 2, command::kStandardDestinations},
            {msg::kTextEntryCostGroups, 22, command::kCostGroups},
            {msg::kTextEntryPrintOptions, 35, command::kPrintOptions},
            {msg::kTextEntryFleet, 19, command::kShowFleet},
            {msg::kTextEntryFileSearch, 29, command::kSearchEntry},
            {msg::kTextEntrySendLogbook, 21, command::kMailLogbook},
            {msg::kTextEntryInternetUpdate, 10, command::kInternetUpdate},
            {msg::kTextEntryLanguage, 40, command::kLanguage},
            {msg::kTextEntryManual, 11, command::kManualEntry}};
  }
  // Without a logbook, language, update, fleet, file search and manual stay available next to New
  // and Open.
  return {{msg::kTextEntryNewLogbook, 0, command::kNewLogbookEntry},
          {msg::kTextEntryLanguage, 40, command::kLanguage},
          {msg::kTextEntryOpenLogbook, 34, command::kOpenEntry},
          {msg::kTextEntryInternetUpdate, 10, command::kInternetUpdate},
          {msg::kTextEntryFleet, 19, command::kShowFleet},
          {msg::kTextEntryFileSearch, 29, command::kSearchEntry},
          {msg::kTextEntryManual, 11, command::kManualEntry}};
}

MainView* CreateView(int index, ApplicationContext& ctx, QWidget* parent) {
  switch (index) {
    case 0:
      return new OptionsView(ctx, parent);
    case 1:
      // Trip, cost and fuel views need an open logbook; without one, a NoLogbookView with the
      // view's title is shown instead.
      if (ctx.document.IsOpen()) return new CFahrtenDlg(ctx, parent);
      return new NoLogbookView(Tr("Fahrtenbuch"), ctx, parent);
    case 2:
      // Costs and fuel share CKostenDlg and are told apart by the ReceiptView kind.
      if (ctx.document.IsOpen()) return new CKostenDlg(ctx, ReceiptView::kCosts, parent);
      return new NoLogbookView(Tr("Kosten"), ctx, parent);
    case 3:
      if (ctx.document.IsOpen()) return new CKostenDlg(ctx, ReceiptView::kFuel, parent);
      return new NoLogbookView(Tr("Tankbelege"), ctx, parent);
    case 4:
      // Consumption, cost report and statistics are created whether or not a logbook is open.
      return new CVerbrauchDlg(ctx, parent);
    case 5:
      return new CStatKostenDlg(ctx, parent);
    case 6:
      return new CStatistikDlg(ctx, parent);
    case 7:
      return new ManualView(ctx, parent);
    case 8:
      return new FleetView(ctx, parent);
    // Index 101 gives the print dialog view; indexes 9 to 100 and any other unlisted value give
    // nullptr.
    case 101:
      return new CUniDruckenDlg(ctx, parent);
    default:
      return nullptr;
  }
}

}  // namespace odolux::ui

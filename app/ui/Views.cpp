#include "app/ui/Views.h"

#include <QFile>
#include <QPainter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "common/CommandIds.h"
#include "common/StringIds.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"

// The manual is compiled into the UI library; static libraries register resources by hand.
static void InitManualResource() { Q_INIT_RESOURCE(handbuch); }

namespace odolux::ui {

void EnsureManualResource() {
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

QVBoxLayout* PanelLayout(QWidget* view) {
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(28, 24, 28, 24);
  layout->setSpacing(14);
  return layout;
}

class OptionsView : public MainView {
 public:
  OptionsView(ApplicationContext& ctx, QWidget* parent) : MainView(parent) {
    auto* layout = PanelLayout(this);
    layout->addWidget(Heading("<h1><blue>Einstellungen", this));
    auto* list = new CMultiListCtrl(this, 1003, 2);
    list->SetColumns({{"Aufgabe", 560, Qt::AlignLeft}, {"", 200, Qt::AlignRight}});
    m_entries = OptionEntries(ctx.document.IsOpen());
    for (const OptionEntry& e : m_entries) {
      QStringList parts = Text(ctx, e.stringId).split('|');
      while (parts.size() < 3) parts << QString();
      list->AddRow({"<b>" + parts[0] + "\n<gray>" + parts[1], "\n<blue>" + parts[2]}, e.symbol,
                   e.commandId);
    }
    connect(list, &CListBase::rowActivated, this, [this](int row) {
      if (row >= 0 && row < static_cast<int>(m_entries.size())) {
        emit command(m_entries[static_cast<std::size_t>(row)].commandId);
      }
    });
    layout->addWidget(list, 1);
  }

 private:
  std::vector<OptionEntry> m_entries;
};

class ManualView : public MainView {
 public:
  explicit ManualView(QWidget* parent) : MainView(parent) {
    auto* layout = PanelLayout(this);
    layout->addWidget(Heading("<h1><blue>Handbuch", this));
    auto* browser = new QTextBrowser(this);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setOpenExternalLinks(true);
    EnsureManualResource();
    browser->setSource(QUrl("qrc:/handbuch/index.htm"));
    layout->addWidget(browser, 1);
  }
};

class ComingSoonView : public MainView {
 public:
  ComingSoonView(const QString& title, QWidget* parent) : MainView(parent) {
    auto* layout = PanelLayout(this);
    layout->addWidget(Heading("<h1><blue>" + title, this));
    layout->addWidget(Heading("Diese Ansicht folgt in Kürze.", this));
    layout->addStretch(1);
  }
};

}  // namespace

void MainView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(
      ToQColor(toolkit::UiAppearance::Current().Palette(toolkit::kPaletteContentBackground)));
  p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 6, 6);
}

std::vector<OptionEntry> OptionEntries(bool logbookOpen) {
  if (logbookOpen) {
    return {{msg::kTextEntryCurrentLogbook, 34, command::kLogbookOptions},
            {msg::kTextEntryDrivers, 19, command::kDrivers},
            {msg::kTextEntryStandardDestinations, 2, command::kStandardDestinations},
            {msg::kTextEntryCostGroups, 22, command::kCostGroups},
            {msg::kTextEntryPrintOptions, 35, command::kPrintOptions},
            {msg::kTextEntryFileSearch, 29, command::kSearchEntry},
            {msg::kTextEntrySendLogbook, 21, command::kMailLogbook},
            {msg::kTextEntryInternetUpdate, 10, command::kInternetUpdate},
            {msg::kTextEntryLanguage, 40, command::kLanguage},
            {msg::kTextEntryManual, 11, command::kManualEntry}};
  }
  return {{msg::kTextEntryNewLogbook, 0, command::kNewLogbookEntry},
          {msg::kTextEntryLanguage, 40, command::kLanguage},
          {msg::kTextEntryOpenLogbook, 34, command::kOpenEntry},
          {msg::kTextEntryInternetUpdate, 10, command::kInternetUpdate},
          {msg::kTextEntryFileSearch, 29, command::kSearchEntry},
          {msg::kTextEntryManual, 11, command::kManualEntry}};
}

MainView* CreateView(int index, ApplicationContext& ctx, QWidget* parent) {
  switch (index) {
    case 0:
      return new OptionsView(ctx, parent);
    case 1:
      return new ComingSoonView("Fahrtenbuch", parent);
    case 2:
      return new ComingSoonView("Kosten", parent);
    case 3:
      return new ComingSoonView("Tankbelege", parent);
    case 4:
      return new ComingSoonView("Verbrauch", parent);
    case 5:
      return new ComingSoonView("Fahrzeugkosten", parent);
    case 6:
      return new ComingSoonView("Statistik", parent);
    case 7:
      return new ManualView(parent);
    default:
      return nullptr;
  }
}

}  // namespace odolux::ui

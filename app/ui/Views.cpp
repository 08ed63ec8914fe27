#include "app/ui/Views.h"

#include <QFile>
#include <QPainter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "ledger/ui/CFahrtenDlg.h"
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
  p.setBrush(ToQColor(toolkit::UiAppearance::Current().Palette(4)));
  p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 6, 6);
}

std::vector<OptionEntry> OptionEntries(bool logbookOpen) {
  if (logbookOpen) {
    return {{245, 34, 32867}, {175, 19, 32830},   {208, 2, 32852},   {202, 22, 32844},
            {238, 35, 32860}, {240, 29, 32862},   {274, 21, 32869},  {129, 10, 32775},
            {29051, 40, 53252}, {337, 11, 32924}};
  }
  return {{293, 0, 32878},  {29051, 40, 53252}, {294, 34, 32879},
          {129, 10, 32775}, {240, 29, 32862},   {337, 11, 32924}};
}

MainView* CreateView(int index, ApplicationContext& ctx, QWidget* parent) {
  switch (index) {
    case 0:
      return new OptionsView(ctx, parent);
    case 1:
      if (ctx.document.IsOpen()) return new CFahrtenDlg(ctx, parent);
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

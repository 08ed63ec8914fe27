/*
 * Provides the frame shared by the evaluation views: heading, tab strip, filter link, a stack of
 * pages and a footer, laid out top to bottom. Subclasses add their pages and implement Rebuild.
 * ShowChosenTab stores the tab in the caller-owned int, calls TabChanged and then Rebuild, and
 * finally signals that command states changed. The heading's link and arrows move the shared year
 * on year tabs and the shared evaluation period on other tabs, and any change leads to a Rebuild.
 * Helpers fill and print report controls, build context menus that route to HandleCommand, and
 * hook double clicks.
 */
#include "costs/ui/EvaluationView.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "app/Evaluations.h"
#include "common/TextFormat.h"
#include "costs/ui/CZeitraum2EditDlg.h"
#include "output/Printouts.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CReportCtrl.h"

namespace odolux::ui {

EvaluationView::EvaluationView(ApplicationContext& ctx, EvaluationTabs tabs, QWidget* parent)
    : MainView(0, parent), ctx_(ctx), tabChoice_(std::move(tabs)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 14);
  layout->setSpacing(8);
  heading_ = new CHtmlTextCtrl(this, 1062);
  heading_->setMinimumHeight(30);
  layout->addWidget(heading_);
  // The tab captions in the chosen language.
  QStringList captions;
  // Captions are translated through the shell's localization before the tab strip is built.
  for (const QString& t : tabChoice_.captions)
    captions << QString::fromStdString(ctx.shell.localization.Translate(t.toStdString()));
  tabs_ = new CMyTabCtrl(captions, this);
  tabs_->setObjectName("1032");
  // The stored tab is clamped into range, so a stored 5 with two captions selects tab 1.
  tabs_->SetSelected(std::clamp(tabChoice_.chosen, 0, static_cast<int>(captions.size()) - 1));
  layout->addWidget(tabs_);
  filter_ = new CHtmlTextCtrl(this);
  filter_->setMinimumHeight(26);
  // Filter link and footer stay hidden until a subclass gives them text.
  filter_->hide();
  layout->addWidget(filter_);
  pages_ = new QStackedWidget(this);
  // The pages take all height the other rows leave over.
  layout->addWidget(pages_, 1);
  footer_ = new CHtmlTextCtrl(this, 1104);
  footer_->setMinimumHeight(22);
  footer_->hide();
  layout->addWidget(footer_);

  connect(tabs_, &QAbstractButton::clicked, this, [this] { ShowChosenTab(); });
  connect(heading_, &CHtmlTextCtrl::command, this, [this](int) {
    int arrow = heading_->HitArrow();
    // Clicks that hit neither an arrow nor the link are ignored; a link click arrives as arrow -1.
    if (arrow < 0 && heading_->ClickedLink() < 0) return;
    HeadingClicked(arrow);
  });
  connect(filter_, &CHtmlTextCtrl::command, this, [this](int) {
    if (filter_->ClickedLink() >= 0) FilterClicked();
  });
}

QString EvaluationView::UnavailableCommandNote(int) const {
  return {};
}

bool EvaluationView::HandleCommand(int commandId) {
  if (commandId != evalcommand::kChoosePeriod) return false;
  // On a year tab the command is consumed and does nothing.
  if (!YearTab() && ChoosePeriodInDialog()) Rebuild();
  return true;
}

bool EvaluationView::CommandEnabled(int commandId) const {
  // Disables only the period choice, and only on year tabs; every other command counts as enabled.
  return commandId != evalcommand::kChoosePeriod || !YearTab();
}

void EvaluationView::TabChanged() {
  pages_->setCurrentIndex(Tab());
}

void EvaluationView::ShowChosenTab() {
  // Writes through the reference in tabChoice_, so the chosen tab outlives this view.
  tabChoice_.chosen = Tab();
  TabChanged();
  Rebuild();
  // Emitted after Rebuild, because CommandEnabled depends on the tab that is now shown.
  emit commandStatesChanged();
}

bool EvaluationView::YearTab() const {
  const auto& years = tabChoice_.yearTabs;
  return std::find(years.begin(), years.end(), Tab()) != years.end();
}

void EvaluationView::HeadingClicked(int arrow) {
  bool changed = false;
  if (YearTab()) {
    // Works on a local copy of the shared year; arrow 1 steps forward, 0 back, within lowestYear
    // and highestYear.
    int year = ctx_.evaluations.Year(ctx_.shell.clock.Today());
    changed = arrow < 0 ? ChooseYearFromMenu(year)
                        : StepYear(year, arrow == 1, tabChoice_.lowestYear, tabChoice_.highestYear);
    // The year is written back even when unchanged; only a reported change triggers Rebuild.
    ctx_.evaluations.year = year;
  } else {
    changed = arrow < 0 ? ChoosePeriodFromMenu() : StepPeriod(arrow == 1);
  }
  if (changed) Rebuild();
}

void EvaluationView::PrintReport(CReportCtrl* report, const std::string& title) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(report->RowCount()));
  for (int i = 0; i < report->RowCount(); ++i) rows.push_back(report->Row(i).toStdString());
  // Copies the rows in display order, prints them with the control's style, then asks for the
  // print view.
  PrintReportOut(ctx_, rows, report->Style(), title);
  emit showPrintView();
}

std::string EvaluationView::VehicleTitle() const {
  return VehicleOfTitle(ctx_);
}

int EvaluationView::Tab() const {
  return tabs_->Selected();
}

EvaluationSource EvaluationView::Source() const {
  return EvaluationSourceOf(ctx_);
}
EvaluationFormat EvaluationView::Format() const {
  return EvaluationFormatOf(ctx_);
}

void EvaluationView::ShowHeading(const std::string& markup) {
  heading_->SetText(QString::fromStdString(markup));
  // Arrows are active on year tabs, and on period tabs unless the period is "all".
  heading_->SetArrows(YearTab() || !ctx_.shell.evaluationPeriod.all);
}

void EvaluationView::SetFooter(const std::string& markup) {
  footer_->SetText(QString::fromStdString(markup));
  // An empty markup string hides the footer.
  footer_->setVisible(!markup.empty());
}

void EvaluationView::SetFilterName(const std::string& name) {
  filter_->SetText(
      name.empty() ? QString() : QString::fromStdString(FormatText("<h1><link>%s</link>", {name})));
  filter_->setVisible(!name.empty());
}

void EvaluationView::Fill(CReportCtrl* report, const EvaluationReport& lines) {
  // Clears the control, takes the column alignment from the report, adds each line with its data,
  // and lays out once after the last line.
  report->Clear();
  report->Style().columnAlign = lines.columns;
  for (const ReportLine& line : lines.lines) {
    report->AddCells(QString::fromStdString(line.text), line.data);
  }
  report->RefreshLayout();
}

CReportCtrl* EvaluationView::NewReport(int controlId) {
  // Parented to pages_ but not added; the caller must add it to pages_ itself in tab order.
  auto* report = new CReportCtrl(pages_, controlId);
  report->setFrameShape(QFrame::NoFrame);
  report->SetHorizontalScrolling(true);
  return report;
}

QPoint EvaluationView::LinkMenuPoint() const {
  return heading_->LinkMenuPoint();
}

bool EvaluationView::ChooseYearFromMenu(int& year) {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const int current = ctx_.shell.clock.Today().year;
  // Lists today's year and the nine before it; only the year currently shown is checked, so a
  // shown year outside this range leaves none checked.
  for (int y = current - 9; y <= current; ++y) {
    QAction* a = menu.addAction(QString::number(y));
    a->setCheckable(true);
    a->setChecked(y == year);
    a->setData(y);
  }
  QAction* chosen = menu.exec(LinkMenuPoint());
  if (!chosen) return false;
  year = chosen->data().toInt();
  return true;
}

bool EvaluationView::ChoosePeriodFromMenu() {
  CZeitraum& period = ctx_.shell.evaluationPeriod;
  const auto entries = CZeitraum::MenuEntries(ctx_.shell.clock.Today(), ctx_.shell.localization);
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].type == PeriodMenuEntry::Type::Separator) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromStdString(entries[i].label));
    // Each action's data is its index in entries; separators have no action, so an index always
    // points at a selectable entry.
    a->setData(static_cast<int>(i));
  }
  QAction* chosen = menu.exec(LinkMenuPoint());
  if (!chosen) return false;
  const PeriodMenuEntry& entry = entries[static_cast<std::size_t>(chosen->data().toInt())];
  // The dialog entry opens the period dialog; every other entry is applied to the shared period by
  // CZeitraum.
  if (entry.type == PeriodMenuEntry::Type::Dialog) return ChoosePeriodInDialog();
  return period.ApplyMenuEntry(entry);
}

bool EvaluationView::ChoosePeriodInDialog() {
  // Edits the shared evaluation period in place, and only on OK.
  return CZeitraum2EditDlg::Choose(ctx_.shell.evaluationPeriod,
                                   ctx_.shell.localization.DateFormat(), ctx_.shell.clock.Today(),
                                   this);
}

bool EvaluationView::StepPeriod(bool forward) {
  return ctx_.shell.evaluationPeriod.Step(forward);
}

QMenu* EvaluationView::ContextMenu(const QList<QPair<int, QString>>& entries) {
  // The menu is parented to the view; each action carries its command and calls the virtual
  // HandleCommand, so a subclass override receives it.
  auto* menu = new QMenu(this);
  ApplyMenuStyle(menu);
  for (const auto& [command, caption] : entries) {
    QAction* a = menu->addAction(caption);
    a->setData(command);
    connect(a, &QAction::triggered, this, [this, command] { HandleCommand(command); });
  }
  return menu;
}

namespace {

// Parented to the watched widget, so it is deleted along with it.
class DoubleClickFilter : public QObject {
 public:
  DoubleClickFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      action_();
      // Only a left double click is consumed; all other events pass on unchanged.
      return true;
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void EvaluationView::OnDoubleClick(QWidget* widget, std::function<void()> action) {
  // Callers hook the report viewport, where the mouse events of the rows arrive.
  widget->installEventFilter(new DoubleClickFilter(widget, std::move(action)));
}

}  // namespace odolux::ui

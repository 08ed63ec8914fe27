/*
 * Fills a gallery panel with a heading row, a command button bar and two list controls holding
 * sample rows. Cell strings carry inline markup prefixes and use a newline for a second line
 * within a cell. AddGalleryLists creates every widget as a child of the panel and adds it to the
 * caller's vertical layout. Stretch factors 3 and 2 split the spare height between the trip list
 * and the options list. The options list gets its image strip before it is filled.
 */
#include "tools/gallery/gallery_lists.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "common/CommandIds.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/BarControls.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::gallery {

using namespace odolux::ui;

namespace {

// The heading's height is fixed at 26, so only the lists grow when the panel is resized.
CHtmlTextCtrl* Heading(QWidget* parent, const QString& text) {
  auto* l = new CHtmlTextCtrl(parent);
  l->SetText(text);
  l->setFixedHeight(26);
  return l;
}

// Trip rows as the trip list writes them: two lines per cell, a gap in the location chain in
// red, and a struck trip with its corrected copy.
void FillTrips(CMultiListCtrl* list) {
  // Only the KM column is right-aligned, so the distance figures line up.
  list->SetColumns({{"Nr.", 52, Qt::AlignLeft},
                    {"Datum", 128, Qt::AlignLeft},
                    {"Startort", 112, Qt::AlignLeft},
                    {"Zielort", 112, Qt::AlignLeft},
                    {"KM", 116, Qt::AlignRight},
                    {"Route und Anlass", 200, Qt::AlignLeft}});
  // Each trip pairs its six cells with an image index; the row starting with "<x>" is passed -1.
  struct Trip {
    QStringList cells;
    int image;
  } trips[] = {
      {{"1", "05.01.2026\n07:45 - 08:20 Uhr", "<b>Berlin\nLindenstr. 12", "<b>Potsdam\nAm Kanal 4",
        "(G)  31,4 km", "A115\nKundentermin Stadtwerke"},
       18},
      {{"2", "05.01.2026\n16:10 - 16:55 Uhr", "<b>Potsdam\nAm Kanal 4", "<b>Berlin\nLindenstr. 12",
        "(W)  31,6 km", "Heimfahrt"},
       16},
      {{"<x>1", "06.01.2026\n09:00 Uhr", "<b>Berlin\nLindenstr. 12", "<b>Leipzig\nMessering 1",
        "(G)  190,2 km", "A9\nMessebesuch"},
       -1},
      {{"1", "06.01.2026\n09:00 Uhr", "<b>Berlin\nLindenstr. 12", "<b>Leipzig\nMessering 1",
        "(G)  191,0 km", "A9\nMessebesuch (korrigiert)"},
       18},
      {{"2", "06.01.2026\n17:30 - 19:40 Uhr", "<b>Leipzig\nMessering 1", "<b>Dresden\nHauptbahnhof",
        "(G)  118,9 km", "A14\nWeiterfahrt zum Kunden"},
       18},
      {{"1", "07.01.2026", "<b><red>Chemnitz\n<red>Markt 1", "<b>Berlin\nLindenstr. 12",
        "(P)  <b>194,3 km", "Privatfahrt\n<orange>2 Ereignisse"},
       17},
  };
  // The row count is read before AddRow runs, so the third argument is 1000 for the first row,
  // 1001 for the second and 1005 for the sixth.
  for (const Trip& t : trips) list->AddRow(t.cells, t.image, 1000 + list->Model().rowCount());
  // Runs after all rows are added, so index 1 refers to an existing row.
  list->SelectRow(1);
}

void FillOptions(CMultiListCtrl* list) {
  // The second column has an empty caption and is right-aligned; it holds the button text.
  list->SetColumns({{"Aufgabe", 400, Qt::AlignLeft}, {"", 160, Qt::AlignRight}});
  struct Option {
    QString title, text, button;
    int image;
  } options[] = {
      {"Aktuelles Fahrtenbuch",
       "Hier können Sie Optionen des aktuellen Fahrtenbuchs einstellen. Z.B. Währung und "
       "Kennwortschutz",
       "Fahrtenbuch einstellen...", 34},
      {"Fahrer bearbeiten", "Fahrer anlegen, umbenennen oder entfernen", "Fahrer...", 19},
      {"Standardziele", "Gelernte Ziele bearbeiten, wiederherstellen oder übernehmen",
       "Standardziele...", 2},
      {"Kostengruppen", "Gruppen mit Steuersatz, Abzugsfähigkeit und Fixkosten", "Kostengruppen...",
       22},
  };
  // The button cell starts with a newline, so its blue text sits on the second line, level with
  // the gray description under the bold title. Unlike the trips, no third argument is passed.
  for (const Option& o : options)
    list->AddRow({"<b>" + o.title + "\n<gray>" + o.text, "\n<blue>" + o.button}, o.image);
}

}  // namespace

void AddGalleryLists(QWidget* panel, QVBoxLayout* layout) {
  auto* top = new QHBoxLayout;
  // The heading gets stretch 1 and takes the spare width; the button bar keeps its own size.
  top->addWidget(Heading(panel, "<h1>Fahrtenbuch  <link>Januar 2026</link>"), 1);
  auto* bar = new CButtonBar(panel);
  // Each entry pairs a command id with its caption.
  bar->AddCommand(command::kNewLogbook, "Neu");
  bar->AddCommand(command::kOpen, "Öffnen");
  bar->AddCommand(command::kSaveCopy, "Kopie");
  bar->AddCommand(command::kShowTrips, "Fahrten");
  bar->AddCommand(command::kShowFuel, "Tanken");
  bar->AddCommand(command::kShowCosts, "Kosten");
  top->addWidget(bar);
  layout->addLayout(top);
  auto* trips = new CMultiListCtrl(panel, 1023);
  FillTrips(trips);
  layout->addWidget(trips, 3);
  layout->addSpacing(8);
  layout->addWidget(Heading(panel, "<h1><blue>Optionen"));
  auto* options = new CMultiListCtrl(panel, 1030);
  // The 32-pixel symbol strip is set before FillOptions, so the image indices in the option rows
  // are looked up in it.
  options->SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 32);
  FillOptions(options);
  layout->addWidget(options, 2);
}

}  // namespace odolux::gallery

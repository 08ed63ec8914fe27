// The toolkit gallery: every control with sample texts of the program, for looking at and for
// screenshots.
//   odolux-gallery                      opens the window
//   odolux-gallery --screenshot DIR     writes gallery.png, messagebox.png, ... into DIR and ends
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "tools/gallery/gallery_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString shotDir;
  QStringList args = app.arguments();
  int i = args.indexOf("--screenshot");
  if (i >= 0 && i + 1 < args.size()) shotDir = args[i + 1];
  odolux::gallery::GalleryWindow w;
  w.resize(1600, 900);
  w.show();
  if (!shotDir.isEmpty()) {
    QDir().mkpath(shotDir);
    QTimer::singleShot(300, &w, [&w, shotDir] {
      bool ok = w.SaveScreenshots(shotDir);
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return app.exec();
}

// Renders an SVG icon into square PNG files of the given sizes, for the icon theme folders:
//   odolux-icon-render IN.svg OUT_DIR NAME SIZE...   writes OUT_DIR/SIZExSIZE/NAME.png
// (NAME may hold the theme's context folder: "apps/NAME").
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s IN.svg OUT_DIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "%s: not a valid SVG file\n", argv[1]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "%s: size out of range\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString out = QString("%1/%2x%2/%3.png")
                            .arg(QString::fromLocal8Bit(argv[2]))
                            .arg(size)
                            .arg(QString::fromLocal8Bit(argv[3]));
    QDir().mkpath(QFileInfo(out).path());
    if (!image.save(out)) {
      std::fprintf(stderr, "%s: cannot write\n", qPrintable(out));
      return 1;
    }
  }
  return 0;
}

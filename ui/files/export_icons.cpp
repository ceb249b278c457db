// Writes the program's icon into a hicolor theme tree for installation: the
// pixel sizes and the scalable drawing.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "ui/icons.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: export_icons OUTPUT_DIR ICON_NAME\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  for (int size : ui::kInstalledIconSizes) {
    // The one size fills both places marked %2: 48 gives 48x48/apps under the output folder.
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(argv[1]).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(dir, argv[2]);
    // mkpath makes missing parents and also succeeds when the folder exists; save takes PNG from
    // the suffix.
    if (!QDir().mkpath(dir) || !ui::WindowIconImage(size).save(file)) {
      std::fprintf(stderr, "export_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  const QString dir = QStringLiteral("%1/scalable/apps").arg(argv[1]);
  QFile svg(QStringLiteral("%1/%2.svg").arg(dir, argv[2]));
  const QByteArray bytes = ui::WindowIconSvg();
  // The order matters: opening a file doesn't create its folder, so mkpath comes first, and the
  // flush brings out errors the buffered write hid.
  if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) || svg.write(bytes) != bytes.size() ||
      !svg.flush()) {
    std::fprintf(stderr, "export_icons: cannot write %s\n", qPrintable(svg.fileName()));
    return 1;
  }
  return 0;
}

// Writes the desktop's files for installation from their templates and the
// table of formats: the menu entry, the software-centre description and the
// file type package.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "ui/files/desktop_data.h"

namespace {

bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  // Qt buffers writes, so a full disk may show only at the flush; a short write counts as failure
  // too.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name and four arguments; wrong usage exits with 2, a failed file with 1.
  if (argc != 5) {
    std::fprintf(stderr, "usage: export_desktop_data DESKTOP_IN METAINFO_IN OUTPUT_DIR APP_ID\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[3]), id = QString::fromLocal8Bit(argv[4]);
  const QStringList types = ui::OpenedMimeTypes();
  QString mediatypes;
  for (const QString& t : types)
    mediatypes += QStringLiteral("    <mediatype>%1</mediatype>\n").arg(t);
  const struct {
    const char* in;
    QString name;
  } templates[] = {{argv[1], id + QStringLiteral(".desktop")},
                   {argv[2], id + QStringLiteral(".metainfo.xml")}};
  for (const auto& t : templates) {
    QFile in(QString::fromLocal8Bit(t.in));
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "export_desktop_data: cannot read %s\n", t.in);
      return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    // Both templates get the same replacements; a placeholder absent from one changes nothing.
    // Types a and b become "a;b;", each closed by a semicolon as desktop entry lists are. The last
    // placeholder goes with its newline, since every mediatype line brings its own.
    text.replace(QStringLiteral("@APP_ID@"), id)
        .replace(QStringLiteral("@MIME_TYPES@"), types.join(';') + ';')
        .replace(QStringLiteral("@MEDIATYPES@\n"), mediatypes);
    if (!WriteFile(out + '/' + t.name, text.toUtf8())) {
      std::fprintf(stderr, "export_desktop_data: cannot write %s\n", qPrintable(t.name));
      return 1;
    }
  }
  // Written last, so a failure here leaves the two files made from templates in place.
  if (!WriteFile(out + '/' + id + QStringLiteral(".xml"), ui::MimePackage())) {
    std::fprintf(stderr, "export_desktop_data: cannot write the file type package\n");
    return 1;
  }
  return 0;
}

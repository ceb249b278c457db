#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {
QFont Font(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
  QFont f;
  f.setFamilies(families);
  f.setStyleHint(hint);
  f.setPixelSize(pixelSize);
  return f;
}
}  // namespace

QFont SansFont(int pixelSize) {
  return Font({"MS Sans Serif", "DejaVu Sans", "Liberation Sans", "Sans Serif"}, QFont::SansSerif,
              pixelSize);
}

QFont ChanceryFont(int pixelSize) {
  // Z003 and URW Chancery L are the URW base 35 chancery faces.
  QStringList families{"Monotype Corsiva", "Z003", "URW Chancery L", "TeX Gyre Chorus",
                       "DejaVu Serif"};
  // Of Z003's files Qt takes the Type 1 one, which FreeType parses whole
  // into memory; the OpenType twin (foundry UKWN) is read as needed. Qt
  // honours a foundry only in the first family of the list.
  const QString openType = QStringLiteral("Z003 [UKWN]");
  if (!QFontDatabase::hasFamily(families.front()) && QFontDatabase::families().contains(openType)) {
    families.prepend(openType);
  }
  return Font(families, QFont::Serif, pixelSize);
}

}  // namespace platform

#include "platform/fonts.h"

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
  return Font({"Monotype Corsiva", "Z003", "URW Chancery L", "TeX Gyre Chorus", "DejaVu Serif"},
              QFont::Serif, pixelSize);
}

}  // namespace platform

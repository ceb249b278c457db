#include <QBuffer>
#include <QImageWriter>
#include <QPixmap>

#include "ui/files/pictures.h"

namespace ui {

namespace {
// Qt takes a PNG's quality for zlib's level, (100 - quality) * 9 / 91: 75 is
// level 2, which writes the complete network's picture in half the time of
// the default level for a tenth more bytes.
constexpr int kFastPngQuality = 75;
}  // namespace

QByteArray PngOf(const PictureSource& source) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kFastPngQuality);
  writer.write(source.area->grab().toImage());
  return bytes;
}

}  // namespace ui

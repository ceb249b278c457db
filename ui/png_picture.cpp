/*
 * Renders the drawing area's widget to a pixmap and encodes it as PNG in memory.
 */
#include <QBuffer>
#include <QPixmap>

#include "ui/pictures.h"

namespace ui {

QByteArray PngOf(const PictureSource& source) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  source.area->grab().toImage().save(&buffer, "PNG");
  return bytes;
}

}  // namespace ui

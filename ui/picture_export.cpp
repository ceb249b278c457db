#include "ui/picture_export.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <algorithm>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "model/conversions.h"
#include "model/network_file.h"
#include "platform/surface_canvas.h"
#include "ui/texts.h"

namespace ui {

QByteArray PngOf(QWidget* area) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  area->grab().toImage().save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgOf(const model::Network& network, QSize size, const QFont& labelFont,
                 QColor background) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(texts::kAppTitle);

  QPainter p(&svg);
  p.fillRect(QRect(QPoint(0, 0), size), background);
  p.setFont(labelFont);
  const qreal ascent = QFontMetricsF(labelFont).ascent();
  const int n = network.VertexCount();
  for (int i = 2; i <= n; ++i) {
    const model::Slot a = static_cast<model::Slot>(i);
    for (int j = 1; j < i; ++j) {
      const model::Slot b = static_cast<model::Slot>(j);
      const std::int32_t length = network.Length(a, b);
      if (length <= 0) continue;
      const model::Position pa = network.PositionOf(a), pb = network.PositionOf(b);
      const drawing::PathPoints g = drawing::PathGeometry(pa.left, pa.top, pb.left, pb.top);
      const QColor colour = platform::ToQColor(network.TreeMark(a, b) ? drawing::kLime
                                                                      : drawing::kBlack);
      p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(g.x1, g.y1), QPointF(g.x2, g.y2));
      p.setPen(platform::ToQColor(drawing::kBlue));
      p.drawText(QPointF(g.lx, g.ly + ascent), QString::fromStdString(model::IntToStr(length)));
    }
  }
  // Circles made later lie over earlier ones, as in the window.
  std::vector<model::Slot> order;
  for (int i = 1; i <= n; ++i) order.push_back(static_cast<model::Slot>(i));
  std::sort(order.begin(), order.end(),
            [&](model::Slot x, model::Slot y) { return network.IdOf(x) < network.IdOf(y); });
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(platform::ToQColor(drawing::kSkyBlue));
  for (model::Slot s : order) {
    const model::Position pos = network.PositionOf(s);
    p.drawEllipse(QRectF(pos.left + 1, pos.top + 1, drawing::kCircleSize - 2,
                         drawing::kCircleSize - 2));
  }
  p.end();
  return bytes;
}

void ExportPicture(const QString& name, QWidget* area, const model::Network& network,
                   const QFont& labelFont, QColor background) {
  const QByteArray bytes = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                               ? SvgOf(network, area->size(), labelFont, background)
                               : PngOf(area);
  model::WriteFileSafely(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace ui

#include "ui/picture_export.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPixmap>
#include <QXmlStreamWriter>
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

namespace {
QString Hex(drawing::Color c) { return platform::ToQColor(c).name(); }
}  // namespace

// Written directly rather than through a QPainter on an SVG generator: the
// picture is a few kinds of element, and the program need not load an SVG
// library to start.
QByteArray SvgOf(const model::Network& network, QSize size, const QFont& labelFont,
                 QColor background) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  const QString width = QString::number(size.width()), height = QString::number(size.height());
  xml.writeAttribute(QStringLiteral("width"), width);
  xml.writeAttribute(QStringLiteral("height"), height);
  xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
  xml.writeTextElement(QStringLiteral("title"), texts::kAppTitle);

  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), width);
  xml.writeAttribute(QStringLiteral("height"), height);
  xml.writeAttribute(QStringLiteral("fill"), background.name());

  struct Label {
    std::int64_t x, y;
    QString text;
  };
  std::vector<Label> labels;
  const qreal ascent = QFontMetricsF(labelFont).ascent();
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
  xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
  const int n = network.VertexCount();
  for (int i = 2; i <= n; ++i) {
    const model::Slot a = static_cast<model::Slot>(i);
    for (int j = 1; j < i; ++j) {
      const model::Slot b = static_cast<model::Slot>(j);
      const std::int32_t length = network.Length(a, b);
      if (length <= 0) continue;
      const model::Position pa = network.PositionOf(a), pb = network.PositionOf(b);
      const drawing::PathPoints g = drawing::PathGeometry(pa.left, pa.top, pb.left, pb.top);
      xml.writeEmptyElement(QStringLiteral("line"));
      xml.writeAttribute(QStringLiteral("x1"), QString::number(g.x1));
      xml.writeAttribute(QStringLiteral("y1"), QString::number(g.y1));
      xml.writeAttribute(QStringLiteral("x2"), QString::number(g.x2));
      xml.writeAttribute(QStringLiteral("y2"), QString::number(g.y2));
      xml.writeAttribute(QStringLiteral("stroke"),
                         Hex(network.TreeMark(a, b) ? drawing::kLime : drawing::kBlack));
      labels.push_back({g.lx, g.ly, QString::fromStdString(model::IntToStr(length))});
    }
  }
  xml.writeEndElement();

  // Labels lie over every line, as in the window.
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("font-family"),
                     QStringLiteral("%1, sans-serif").arg(QFontInfo(labelFont).family()));
  xml.writeAttribute(QStringLiteral("font-size"),
                     QStringLiteral("%1px").arg(QFontInfo(labelFont).pixelSize()));
  xml.writeAttribute(QStringLiteral("fill"), Hex(drawing::kBlue));
  for (const Label& l : labels) {
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), QString::number(l.x));
    xml.writeAttribute(QStringLiteral("y"), QString::number(static_cast<qreal>(l.y) + ascent));
    xml.writeCharacters(l.text);
    xml.writeEndElement();
  }
  xml.writeEndElement();

  // Circles made later lie over earlier ones, as in the window.
  std::vector<model::Slot> order;
  for (int i = 1; i <= n; ++i) order.push_back(static_cast<model::Slot>(i));
  std::sort(order.begin(), order.end(),
            [&](model::Slot x, model::Slot y) { return network.IdOf(x) < network.IdOf(y); });
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), Hex(drawing::kSkyBlue));
  xml.writeAttribute(QStringLiteral("stroke"), Hex(drawing::kBlack));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
  const qreal radius = drawing::kCircleSize / 2.0;
  for (model::Slot s : order) {
    const model::Position pos = network.PositionOf(s);
    xml.writeEmptyElement(QStringLiteral("circle"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(pos.left + radius));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(pos.top + radius));
    xml.writeAttribute(QStringLiteral("r"), QString::number(radius - 1));
  }
  xml.writeEndElement();

  xml.writeEndElement();
  xml.writeEndDocument();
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

/*
 * Makes a picture of the drawing area in memory and then hands its bytes over to be written to a
 * file. The suffix of the name picks the format: PNG is a grab of the widget, while SVG is drawn
 * from the network itself and takes only size, font and background from outside. For SVG, one XML
 * writer is shared by the document code and a canvas that turns the paint pass into elements. The
 * order of writing is the stacking order: background, then paths with their labels, then circles.
 */
#include "ui/picture_export.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPixmap>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "model/network_file.h"
#include "platform/surface_canvas.h"
#include "ui/svg_document.h"
#include "ui/texts.h"

namespace ui {

// grab() renders the widget together with its child widgets, and the buffer appends the encoded
// image to bytes through the pointer it was given.
QByteArray PngOf(QWidget* area) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  area->grab().toImage().save(&buffer, "PNG");
  return bytes;
}

namespace {

// QColor::name() gives the #rrggbb form, which SVG accepts as a colour.
QString Hex(drawing::Color c) { return platform::ToQColor(c).name(); }

// The paint pass drawn as SVG elements, in the window's order, so that the
// picture takes which paths show, their colours and their labels from the
// same code as the window.
class SvgCanvas : public drawing::Canvas {
 public:
  // Elements go wherever the writer stands, so the caller has to have the enclosing group open;
  // the writer is held by reference and must outlive the canvas.
  SvgCanvas(QXmlStreamWriter& xml, qreal ascent) : xml_(xml), ascent_(ascent) {}

  void MoveTo(std::int64_t x, std::int64_t y) override {
    x_ = x;
    y_ = y;
  }
  // Each line carries its own stroke because the pen may change between lines; width and cap come
  // from the group. The end becomes the current point, so MoveTo(10, 20), LineTo(30, 40),
  // LineTo(50, 40) gives a second line starting at 30, 40.
  void LineTo(std::int64_t x, std::int64_t y) override {
    xml_.writeEmptyElement(QStringLiteral("line"));
    xml_.writeAttribute(QStringLiteral("x1"), QString::number(x_));
    xml_.writeAttribute(QStringLiteral("y1"), QString::number(y_));
    xml_.writeAttribute(QStringLiteral("x2"), QString::number(x));
    xml_.writeAttribute(QStringLiteral("y2"), QString::number(y));
    xml_.writeAttribute(QStringLiteral("stroke"), Hex(pen_));
    MoveTo(x, y);
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    xml_.writeStartElement(QStringLiteral("text"));
    xml_.writeAttribute(QStringLiteral("x"), QString::number(x));
    // The paint pass gives the top of the text, but SVG places text by its baseline, so the ascent
    // is added: a top of 100 with an ascent of 11 is written as 111.
    xml_.writeAttribute(QStringLiteral("y"), QString::number(static_cast<qreal>(y) + ascent_));
    xml_.writeAttribute(QStringLiteral("fill"), Hex(drawing::kBlue));
    // writeCharacters escapes markup characters, so a label holding < or & leaves the XML well
    // formed.
    xml_.writeCharacters(QString::fromStdString(text));
    xml_.writeEndElement();
  }
  void SetPenColor(drawing::Color color) override { pen_ = color; }

 private:
  QXmlStreamWriter& xml_;
  qreal ascent_;
  std::int64_t x_ = 0, y_ = 0;
  drawing::Color pen_ = drawing::kBlack;
};

}  // namespace

// Written directly rather than through a QPainter on an SVG generator: the
// picture is a few kinds of element, and the program need not load an SVG
// library to start.
QByteArray SvgOf(const model::Network& network, QSize size, const QFont& labelFont,
                 QColor background) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  BeginSvg(xml, size);
  const QString width = QString::number(size.width()), height = QString::number(size.height());
  xml.writeTextElement(QStringLiteral("title"), texts::kAppTitle);

  // Written before the paths and circles, because SVG paints in document order and a later
  // rectangle would cover them.
  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), width);
  xml.writeAttribute(QStringLiteral("height"), height);
  xml.writeAttribute(QStringLiteral("fill"), background.name());

  // QFontInfo describes the font actually matched, and gives a size in pixels even when labelFont
  // was set in points, which suits a picture with one unit to a pixel.
  const QFontInfo font(labelFont);
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
  xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
  xml.writeAttribute(QStringLiteral("font-family"),
                     QStringLiteral("%1, sans-serif").arg(font.family()));
  xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("%1px").arg(font.pixelSize()));
  SvgCanvas canvas(xml, QFontMetricsF(labelFont).ascent());
  drawing::PaintPaths(network, canvas);
  xml.writeEndElement();

  // Circles made later lie over earlier ones, as in the window.
  const int n = network.VertexCount();
  // Slots run from 1 to n and need not follow the order of creation, so they are sorted by id
  // before drawing.
  std::vector<model::Slot> order;
  for (int i = 1; i <= n; ++i) order.push_back(static_cast<model::Slot>(i));
  std::sort(order.begin(), order.end(),
            [&](model::Slot x, model::Slot y) { return network.IdOf(x) < network.IdOf(y); });
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), Hex(drawing::kSkyBlue));
  xml.writeAttribute(QStringLiteral("stroke"), Hex(drawing::kBlack));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
  // Dividing by 2.0 keeps the half of an odd size. A position is the top left of the circle's box,
  // so the radius is added to reach the centre.
  const qreal radius = drawing::kCircleSize / 2.0;
  for (model::Slot s : order) {
    const model::Position pos = network.PositionOf(s);
    xml.writeEmptyElement(QStringLiteral("circle"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(pos.left + radius));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(pos.top + radius));
    // The 2 wide stroke straddles the outline, one unit to each side. With a radius of 15, r is 14
    // and the stroke's outer edge falls at 15, the edge of the box.
    xml.writeAttribute(QStringLiteral("r"), QString::number(radius - 1));
  }
  xml.writeEndElement();

  // Closes the svg element that BeginSvg left open.
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

void ExportPicture(const QString& name, QWidget* area, const model::Network& network,
                   const QFont& labelFont, QColor background) {
  // The suffix is matched in any case, so a.SVG is vectors too; every other name, one without a
  // suffix included, gets PNG.
  const QByteArray bytes = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                               ? SvgOf(network, area->size(), labelFont, background)
                               : PngOf(area);
  // The picture is complete before the file is written. The view is given its length because PNG
  // data contains zero bytes, at which a plain C string would end.
  model::WriteFileSafely(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace ui

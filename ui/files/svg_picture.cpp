#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "drawing/step_paint.h"
#include "platform/surface_canvas.h"
#include "ui/files/pictures.h"
#include "ui/svg_document.h"
#include "ui/texts.h"

namespace ui {

namespace {

QString Hex(drawing::Color c) { return platform::ToQColor(c).name(); }

// The paint pass taken down for SVG, in the window's order, so that the
// picture takes which paths show, their colours and their labels from the
// same code as the window. Lines of one colour in a row become one path
// element, its stroke set once, so that a later line still lies over an
// earlier one of another colour; labels go on top, their font set once.
class SvgCanvas : public drawing::Canvas {
 public:
  struct Run {
    drawing::Color color;
    QString data;  // "Mx y Lx y" per line
  };
  struct Label {
    std::int64_t x, y;
    std::string text;
  };

  void MoveTo(std::int64_t x, std::int64_t y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(std::int64_t x, std::int64_t y) override {
    if (runs_.empty() || runs_.back().color != pen_) runs_.push_back({pen_, {}});
    QString& d = runs_.back().data;
    d += QStringLiteral("M%1 %2L%3 %4").arg(x_).arg(y_).arg(x).arg(y);
    MoveTo(x, y);
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    labels_.push_back({x, y, text});
  }
  void SetPenColor(drawing::Color color) override { pen_ = color; }

  const std::vector<Run>& Runs() const { return runs_; }
  const std::vector<Label>& Labels() const { return labels_; }

 private:
  std::int64_t x_ = 0, y_ = 0;
  drawing::Color pen_ = drawing::kBlack;
  std::vector<Run> runs_;
  std::vector<Label> labels_;
};

// Opens a group of texts in the font and colour, centred on their anchors
// or starting there, each anchor moved down by the shift.
void BeginTexts(QXmlStreamWriter& xml, const QFont& labelFont, drawing::Color fill, bool centred,
                qreal down) {
  const QFontInfo font(labelFont);
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), Hex(fill));
  xml.writeAttribute(QStringLiteral("font-family"),
                     QStringLiteral("%1, sans-serif").arg(font.family()));
  xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("%1px").arg(font.pixelSize()));
  if (centred) xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
  xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(0 %1)").arg(down));
}

}  // namespace

// Written directly rather than through a QPainter on an SVG generator: the
// picture is a few kinds of element, and the program need not load an SVG
// library to start.
QByteArray SvgOf(const PictureSource& source) {
  const model::Network& network = source.network;
  const QSize size = source.area->size();
  const QFont& labelFont = source.labelFont;
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  BeginSvg(xml, size);
  const QString width = QString::number(size.width()), height = QString::number(size.height());
  xml.writeTextElement(QStringLiteral("title"), texts::kAppTitle);

  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), width);
  xml.writeAttribute(QStringLiteral("height"), height);
  xml.writeAttribute(QStringLiteral("fill"), source.background.name());

  SvgCanvas canvas;
  drawing::PaintShown(network, source.stage, canvas);
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
  xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
  for (const SvgCanvas::Run& run : canvas.Runs()) {
    xml.writeEmptyElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("stroke"), Hex(run.color));
    xml.writeAttribute(QStringLiteral("d"), run.data);
  }
  xml.writeEndElement();

  // A label's corner is its top left; the text's anchor is its baseline.
  BeginTexts(xml, labelFont, drawing::kBlue, false, QFontMetricsF(labelFont).ascent());
  for (const SvgCanvas::Label& label : canvas.Labels()) {
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), QString::number(label.x));
    xml.writeAttribute(QStringLiteral("y"), QString::number(label.y));
    xml.writeCharacters(QString::fromStdString(label.text));
    xml.writeEndElement();
  }
  xml.writeEndElement();

  // Circles made later lie over earlier ones, as in the window.
  std::vector<model::Slot> order;
  for (const model::Slot s : network.Slots()) order.push_back(s);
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
    const drawing::Color fill =
        source.stage != nullptr ? source.stage->CircleFill(s) : drawing::kSkyBlue;
    if (fill != drawing::kSkyBlue) xml.writeAttribute(QStringLiteral("fill"), Hex(fill));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(pos.left + radius));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(pos.top + radius));
    xml.writeAttribute(QStringLiteral("r"), QString::number(radius - 1));
  }
  xml.writeEndElement();

  if (source.numbers) {
    // Each number's anchor is its circle's centre; the group's shift puts the
    // middle of the font's height there, as the window centres it.
    const QFontMetricsF metrics(labelFont);
    BeginTexts(xml, labelFont, drawing::kBlack, true, (metrics.ascent() - metrics.descent()) / 2);
    for (model::Slot s : order) {
      const model::Position pos = network.PositionOf(s);
      xml.writeStartElement(QStringLiteral("text"));
      xml.writeAttribute(QStringLiteral("x"), QString::number(pos.left + radius));
      xml.writeAttribute(QStringLiteral("y"), QString::number(pos.top + radius));
      const drawing::Color fill =
          source.stage != nullptr ? source.stage->CircleFill(s) : drawing::kSkyBlue;
      if (drawing::InkOn(fill) != drawing::kBlack) {
        xml.writeAttribute(QStringLiteral("fill"), Hex(drawing::InkOn(fill)));
      }
      xml.writeCharacters(QString::number(s));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }

  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace ui

/*
 * Paints the tool pictures and the window icon as vector shapes on a 24-unit square grid, scaled
 * to the size asked for. A tool picture goes from PictureEngine's paint to Paint, which draws
 * straight with the painter. The window icon is described once, in DrawWindowIcon, against the
 * Sketch interface: PainterSketch turns it into pixels, SvgSketch into XML elements. The engine
 * keeps no pixels, only the choice of picture and a list of sizes.
 */
#include "ui/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QXmlStreamWriter>
#include <optional>
#include <utility>

#include "ui/svg_document.h"

namespace ui {

namespace {

// Every picture is drawn on a square grid of this many units.
constexpr int kIconGrid = 24;

const QColor kSky(166, 202, 240);
const QColor kInk(20, 20, 20);
const QColor kLimeDark(0, 170, 0);
const QColor kRed(200, 30, 30);

// The pen straddles the circle's edge, so a vertex of radius r reaches r + 0.7 units from its
// centre.
constexpr qreal kVertexPen = 1.4;

void Vertex(QPainter& p, QPointF c, qreal r, QColor fill = kSky) {
  p.setPen(QPen(kInk, kVertexPen));
  p.setBrush(fill);
  p.drawEllipse(c, r, r);
}

// The round cap adds half the width beyond both ends: a 2.2 wide line starting at y = 2 begins to
// show at y = 0.9.
void Line(QPainter& p, QPointF a, QPointF b, QColor color, qreal width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor color) {
  Line(p, from, to, color, 1.6);
  // Runs from the tip back towards the tail, so that its two copies, cut to 3.2 units and turned
  // 35 degrees either way, become the barbs. Taken the other way round, they would stick out ahead
  // of the tip.
  const QLineF l(to, from);
  QLineF a = l, b = l;
  a.setLength(3.2);
  b.setLength(3.2);
  a.setAngle(l.angle() + 35);
  b.setAngle(l.angle() - 35);
  Line(p, to, a.p2(), color, 1.6);
  Line(p, to, b.p2(), color, 1.6);
}

// Each picture on the grid.
void Paint(QPainter& p, Picture picture) {
  switch (picture) {
    case Picture::NewVertex:
      Vertex(p, {10, 13}, 7);
      Line(p, {19, 2}, {19, 10}, kLimeDark, 2.2);
      Line(p, {15, 6}, {23, 6}, kLimeDark, 2.2);
      break;
    case Picture::MoveVertex:
      Vertex(p, {12, 12}, 5.5);
      Arrow(p, {12, 5}, {12, 1}, kInk);
      Arrow(p, {12, 19}, {12, 23}, kInk);
      Arrow(p, {5, 12}, {1, 12}, kInk);
      Arrow(p, {19, 12}, {23, 12}, kInk);
      break;
    case Picture::DeleteVertex:
      Vertex(p, {10, 13}, 7);
      Line(p, {15, 2}, {22, 9}, kRed, 2.4);
      Line(p, {22, 2}, {15, 9}, kRed, 2.4);
      break;
    case Picture::AddPath:
      Line(p, {6, 18}, {18, 6}, kInk, 2);
      Vertex(p, {5.5, 18.5}, 4);
      Vertex(p, {18.5, 5.5}, 4);
      break;
    case Picture::Tree:
      Line(p, {12, 5}, {5, 18}, kLimeDark, 2.4);
      Line(p, {12, 5}, {19, 18}, kLimeDark, 2.4);
      Line(p, {5, 18}, {19, 18}, kInk, 1.2);
      Vertex(p, {12, 5}, 3.5);
      Vertex(p, {5, 18}, 3.5);
      Vertex(p, {19, 18}, 3.5);
      break;
    case Picture::Refresh: {
      p.setPen(QPen(QColor(30, 90, 180), 2.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: this one
      // starts at 60 degrees and sweeps 280 to end at 340, leaving a gap of 80 on the right. The
      // head drawn next sits at the 60 degree end.
      p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
      QPainterPath head;
      head.moveTo(13, 1.5);
      head.lineTo(18.5, 4.8);
      head.lineTo(13.5, 8.5);
      head.closeSubpath();
      // Without an outline the head keeps its exact corners; the arc's 2.4 wide pen would swell it
      // by 1.2 units all round.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 90, 180));
      p.drawPath(head);
      break;
    }
    case Picture::Save:
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(QColor(60, 100, 170));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 3, 10, 7));
      p.setBrush(QColor(220, 220, 220));
      p.drawRect(QRectF(6, 13, 12, 8));
      p.setBrush(kInk);
      p.drawRect(QRectF(13, 4.5, 2, 4));
      break;
    case Picture::Load: {
      p.setPen(QPen(QColor(120, 90, 20), 1.2));
      p.setBrush(QColor(240, 200, 90));
      QPainterPath back;
      back.moveTo(2, 6);
      back.lineTo(9, 6);
      back.lineTo(11, 8);
      back.lineTo(20, 8);
      back.lineTo(20, 20);
      back.lineTo(2, 20);
      back.closeSubpath();
      p.drawPath(back);
      p.setBrush(QColor(250, 220, 120));
      QPainterPath front;
      front.moveTo(2, 20);
      front.lineTo(6, 11);
      front.lineTo(23, 11);
      front.lineTo(20, 20);
      front.closeSubpath();
      p.drawPath(front);
      break;
    }
    case Picture::Clear:
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 3, 14, 18));
      p.setPen(QPen(QColor(150, 150, 150), 1));
      for (int y = 7; y <= 15; y += 4) p.drawLine(QPointF(6, y), QPointF(14, y));
      // Moving the origin before rotating makes (17, 15) the pivot, and the two rectangles are
      // given relative to it. The restore drops the tilt, so it cannot leak into later drawing.
      p.save();
      p.translate(17, 15);
      p.rotate(-40);
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(230, 90, 120));
      p.drawRoundedRect(QRectF(-3.5, -7, 7, 9), 1, 1);
      p.setBrush(QColor(245, 245, 245));
      p.drawRoundedRect(QRectF(-3.5, 2, 7, 4), 1, 1);
      p.restore();
      break;
    case Picture::Ok: {
      QPainterPath tick;
      tick.moveTo(4, 13);
      tick.lineTo(10, 19);
      tick.lineTo(21, 6);
      p.setPen(QPen(kLimeDark, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
      break;
    }
  }
}

// The window icon is made of lines and vertices only, so that one drawing
// serves the pixel sizes and the scalable file.
class Sketch {
 public:
  virtual ~Sketch() = default;
  virtual void Line(QPointF a, QPointF b, QColor color, qreal width) = 0;
  virtual void Vertex(QPointF c, qreal r) = 0;
};

// Lines come first so that the circles cover their ends. The three green lines join all four
// vertices without a loop; the thin dark one is the path left out of the tree. With the outline a
// circle reaches 3.9 units, so the drawing spans 2.4 to 22 across and 2.7 to 21.6 down; moving a
// point or widening the pen can break the margin.
void DrawWindowIcon(Sketch& s) {
  // A small network with its spanning tree in few colours, kept two units
  // inside the grid's edge, outlines included, as icons leave a margin.
  const QPointF a(6.3, 7.4), b(16.5, 6.6), c(8.6, 17.7), d(18.1, 16.9);
  s.Line(a, b, kLimeDark, 1.8);
  s.Line(a, c, kLimeDark, 1.8);
  s.Line(b, c, kInk, 1.0);
  s.Line(c, d, kLimeDark, 1.8);
  for (const QPointF& v : {a, b, c, d}) s.Vertex(v, 3.2);
}

class PainterSketch : public Sketch {
 public:
  explicit PainterSketch(QPainter& p) : p_(p) {}
  void Line(QPointF a, QPointF b, QColor color, qreal width) override {
    // The ui:: is needed: inside the class the bare name finds the member, which hides the free
    // function.
    ui::Line(p_, a, b, color, width);
  }
  void Vertex(QPointF c, qreal r) override { ui::Vertex(p_, c, r); }

 private:
  QPainter& p_;
};

// The same pens and fills as the painted lines and vertices.
class SvgSketch : public Sketch {
 public:
  explicit SvgSketch(QXmlStreamWriter& xml) : xml_(xml) {}
  void Line(QPointF a, QPointF b, QColor color, qreal width) override {
    // The attributes must follow at once, since the writer keeps the tag open only until something
    // else is written.
    xml_.writeEmptyElement(QStringLiteral("line"));
    Attribute("x1", a.x());
    Attribute("y1", a.y());
    Attribute("x2", b.x());
    Attribute("y2", b.y());
    // The name is #rrggbb, kInk for instance #141414, and carries no opacity; the colours used
    // here are opaque.
    xml_.writeAttribute(QStringLiteral("stroke"), color.name());
    Attribute("stroke-width", width);
    xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
  }
  void Vertex(QPointF c, qreal r) override {
    xml_.writeEmptyElement(QStringLiteral("circle"));
    Attribute("cx", c.x());
    Attribute("cy", c.y());
    Attribute("r", r);
    xml_.writeAttribute(QStringLiteral("fill"), kSky.name());
    xml_.writeAttribute(QStringLiteral("stroke"), kInk.name());
    Attribute("stroke-width", kVertexPen);
  }

 private:
  // QString::number ignores the user's locale, so 18.1 is written with a point even where a comma
  // is usual, as SVG requires.
  void Attribute(const char* name, qreal value) {
    xml_.writeAttribute(QString::fromLatin1(name), QString::number(value));
  }
  QXmlStreamWriter& xml_;
};

void PaintWindowIcon(QPainter& p) {
  PainterSketch sketch(p);
  DrawWindowIcon(sketch);
}

// A picture, or the window icon when there is none.
class PictureEngine : public QIconEngine {
 public:
  explicit PictureEngine(std::optional<Picture> picture, QList<QSize> sizes = {})
      : picture_(picture), sizes_(std::move(sizes)) {}

  // Translating before scaling keeps the rectangle's corner in the painter's own units. Width and
  // height scale separately, so a rectangle that isn't square stretches the picture. The qreal
  // cast matters: 16 / 24 in integers would be 0 and nothing would show.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / qreal(kIconGrid), rect.height() / qreal(kIconGrid));
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    if (picture_) {
      Paint(*painter, *picture_);
    } else {
      PaintWindowIcon(*painter);
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // The pixel ratio is set only after painting, so that pm.rect() and the painter both count real
  // pixels. A size of 24 by 24 at scale 2 makes a 48 by 48 pixmap, painted in full and then marked
  // as 24 logical units wide.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap pm((QSizeF(size) * scale).toSize());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, pm.rect(), mode, state);
    p.end();
    pm.setDevicePixelRatio(scale);
    return pm;
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }

  // QIcon calls this when a shared icon has to detach, and owns the copy it gets.
  QIconEngine* clone() const override { return new PictureEngine(picture_, sizes_); }

 private:
  std::optional<Picture> picture_;
  QList<QSize> sizes_;
};

}  // namespace

QIcon ToolIcon(Picture picture) { return QIcon(new PictureEngine(picture)); }

QImage WindowIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / qreal(kIconGrid), size / qreal(kIconGrid));
  PaintWindowIcon(p);
  return image;
}

QByteArray WindowIconSvg() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  BeginSvg(xml, {kIconGrid, kIconGrid});
  SvgSketch sketch(xml);
  DrawWindowIcon(sketch);
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

// The sizes are only what availableSizes reports; the engine can paint others as well. ToolIcon
// passes none, so its list is empty.
QIcon WindowIcon() {
  return QIcon(new PictureEngine(std::nullopt, {{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
}

}  // namespace ui

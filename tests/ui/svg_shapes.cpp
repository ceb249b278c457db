/*
 * Walks an SVG once from start to end and flattens it into shapes whose stroke and fill are
 * already resolved, then splits a path's d into integer lines. A stack with one entry per open
 * element carries the inherited colours, and its height also tells which element a run of
 * characters belongs to.
 */
#include "tests/ui/svg_shapes.h"

#include <QRegularExpression>

#include <QXmlStreamReader>
#include <utility>

namespace ui::testing {

std::vector<SvgShape> ReadSvg(const QByteArray& bytes, QString* viewBox, QString* error) {
  std::vector<SvgShape> shapes;
  QXmlStreamReader xml(bytes);
  // The bottom pair stands for no element, so back() is valid at the root and the size is the open
  // elements plus one.
  std::vector<std::pair<QString, QString>> inherited{{"none", "none"}};  // stroke, fill
  size_t textDepth = 0;  // the depth inside the last shape's element
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType t = xml.readNext();
    if (t == QXmlStreamReader::StartElement) {
      const QXmlStreamAttributes a = xml.attributes();
      auto [stroke, fill] = inherited.back();
      if (a.hasAttribute("stroke")) stroke = a.value("stroke").toString();
      if (a.hasAttribute("fill")) fill = a.value("fill").toString();
      inherited.emplace_back(stroke, fill);
      const QString name = xml.name().toString();
      if (name == "svg") *viewBox = a.value("viewBox").toString();
      if (name != "g" && name != "svg" && name != "title" && name != "desc" && name != "defs") {
        shapes.push_back({name, stroke, fill, {}, a});
        textDepth = inherited.size();
      }
    } else if (t == QXmlStreamReader::Characters && !shapes.empty() &&
               shapes.back().element == "text" && inherited.size() == textDepth) {
      shapes.back().text += xml.text().toString();
    } else if (t == QXmlStreamReader::EndElement) {
      // Without this reset, a desc following a closed text at the same depth would have its
      // characters added to that text.
      if (inherited.size() == textDepth) textDepth = 0;
      inherited.pop_back();
    }
  }
  if (xml.hasError()) *error = xml.errorString();
  return shapes;
}

PathSegments Segments(const SvgShape& path) {
  static const QRegularExpression kSegment(R"(M(-?\d+) (-?\d+)L(-?\d+) (-?\d+))");
  const QString d = path.attributes.value("d").toString();
  PathSegments segments;
  qsizetype covered = 0;
  for (const QRegularExpressionMatch& m : kSegment.globalMatch(d)) {
    covered += m.capturedLength();
    segments.lines.emplace_back(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                m.captured(4).toInt());
  }
  // Matches never overlap, so the lengths add up to d's size only when nothing lies between or
  // after them: "M0 0L5 5Z" covers 8 of 9 and is not whole. An empty d counts as whole, with no
  // lines.
  segments.whole = covered == d.size();
  return segments;
}

}  // namespace ui::testing

// The drawn elements of an SVG picture, read back with the stroke and fill
// each inherits from its groups.
#pragma once

#include <QByteArray>
#include <QLine>
#include <QString>
#include <QXmlStreamAttributes>
#include <vector>

namespace ui::testing {

struct SvgShape {
  QString element, stroke, fill, text;
  QXmlStreamAttributes attributes;
};

// Every element but the groups and the document's own; the view box and any
// error of the XML are written out.
std::vector<SvgShape> ReadSvg(const QByteArray& bytes, QString* viewBox, QString* error);

// The segments "Mx yLx y" of a path's d, one after another; whole when d
// holds nothing else.
struct PathSegments {
  std::vector<QLine> lines;
  bool whole = true;
};
PathSegments Segments(const SvgShape& path);

}  // namespace ui::testing

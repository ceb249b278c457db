// The drawn elements of an SVG picture, read back with the stroke and fill
// each inherits from its groups.
#pragma once

#include <QByteArray>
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

}  // namespace ui::testing

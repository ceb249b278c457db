#include "ui/svg_document.h"

namespace ui {

// Unindented: indentation is a seventh of a large picture's bytes.
void BeginSvg(QXmlStreamWriter& xml, QSize size) {
  xml.setAutoFormatting(false);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  const QString width = QString::number(size.width()), height = QString::number(size.height());
  xml.writeAttribute(QStringLiteral("width"), width);
  xml.writeAttribute(QStringLiteral("height"), height);
  xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
}

}  // namespace ui

// The opening of the SVG documents the program writes itself: the icons' and
// the pictures'.
#pragma once

#include <QSize>
#include <QXmlStreamWriter>

namespace ui {

// Starts the document and its svg element, sized in user units one to a pixel;
// the caller closes the element and ends the document.
void BeginSvg(QXmlStreamWriter& xml, QSize size);

}  // namespace ui

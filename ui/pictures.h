// The pictures of the drawing area that picture export writes, one maker per
// format: PNG as the window shows it, SVG as vectors drawn from the network
// so that it scales.
#pragma once

#include <QByteArray>

#include "ui/formats.h"

namespace ui {

// The area and its circles, without the tool bar, at the window's device
// pixel ratio.
QByteArray PngOf(const PictureSource& source);

// Paths (tree paths lime, or the colours of the step shown), labels as
// text, circles in stacking order.
QByteArray SvgOf(const PictureSource& source);

}  // namespace ui

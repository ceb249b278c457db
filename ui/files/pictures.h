// The pictures of the drawing area that picture export writes, one maker per
// format: PNG as the window shows it, SVG as vectors drawn from the network
// so that it scales.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QWidget>

#include "model/network.h"

namespace drawing {
class TreeStage;
}

namespace ui {

// What a picture is made of: the drawing area as the window shows it, and
// the network it shows, with its marks or at a step of the tree's growth.
struct PictureSource {
  QWidget* area;
  const model::Network& network;
  QFont labelFont;
  QColor background;
  const drawing::TreeStage* stage = nullptr;
  bool numbers = false;  // each circle's vertex number at its centre
};

// The area and its circles, without the tool bar, at the window's device
// pixel ratio.
QByteArray PngOf(const PictureSource& source);

// Paths (tree paths lime, or the colours of the step shown), labels as
// text, circles in stacking order, and their numbers over them if shown.
QByteArray SvgOf(const PictureSource& source);

}  // namespace ui

// Where a top-level window stands: at its designed position while its whole
// frame fits on the screen's free area, else moved the least that makes it fit.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The frame's top-left corner: the designed one when a frame of that size
// fits inside the available area there, else the nearest that fits. Along an
// axis where the frame is larger than the area it starts at the area's edge,
// which keeps its top-left corner on the screen. At a fractional device pixel
// ratio the area's right and bottom edges are taken in a little, since Qt
// rounds the screen, the frame and the position to whole logical pixels.
QPoint PlaceOnScreen(QPoint designed, QSize frame, QRect available, qreal devicePixelRatio = 1);

// Places the window now, before it shows, and again whenever its frame's size
// changes (a window manager tells the size of its decorations only once the
// window is mapped) and the frame no longer fits where it stands.
void KeepOnScreen(QWidget* window, QPoint designed);

// Where a frame of the size stands beside another window's frame without
// covering any of it: to its right, else to its left, below, above, lined up
// with its top or left edge as far as the area allows. When none of these
// has room, the one that covers the least of the other, moved onto the area.
QPoint PlaceBeside(QRect other, QSize frame, QRect available, qreal devicePixelRatio = 1);

// Moves a window about to show beside another, on the other's screen; its
// frame is taken to have the other's decorations.
void PlaceBeside(QWidget* window, const QWidget* other);

}  // namespace platform

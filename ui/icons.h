// The tool bar's pictures and the window icon, painted as vector shapes so
// they stay sharp at any scale.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace ui {

enum class Picture {
  NewVertex,
  MoveVertex,
  DeleteVertex,
  AddPath,
  Tree,
  Refresh,
  Save,
  Load,
  Clear,
  Ok,
};

// The sizes of the installed icon files.
inline constexpr int kInstalledIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QIcon ToolIcon(Picture picture);
// Drawn on demand, at the few small sizes a window needs: the installed icon
// files serve the large ones.
QIcon WindowIcon();
QImage WindowIconImage(int size);
// The same drawing as an SVG document, for the scalable icon file.
QByteArray WindowIconSvg();

}  // namespace ui

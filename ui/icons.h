// The tool bar's pictures and the window icon, painted as vector shapes so
// they stay sharp at any scale.
#pragma once

#include <QIcon>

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
  Clear
};

QIcon ToolIcon(Picture picture);
QIcon WindowIcon();

}  // namespace ui

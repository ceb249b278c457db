// The tool bar's pictures and the window icon, painted as vector shapes so
// they stay sharp at any scale.
#pragma once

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
  Clear
};

inline constexpr int kWindowIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QIcon ToolIcon(Picture picture);
QIcon WindowIcon();
QImage WindowIconImage(int size);

}  // namespace ui

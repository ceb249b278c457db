// The window's faces: the classic ones where installed, else the nearest Debian face.
#pragma once

#include <QFont>

namespace platform {

// "MS Sans Serif", falling back to a sans face.
QFont SansFont(int pixelSize);
// "Monotype Corsiva", falling back to a chancery face.
QFont ChanceryFont(int pixelSize);

}  // namespace platform

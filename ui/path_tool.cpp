// The Put tool: two presses on circles join them with a path of a typed length.
#include "drawing/path_geometry.h"
#include "model/conversions.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

namespace ui {

void TForm1::PathPress() {
  ++ClickCount;
  LastX = CurrentShape->x() + drawing::kRadius;
  LastY = CurrentShape->y() + drawing::kRadius;
  if (ClickCount == 1) {
    canvas.SetPenMode(platform::PenMode::NotXor);
    RubberX1 = RubberX2 = LastX;
    RubberY1 = RubberY2 = LastY;
    PathStartIndex = CurrentIndex;
    PathStartShape = CurrentShape;
    return;
  }

  // The second press ends the gesture however it goes, a failed conversion included.
  struct EndGesture {
    TForm1& f;
    ~EndGesture() {
      f.ClickCount = 0;
      f.PathStartShape = nullptr;
    }
  } end{*this};

  canvas.MoveTo(RubberX1, RubberY1);
  canvas.LineTo(RubberX2, RubberY2);
  PathEndIndex = CurrentIndex;
  canvas.SetPenMode(platform::PenMode::Copy);
  Circle* second = CurrentShape;
  if (second == PathStartShape || !PathStartShape) return;

  const drawing::PathPoints p = drawing::PathGeometryFromCentres(RubberX1, RubberY1, LastX, LastY,
                                                                 second->x() - PathStartShape->x(),
                                                                 second->y() - PathStartShape->y());
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);

  if (Form2->exec() != QDialog::Accepted) {
    // Closed by the window manager without OK: nothing was typed for this
    // path, so it is not stored and its line goes away.
    Invalidate();
    return;
  }
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.TextOut(p.lx, p.ly, PathLengthText.toStdString());
  const std::int32_t length = model::StrToInt(PathLengthText.toStdString());
  store.Lengths[PathStartIndex][PathEndIndex] = length;
  store.Lengths[PathEndIndex][PathStartIndex] = length;
}

void TForm1::CancelPathGesture() {
  ClickCount = 0;
  PathStartShape = nullptr;
  canvas.SetPenMode(platform::PenMode::Copy);
}

}  // namespace ui

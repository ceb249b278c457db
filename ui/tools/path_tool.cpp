#include "ui/tools/path_tool.h"

#include "drawing/path_geometry.h"
#include "model/conversions.h"
#include "ui/texts.h"

namespace ui {

namespace {
QPoint CentreOf(const platform::VertexCircle& c) {
  return c.pos() + QPoint(drawing::kRadius, drawing::kRadius);
}
}  // namespace

PathTool::PathTool(QWidget* window, NetworkDocument& document, VertexViews& views,
                   platform::SurfaceCanvas& canvas, platform::Prompts& prompts)
    : Tool(window),
      window_(window),
      document_(document),
      views_(views),
      canvas_(canvas),
      prompts_(prompts) {
  // Compaction may have moved or removed the first vertex of a pending path.
  connect(&document_, &NetworkDocument::changed, this, [this](const NetworkChange& change) {
    if (change.kind == NetworkChange::Kind::VertexDeleted) Cancel();
  });
}

void PathTool::DrawBand() {
  canvas_.MoveTo(bandStart_.x(), bandStart_.y());
  canvas_.LineTo(bandEnd_.x(), bandEnd_.y());
}

void PathTool::PointerMoved(QPoint pos) {
  if (state_ != State::FirstChosen) return;
  DrawBand();  // inverting twice gives the picture back
  bandEnd_ = pos;
  DrawBand();
}

void PathTool::CirclePressed(platform::VertexCircle* circle, Qt::MouseButton button, QPoint) {
  if (button != Qt::LeftButton) return;
  if (state_ == State::Idle) {
    canvas_.SetPenMode(platform::PenMode::NotXor);
    bandStart_ = bandEnd_ = CentreOf(*circle);
    first_ = circle->Slot();
    state_ = State::FirstChosen;
    return;
  }
  SecondPress(circle);
}

void PathTool::SecondPress(platform::VertexCircle* second) {
  // The second press ends the gesture however it goes, a failed conversion included.
  state_ = State::Idle;
  DrawBand();
  canvas_.SetPenMode(platform::PenMode::Copy);
  const model::Slot a = first_, b = second->Slot();
  const platform::VertexCircle* first = views_.CircleOf(a);
  if (b == a || first == nullptr) return;

  // From the centre where the band started, which the first circle may have
  // left since; which side is which follows where the circles are now.
  const QPoint end = CentreOf(*second);
  const QPoint d = second->pos() - first->pos();
  const drawing::PathPoints p = drawing::PathGeometryFromCentres(bandStart_.x(), bandStart_.y(),
                                                                 end.x(), end.y(), d.x(), d.y());
  canvas_.MoveTo(p.x1, p.y1);
  canvas_.LineTo(p.x2, p.y2);

  const std::optional<QString> text = prompts_.PathLength(window_);
  if (!text) {
    // Closed by the window manager without OK: nothing was typed for this
    // path, so it is not stored and its line goes away.
    emit repaintRequested();
    return;
  }
  canvas_.SetBrushStyle(platform::BrushStyle::Clear);
  canvas_.TextOut(p.lx, p.ly, text->toStdString());
  document_.SetLength(a, b, model::StrToInt(text->toStdString()), texts::kStepLength);
}

void PathTool::Cancel() {
  if (state_ == State::FirstChosen) DrawBand();
  state_ = State::Idle;
  canvas_.SetPenMode(platform::PenMode::Copy);
}

}  // namespace ui

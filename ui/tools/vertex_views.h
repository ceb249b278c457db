// The circles on the drawing area: one view per vertex of the network, made,
// moved, renamed and destroyed to follow it, stacked in the order the
// vertices were made.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>

#include "model/network.h"
#include "platform/vertex_circle.h"

namespace ui {

class VertexViews : public QObject {
  Q_OBJECT

 public:
  VertexViews(QWidget* area, const model::Network& network);

  // Brings the circles in line with the network.
  void Sync();
  // Whether the circles show their vertices' numbers.
  bool NumbersShown() const { return numbers_; }
  void ShowNumbers(bool shown);
  platform::VertexCircle* CircleOf(model::Slot slot) const;
  // A circle that belongs to no slot, over all others: the drag ghost.
  platform::VertexCircle* MakeGhost(QPoint pos);
  // Hides the circle now and frees it once the event being handled is done,
  // since it may be the one whose press is running.
  static void Discard(platform::VertexCircle* circle);

 signals:
  void pressed(platform::VertexCircle* circle, Qt::MouseButton button, QPoint pos);
  void moved(platform::VertexCircle* circle, QPoint pos);
  void released(platform::VertexCircle* circle, Qt::MouseButton button, QPoint pos);

 private:
  // Has the area under the box painted again with whatever the circles'
  // own comings and goings marked, as one rectangle.
  void RepaintAsOne(const QRect& box);

  QWidget* area_;
  QWidget* cover_ = nullptr;  // never painted: only shown and hidden at once
  const model::Network& network_;
  std::map<model::VertexId, QPointer<platform::VertexCircle>> circles_;
  bool numbers_ = false;
};

}  // namespace ui

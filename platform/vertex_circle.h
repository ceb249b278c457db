// The circle of one vertex (and of the drag ghost): a 30 x 30 child widget
// that paints a filled circle and reports its mouse events.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QWidget>

#include "model/network.h"

namespace platform {

// A vertex's circle in the 30 x 30 box at the painter's origin.
void PaintVertexCircle(QPainter& painter, QColor fill);
// The same circle rasterised from its outline each time.
void RasteriseVertexCircle(QPainter& painter, QColor fill);

class VertexCircle : public QWidget {
  Q_OBJECT

 public:
  explicit VertexCircle(QWidget* parent);

  // The slot this circle shows, 0 for the ghost; its name is "Shape" and the slot.
  model::Slot Slot() const { return slot_; }
  void SetSlot(model::Slot slot);

  QColor Fill() const { return fill_; }
  void SetFill(QColor color);

  // Whether the circle shows its slot's number at its centre, in its font;
  // the ghost, which has no slot, shows none.
  bool Numbered() const { return numbered_; }
  void SetNumbered(bool numbered);

 signals:
  // pos: in this circle's own pixels.
  void pressed(platform::VertexCircle* circle, Qt::MouseButton button, QPoint pos);
  void moved(platform::VertexCircle* circle, QPoint pos);
  void released(platform::VertexCircle* circle, Qt::MouseButton button, QPoint pos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QColor fill_;
  model::Slot slot_ = 0;
  bool numbered_ = false;
};

}  // namespace platform

#include "platform/repainter.h"

#include <QApplication>
#include <QDialog>
#include <QExposeEvent>
#include <QPalette>
#include <QWindow>

namespace platform {

Repainter::Repainter(QWidget* window, SurfaceWidget* surface, SurfaceCanvas& canvas)
    : QObject(window), window_(window), surface_(surface), canvas_(canvas) {
  // Inside a handler the picture on screen waits for it to finish: a message
  // box it shows after a change has the old picture behind it, as the
  // handler asks for its repaint last.
  connect(surface_, &SurfaceWidget::aboutToPaint, this, [this] {
    if (handlerDepth_ == 0) RepaintIfPending();
  });
  // What a tool draws shows at once; what a repaint draws shows when it is done.
  connect(&canvas_, &SurfaceCanvas::changed, this, [this](const QRect& r) {
    if (!repainting_) surface_->update(r);
  });
  qApp->installEventFilter(this);
}

Repainter::~Repainter() { qApp->removeEventFilter(this); }

QColor Repainter::WindowColor() const { return window_->palette().color(QPalette::Window); }

void Repainter::Invalidate() {
  wholePending_ = true;
  surface_->update();
}

void Repainter::HandlerStarts() {
  RepaintIfPending();
  ++handlerDepth_;
}

void Repainter::HandlerEnds() {
  --handlerDepth_;
  if (handlerDepth_ > 0) return;
  if (wholePending_) {
    surface_->update();
  } else if (!exposed_.isEmpty()) {
    surface_->update(exposed_);
  }
}

void Repainter::Expose(const QRegion& region) {
  const QRegion inside = region & surface_->rect();
  if (inside.isEmpty()) return;
  exposed_ += inside;
  if (handlerDepth_ == 0) surface_->update(inside);
}

void Repainter::RepaintIfPending() {
  if (!wholePending_ && (exposed_.isEmpty() || handlerDepth_ > 0)) return;
  const bool whole = wholePending_ || (QRegion(surface_->rect()) - exposed_).isEmpty();
  // Only a partial repaint needs the old pixels, and a copy of the whole
  // surface is the largest allocation the window makes.
  QImage before;
  if (!whole) before = canvas_.Image().copy();
  repainting_ = true;
  canvas_.Fill(WindowColor());
  emit paintPass();
  if (!whole) canvas_.RestoreOutside(before, exposed_);
  repainting_ = false;
  wholePending_ = false;
  exposed_ = QRegion();
}

bool Repainter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == window_->windowHandle()) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // The region is what the platform uncovered; Qt itself only copies its
    // backing store there.
    Expose(static_cast<QExposeEvent*>(event)->region());
    QT_WARNING_POP
  } else if (event->type() == QEvent::Hide) {
    // A dialog or message box of ours closing over the window uncovers its
    // place, even where the platform tells nothing of it.
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow()) {
      const QRect frame = dialog->frameGeometry();
      Expose(QRect(window_->mapFromGlobal(frame.topLeft()), frame.size()));
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform

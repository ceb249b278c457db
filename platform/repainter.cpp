#include "platform/repainter.h"

#include <QApplication>
#include <QDialog>
#include <QExposeEvent>
#include <QLoggingCategory>
#include <QPalette>
#include <QSignalBlocker>
#include <QWindow>

namespace platform {

// QT_LOGGING_RULES="rebrovik.paint.debug=true" tells each paint pass, for
// the benchmark that counts them.
Q_LOGGING_CATEGORY(paintLog, "rebrovik.paint", QtWarningMsg)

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
    DrawnOver(r);
    surface_->update(r);
  });
  qApp->installEventFilter(this);
}

Repainter::~Repainter() { qApp->removeEventFilter(this); }

QColor Repainter::WindowColor() const { return window_->palette().color(QPalette::Window); }

void Repainter::Invalidate() {
  wholePending_ = true;
  surface_->update();
  ExpectPass(qint64{surface_->width()} * surface_->height());
}

void Repainter::DrawnOver(const QRegion& region) {
  drawnOver_ += region;
  // A long gesture draws many pieces; more area costs less than their count.
  constexpr int kMostPieces = 256;
  if (drawnOver_.rectCount() > kMostPieces) drawnOver_ = drawnOver_.boundingRect();
}

void Repainter::RepaintRegion(const QRegion& region) {
  if (!savesRepaints_ || !Pictured()) {
    Invalidate();
    return;
  }
  // What the tools drew goes as it would with a repaint of everything: the
  // rest of the surface holds the picture already.
  const QRegion inside = (region & surface_->rect()) + drawnOver_;
  if (inside.isEmpty()) return;
  // Painted once the handler is done, as an uncovered region is.
  changed_ += inside;
  if (handlerDepth_ == 0) surface_->update(inside);
  ExpectPass(AreaOf(inside));
}

qint64 AreaOf(const QRegion& region) {
  qint64 area = 0;
  for (const QRect& r : region) area += qint64{r.width()} * r.height();
  return area;
}

QRegion InBands(const QRegion& region) {
  constexpr int kMostPieces = 8, kBands = 8;
  if (region.rectCount() <= kMostPieces) return region;
  const QRect bounds = region.boundingRect();
  QRegion simple;
  for (int i = 0; i < kBands; ++i) {
    const int top = bounds.top() + bounds.height() * i / kBands;
    const int bottom = bounds.top() + bounds.height() * (i + 1) / kBands;
    simple += (region & QRect(bounds.left(), top, bounds.width(), bottom - top)).boundingRect();
  }
  return simple;
}

QImage Repainter::FreshPicture() {
  SurfaceCanvas fresh(canvas_.Size(), canvas_.DevicePixelRatio());
  fresh.SetFont(canvas_.Font());
  fresh.SetState(canvas_.State());
  fresh.Fill(WindowColor());
  emit paintPass(fresh);
  return fresh.Image();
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
  } else if (!exposed_.isEmpty() || !changed_.isEmpty()) {
    surface_->update(exposed_ + changed_);
  }
}

bool Repainter::Clean() const { return Pictured() && drawnOver_.isEmpty(); }

void Repainter::Expose(const QRegion& region) {
  const QRegion inside = region & surface_->rect();
  if (inside.isEmpty()) return;
  if (savesRepaints_ && Clean()) {
    // Painting it again would give the same pixels.
    surface_->update(inside);
    return;
  }
  exposed_ += inside;
  if (handlerDepth_ == 0) surface_->update(inside);
}

void Repainter::RepaintIfPending() {
  const bool changed = !changed_.isEmpty();
  if (!wholePending_ && !changed && (exposed_.isEmpty() || handlerDepth_ > 0)) return;
  // A change takes with it whatever a tool drew, as a repaint of the whole
  // area would; once the drawing state has changed, it is painted whole.
  // What was uncovered waits for the handler to finish.
  const bool uncovered = handlerDepth_ == 0;
  // Where nothing was drawn over, a picture in the same state is there.
  const bool saves = savesRepaints_ && Pictured();
  QRegion region = !uncovered ? QRegion() : saves ? exposed_ & drawnOver_ : exposed_;
  if (changed) {
    if (!saves) wholePending_ = true;
    // The tools may have drawn more since the change was asked for.
    region += InBands(changed_ + drawnOver_);
  }
  // Most of the area in many pieces costs more to clip to than the whole.
  const qint64 area = AreaOf(region);
  const qint64 surfaceArea = qint64{surface_->width()} * surface_->height();
  const bool whole = wholePending_ || (QRegion(surface_->rect()) - region).isEmpty() ||
                     (changed && 2 * area > surfaceArea);
  if (!whole && region.isEmpty()) {  // uncovered where the picture is
    exposed_ = QRegion();
    return;
  }
  {
    const QSignalBlocker quiet(canvas_);
    // A region is painted within a clip: nothing outside it is touched.
    if (!whole) canvas_.SetClip(region);
    canvas_.Fill(WindowColor());
    qCDebug(paintLog) << (whole ? "paint pass, whole area" : "paint pass, a region");
    emit paintPass(canvas_);
    canvas_.ClearClip();
  }
  if (whole) {
    painted_ = canvas_.State();
    drawnOver_ = QRegion();
  } else if (Pictured()) {
    drawnOver_ -= region;
  } else {
    DrawnOver(region);  // painted in another state than the picture
  }
  wholePending_ = false;
  if (uncovered || whole) exposed_ = QRegion();
  changed_ = QRegion();
}

// Every dialog and box of the window has it as its owner, or as the owner's.
bool Repainter::OwnedByWindow(const QWidget* dialog) const {
  for (const QWidget* w = dialog->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (w == window_) return true;
  }
  return false;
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
    if (dialog && dialog->isWindow() && OwnedByWindow(dialog)) {
      const QRect frame = dialog->frameGeometry();
      Expose(QRect(window_->mapFromGlobal(frame.topLeft()), frame.size()));
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform

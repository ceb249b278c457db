/*
 * Finds window positions by clamping each axis on its own to the screen's available area.
 * PlaceOnScreen does this for one frame, and the rectangle form of PlaceBeside runs its four
 * candidate sides through it. KeepOnScreen applies the result once and leaves a Placement on the
 * window, which repeats the clamp from the current position when a show or move reveals a new
 * frame size.
 */
#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The start along one axis: the designed one clamped so that the length fits
// between first and last (inclusive); the first when it cannot fit at all.
int Clamp(int designed, int length, int first, int last) {
  // With first 0, last 99 and length 30 the latest start is 70, covering 70 to 99, so a designed
  // 90 becomes 70. The test below also keeps std::clamp's bounds in order.
  const int latest = last + 1 - length;
  if (latest < first) return first;
  return std::clamp(designed, first, latest);
}

// A point on no screen falls back to the primary one; that can be null as well, so callers check.
QScreen* ScreenAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  return screen ? screen : QGuiApplication::primaryScreen();
}

QPoint PlaceWindow(const QWidget& window, QPoint from) {
  const QScreen* screen = ScreenAt(from);
  if (screen == nullptr) return from;
  return PlaceOnScreen(from, window.frameGeometry().size(), screen->availableGeometry(),
                       screen->devicePixelRatio());
}

class Placement : public QObject {
 public:
  // The window is the parent and deletes this object with itself, so nobody else has to keep the
  // pointer.
  explicit Placement(QWidget* window) : QObject(window), window_(window) {
    frame_ = window->frameGeometry().size();
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Show || type == QEvent::Move)) Check();
    return QObject::eventFilter(watched, event);
  }

 private:
  // Only a new frame size moves the window: a place the user chose stays.
  void Check() {
    const QSize frame = window_->frameGeometry().size();
    if (frame == frame_) return;
    // Stored before the move below: the Move event it causes comes back to Check, which must then
    // find the size unchanged and stop.
    frame_ = frame;
    const QPoint place = PlaceWindow(*window_, window_->pos());
    if (place != window_->pos()) window_->move(place);
  }

  QWidget* window_;
  QSize frame_;
};

}  // namespace

QPoint PlaceOnScreen(QPoint designed, QSize frame, QRect available, qreal devicePixelRatio) {
  // At ratio 1.5 the inset is ceil(1.5 + 0.67) = 3 logical pixels; a whole ratio needs none.
  if (devicePixelRatio != std::floor(devicePixelRatio)) {
    // Rounding may hide half a pixel in the screen's size and in each frame
    // margin, and half a device pixel in the position and the client's size.
    const int inset = static_cast<int>(std::ceil(1.5 + 1 / devicePixelRatio));
    available.adjust(0, 0, -inset, -inset);
  }
  return {Clamp(designed.x(), frame.width(), available.left(), available.right()),
          Clamp(designed.y(), frame.height(), available.top(), available.bottom())};
}

void KeepOnScreen(QWidget* window, QPoint designed) {
  window->move(PlaceWindow(*window, designed));
  new Placement(window);
}

QPoint PlaceBeside(QRect other, QSize frame, QRect available, qreal devicePixelRatio) {
  const int alongX = Clamp(other.left(), frame.width(), available.left(), available.right());
  const int alongY = Clamp(other.top(), frame.height(), available.top(), available.bottom());
  const QPoint sides[] = {{other.right() + 1, alongY},
                          {other.left() - frame.width(), alongY},
                          {alongX, other.bottom() + 1},
                          {alongX, other.top() - frame.height()}};
  // A side that PlaceOnScreen leaves unchanged has room. With the other frame at x 100 to 499, a
  // 300 wide frame starts at 500 on the right, which fits an area ending at 1023, where the latest
  // start is 724.
  for (const QPoint side : sides) {
    const QPoint onScreen = PlaceOnScreen(side, frame, available, devicePixelRatio);
    if (onScreen == side && !QRect(side, frame).intersects(other)) return side;
  }
  QPoint best;
  // Negative until the first side is measured, so that one is always taken; on a tie the earlier
  // side stays.
  qint64 least = -1;
  for (const QPoint side : sides) {
    const QPoint onScreen = PlaceOnScreen(side, frame, available, devicePixelRatio);
    const QRect covered = QRect(onScreen, frame) & other;
    const qint64 area = covered.isEmpty() ? 0 : qint64{covered.width()} * covered.height();
    if (least < 0 || area < least) {
      least = area;
      best = onScreen;
    }
  }
  return best;
}

void PlaceBeside(QWidget* window, const QWidget* other) {
  const QRect otherFrame = other->frameGeometry();
  // Frame size minus client size: a 410 x 340 frame around a 400 x 300 client adds 10 x 40, so a
  // 500 x 200 window is placed as 510 x 240.
  const QSize decorations = otherFrame.size() - other->geometry().size();
  const QScreen* screen = ScreenAt(otherFrame.center());
  if (screen == nullptr) return;
  window->move(PlaceBeside(otherFrame, window->size() + decorations, screen->availableGeometry(),
                           screen->devicePixelRatio()));
}

}  // namespace platform

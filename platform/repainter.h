// Repaints of the drawing surface, and the one rule they keep: only the
// network decides what a repaint brings back. A repaint fills its region
// with the window colour and has the paint pass draw the network there,
// while whatever the tools drew elsewhere stays. A change is repainted where
// it touched, and with it wherever the tools drew, as a repaint of the whole
// area would wipe that too; a region comes back when the platform uncovers
// it: an expose of the window, or a dialog or box of ours closing over it,
// which the platform does not always report.
#pragma once

#include <QObject>
#include <QRegion>
#include <QWidget>
#include <optional>

#include "platform/surface_canvas.h"
#include "platform/surface_widget.h"

namespace platform {

// A region of many small pieces costs more to clip to than a few larger
// ones hold; where the surface holds the picture, painting more than a
// change gives the same pixels, so each of a few bands of rows is taken
// whole across what it holds.
QRegion InBands(const QRegion& region);
// The pixels a region holds.
qint64 AreaOf(const QRegion& region);

class Repainter : public QObject {
  Q_OBJECT

 public:
  // Watches the window's exposes and the dialogs closing over it.
  Repainter(QWidget* window, SurfaceWidget* surface, SurfaceCanvas& canvas);
  ~Repainter() override;

  // The whole area is to be painted again from the network.
  void Invalidate();
  // The network changed only within the region: the region is painted
  // again, and where the tools drew, which goes as with a repaint of the
  // whole area; the whole area when the drawing state has changed since the
  // picture was painted.
  void RepaintRegion(const QRegion& region);
  // The network did not change, but the surface is to show it alone: painted
  // again where it is not clean.
  void Refresh() { RepaintRegion({}); }
  // A repaint over at least `area` logical pixels is about to be asked for:
  // told as soon as it is known, so that what paints it can make ready.
  void ExpectPass(qint64 area) { emit passExpected(area); }
  // The network changed within the region, and a tool drew the change there
  // itself: the region no longer holds what a repaint would paint.
  void DrawnOver(const QRegion& region);
  // The running handler's bounds. Repaints wait until the handler is done,
  // and land before the next one starts, so a tool never draws onto a
  // picture about to be wiped.
  void HandlerStarts();
  void HandlerEnds();
  // A repaint that is due, done now, so that the surface holds what it should
  // (a picture of it is about to be taken); within a handler what was
  // uncovered waits for the handler to end.
  void RepaintIfPending();

  QColor WindowColor() const;

  // Whether the surface holds the picture a repaint of the whole area would
  // paint now, and nothing a tool drew: then an uncovered region needs only
  // to be shown again, not painted. Where a tool drew is kept, so that a
  // repaint that must wipe its drawing paints only there and where the
  // network changed. On by default; tests turn it off to compare with a
  // window that paints every region it is asked to, and everything after a
  // change.
  bool Clean() const;
  void SetSavesRepaints(bool on) { savesRepaints_ = on; }
  // What a repaint of the whole area would paint now, on a canvas of its own.
  QImage FreshPicture();

 signals:
  // Draw the network on the canvas, just filled with the window colour;
  // what is drawn outside the region being repainted is taken back.
  void paintPass(platform::SurfaceCanvas& canvas);
  // A pass over at least `area` logical pixels is on its way, once the
  // handler asking for it is done: what paints it may make ready meanwhile.
  void passExpected(qint64 area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Expose(const QRegion& region);
  bool OwnedByWindow(const QWidget* dialog) const;
  // The bookkeeping of drawnOver_ holds: a whole paint was made, in the state
  // the canvas is in now.
  bool Pictured() const { return painted_.has_value() && canvas_.State() == *painted_; }

  QWidget* window_;
  SurfaceWidget* surface_;
  SurfaceCanvas& canvas_;
  bool wholePending_ = false;
  QRegion exposed_;  // uncovered, to be painted as it stands
  QRegion changed_;  // changed, and where the tools drew, while the state stayed
  int handlerDepth_ = 0;
  bool savesRepaints_ = true;
  // The state the last whole picture was painted in; outside drawnOver_ the
  // surface holds that picture of the network as it stands, while the state
  // stays the same.
  std::optional<SurfaceCanvas::DrawingState> painted_;
  QRegion drawnOver_;
};

}  // namespace platform

// How a change of the network reaches the surface: a repaint of just the
// tiles its old and new paths cover, or only their labels when a length
// changes and the path stays, or of everything when it replaces the whole
// network; a vertex just placed or a path just stored by a tool is on the
// surface already, as the tool drew it.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/damage.h"
#include "platform/repainter.h"
#include "ui/document/network_document.h"

namespace ui {

class ChangeRepaint : public QObject {
  Q_OBJECT

 public:
  ChangeRepaint(NetworkDocument& document, platform::Repainter& repainter,
                const platform::SurfaceCanvas& surfaceCanvas);

 private:
  // Marks in the mask where the touched paths of the network as it stands lie.
  void AddTouched(const NetworkChange& change);
  // The same for a change of lengths, once they have changed: a path that
  // was there and still is keeps its line, and only the old and new labels
  // are marked.
  void AddLengths(const NetworkChange& change);

  // The pair's length in the network as it stands, 0 for no path.
  std::int32_t LengthOf(model::Pair p) const;

  NetworkDocument& document_;
  platform::Repainter& repainter_;
  const platform::SurfaceCanvas& canvas_;  // its size, and it measures the labels
  std::optional<platform::TileMask> mask_;
  std::vector<std::int32_t> lengthsBefore_;  // of a length change's pairs
};

}  // namespace ui

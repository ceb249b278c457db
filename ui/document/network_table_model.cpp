/*
 * Presents the document's network as rows and turns edits of cells into calls on the document. An
 * edit is checked in full first; then refused goes out with an empty reason, aboutToEdit follows,
 * and only then is the document called. The rows are not changed by the edit itself: the
 * document's changed signal runs Follow, which reads the network again, so edits made elsewhere,
 * undo and redo reach the table the same way. Rows count from 0 and slots from 1.
 */
#include "ui/document/network_table_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "formats/graph_layout.h"
#include "model/client_area.h"
#include "ui/texts.h"

namespace ui {

namespace {

using Table = NetworkTableModel::Table;

// The grid's pitch: as far apart as an imported layout keeps its circles.
constexpr int kFreeSpacing = formats::kLayoutSpacing;

// A whole number as typed, blanks around it allowed.
std::optional<std::int64_t> WholeNumber(const QString& text) {
  // Base 10 takes 007 as 7 and refuses 0x10; empty text and numbers past 64 bits fail as well.
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

// A centre whose circle's corner a position can hold.
constexpr std::int64_t kLowestCentre = std::int64_t{INT32_MIN} + model::kCircleRadius;
// Summed in 64 bits, as this bound lies past the 32-bit range; taking the radius off again gives
// exactly INT32_MAX.
constexpr std::int64_t kHighestCentre = std::int64_t{INT32_MAX} + model::kCircleRadius;

}  // namespace

// Tries the grid row by row from the top, each row from the left, and takes the first point at
// least kFreeSpacing from every vertex's centre; a distance of exactly kFreeSpacing is still
// clear. The grid points are centres, while the result is the circle's corner, hence the radius
// taken off.
model::Position FreePlace(const model::Network& network) {
  constexpr int kFirstX = model::kCircleRadius + 5;
  constexpr int kFirstY = model::kToolBarHeight + model::kCircleRadius + 5;
  for (int y = kFirstY; y + model::kCircleRadius <= model::kClientHeight; y += kFreeSpacing) {
    for (int x = kFirstX; x + model::kCircleRadius <= model::kClientWidth; x += kFreeSpacing) {
      bool clear = true;
      for (const model::Slot slot : network.Slots()) {
        const model::Position p = network.PositionOf(slot);
        // A vertex may lie anywhere in the 32-bit range, so the differences and their squares are
        // worked out in double, where they cannot overflow.
        const double dx = static_cast<double>(model::CentreOf(p.left)) - x;
        const double dy = static_cast<double>(model::CentreOf(p.top)) - y;
        if (dx * dx + dy * dy < double{kFreeSpacing} * kFreeSpacing) {
          clear = false;
          break;
        }
      }
      if (clear) return {x - model::kCircleRadius, y - model::kCircleRadius};
    }
  }
  // With the grid full the middle is given whatever lies there, so the new circle may cover
  // another.
  return {model::kClientWidth / 2 - model::kCircleRadius,
          (model::kToolBarHeight + model::kClientHeight) / 2 - model::kCircleRadius};
}

NetworkTableModel::NetworkTableModel(NetworkDocument& document, Table table, QObject* parent)
    : QAbstractTableModel(parent), document_(document), table_(table) {
  // Fills the rows once by hand, since the signal comes only with the next change.
  Follow();
  connect(&document_, &NetworkDocument::changed, this, [this] { Follow(); });
}

// The rows as the network has them now: a reset where rows come or go,
// else the cells anew, so the view keeps its current cell.
void NetworkTableModel::Follow() {
  const model::Network& network = document_.Network();
  std::vector<model::Pair> paths;
  if (table_ == Table::Paths) {
    for (const model::Slot a : network.Slots()) {
      // Starting at a + 1 lists each path once, lower slot first, in order of a and then b: 1-2,
      // 1-4, 2-3.
      for (model::Slot b = a + 1; b <= network.VertexCount(); ++b) {
        if (network.Length(a, b) > 0) paths.push_back({a, b});
      }
    }
  }
  // A new length or a moved vertex leaves both the pairs and the count alone, so only the cells
  // are announced. A vertex added without paths resets the paths table too, because the count is
  // compared for both tables.
  if (paths == paths_ && vertices_ == network.VertexCount()) {
    // An empty table has no valid corner cells to name, so nothing is emitted for it.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  // The stored rows may change only between these two calls, or a view would ask for rows that are
  // gone.
  beginResetModel();
  vertices_ = network.VertexCount();
  paths_ = std::move(paths);
  endResetModel();
}

int NetworkTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a cell has no rows beneath it.
  if (parent.isValid()) return 0;
  return table_ == Table::Vertices ? vertices_ : static_cast<int>(paths_.size());
}

int NetworkTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant NetworkTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const model::Network& network = document_.Network();
  if (table_ == Table::Vertices) {
    const auto slot = static_cast<model::Slot>(index.row() + 1);
    const model::Position p = network.PositionOf(slot);
    switch (index.column()) {
      case 0:
        return int{slot};
      case 1:
        // Coordinates and lengths go out as text, so Qt's default delegate opens a text field and
        // setData receives what was typed.
        return QString::number(model::CentreOf(p.left));
      default:
        return QString::number(model::CentreOf(p.top));
    }
  }
  const model::Pair pair = paths_[index.row()];
  switch (index.column()) {
    case 0:
      return int{pair.a};
    case 1:
      return int{pair.b};
    default:
      return QString::number(network.Length(pair.a, pair.b));
  }
}

QVariant NetworkTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  const QStringList& names =
      table_ == Table::Vertices ? texts::kVertexColumns : texts::kPathColumns;
  return section >= 0 && section < names.size() ? QVariant(names[section]) : QVariant();
}

Qt::ItemFlags NetworkTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // The slot numbers name the row and stay fixed; only centres and lengths can be edited.
  const bool editable = table_ == Table::Vertices ? index.column() >= 1 : index.column() == 2;
  if (index.isValid() && editable) f |= Qt::ItemIsEditable;
  return f;
}

bool NetworkTableModel::Refuse(const QString& reason) {
  emit refused(reason);
  return false;
}

bool NetworkTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
    return false;
  const QString text = value.toString();
  const std::optional<std::int64_t> number = WholeNumber(text);
  if (!number) return Refuse(texts::kNotAWholeNumber.arg(text));
  const model::Network& network = document_.Network();
  if (table_ == Table::Vertices) {
    if (*number < kLowestCentre || *number > kHighestCentre) {
      return Refuse(texts::kCentreOutOfRange.arg(kLowestCentre).arg(kHighestCentre));
    }
    const auto slot = static_cast<model::Slot>(index.row() + 1);
    model::Position to = network.PositionOf(slot);
    // The range check above guarantees that the corner fits 32 bits.
    const auto corner = static_cast<std::int32_t>(*number - model::kCircleRadius);
    (index.column() == 1 ? to.left : to.top) = corner;
    emit refused(QString());
    // The same value typed again is accepted, but without aboutToEdit or an undo step.
    if (to == network.PositionOf(slot)) return true;
    emit aboutToEdit();
    document_.MoveVertex(slot, to, texts::kStepPosition);
    return true;
  }
  // Zero would mean no path, so it is refused here; paths are removed through RemoveRow.
  if (*number < 1 || *number > INT32_MAX) return Refuse(texts::kLengthOutOfRange);
  // A copy, as the document's announcement makes Follow run, which may replace paths_ before
  // SetLength returns.
  const model::Pair pair = paths_[index.row()];
  emit refused(QString());
  emit aboutToEdit();
  document_.SetLength(pair.a, pair.b, static_cast<std::int32_t>(*number), texts::kStepTableLength,
                      NetworkDocument::Drawn::NotYet);
  return true;
}

bool NetworkTableModel::AddVertex() {
  const model::Network& network = document_.Network();
  if (network.Full()) return Refuse(texts::kFullMessage);
  emit refused(QString());
  emit aboutToEdit();
  // The free place is worked out before the vertex is added, so the new vertex does not block
  // itself.
  document_.PlaceVertex(FreePlace(network), NetworkDocument::Drawn::NotYet);
  return true;
}

bool NetworkTableModel::AddPath(const QString& from, const QString& to, const QString& length) {
  const model::Network& network = document_.Network();
  std::int64_t ends[2] = {0, 0};
  const QString* texts[2] = {&from, &to};
  // The ends are checked in the order typed, then the length, and the first fault alone is
  // reported.
  for (int k = 0; k < 2; ++k) {
    const std::optional<std::int64_t> slot = WholeNumber(*texts[k]);
    if (!slot) return Refuse(texts::kNotAWholeNumber.arg(*texts[k]));
    // Checked in 64 bits before the cast to a slot, so a huge number cannot wrap round to a valid
    // one.
    if (*slot < 1 || *slot > network.VertexCount()) {
      return Refuse(network.Empty() ? texts::kNoVertices.arg(*slot)
                                    : texts::kNoSuchVertex.arg(*slot).arg(network.VertexCount()));
    }
    ends[k] = *slot;
  }
  if (ends[0] == ends[1]) return Refuse(texts::kPathToItself);
  const std::optional<std::int64_t> value = WholeNumber(length);
  if (!value) return Refuse(texts::kNotAWholeNumber.arg(length));
  if (*value < 1 || *value > INT32_MAX) return Refuse(texts::kLengthOutOfRange);
  // Lower slot first, as Follow lists pairs: 5 and 2 become the path 2-5.
  const auto a = static_cast<model::Slot>(std::min(ends[0], ends[1]));
  const auto b = static_cast<model::Slot>(std::max(ends[0], ends[1]));
  // Adding never overwrites: the length of an existing path is changed in its own row.
  if (network.Length(a, b) > 0) return Refuse(texts::kPathExists.arg(a).arg(b));
  emit refused(QString());
  emit aboutToEdit();
  document_.SetLength(a, b, static_cast<std::int32_t>(*value), texts::kStepAddPath,
                      NetworkDocument::Drawn::NotYet);
  return true;
}

void NetworkTableModel::RemoveRow(int row) {
  // A row of -1, as an invalid index gives, is ignored without a signal.
  if (row < 0 || row >= rowCount()) return;
  emit refused(QString());
  emit aboutToEdit();
  if (table_ == Table::Vertices) {
    document_.DeleteVertex(static_cast<model::Slot>(row + 1));
  } else {
    // A length of 0 takes the path out of the network.
    document_.SetLength(paths_[row].a, paths_[row].b, 0, texts::kStepDeletePath,
                        NetworkDocument::Drawn::NotYet);
  }
}

}  // namespace ui

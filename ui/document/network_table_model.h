// The network as a table for a view: its vertices (number, centre X and Y)
// or its paths (from, to, length), editable where a value may change. Every
// edit goes to the document as one undo step; a value the network cannot
// take is refused with the reason, and nothing changes.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "model/network.h"
#include "ui/document/network_document.h"

namespace ui {

// The first point of a grid over the drawing area below the tool bar whose
// circle stays clear of every vertex's; the area's middle when none is.
model::Position FreePlace(const model::Network& network);

class NetworkTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class Table { Vertices, Paths };

  NetworkTableModel(NetworkDocument& document, Table table, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Text as the user typed it; false, after refused, for one the network cannot take.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  Table Kind() const { return table_; }
  // The pair a row of the paths shows.
  model::Pair PathAt(int row) const { return paths_[row]; }
  // A vertex at a free place, or a path from the texts typed; false, after
  // refused, when the network cannot take it.
  bool AddVertex();
  bool AddPath(const QString& from, const QString& to, const QString& length);
  // The row's vertex with its paths, or the row's path.
  void RemoveRow(int row);

 signals:
  // Before an edit reaches the document, so a tool's gesture can end first.
  void aboutToEdit();
  void refused(const QString& reason);

 private:
  void Follow();
  bool Refuse(const QString& reason);

  NetworkDocument& document_;
  Table table_;
  // What the rows show now: the vertex count, or the paths in row order.
  int vertices_ = 0;
  std::vector<model::Pair> paths_;
};

}  // namespace ui

// Таблица сети: the vertices and the paths of the network as two tables, to
// read and to edit by keyboard or mouse, beside the main window and not
// modal. It follows every change of the network at once, and every edit is
// one step of the window's undo stack.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTableView>
#include <QWidget>

#include "ui/document/network_table_model.h"

namespace ui {

// Asks for a new path: from, to and length, refused in place until the
// network can take them.
class NewPathDialog : public QDialog {
  Q_OBJECT

 public:
  NewPathDialog(QWidget* parent, NetworkTableModel& paths);

  void accept() override;

 private:
  NetworkTableModel& paths_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* length_;
  QLabel* reason_;
};

class NetworkTable : public QWidget {
  Q_OBJECT

 public:
  // undoActions: the window's undo and redo, whose keys work here too.
  NetworkTable(QWidget* parent, NetworkDocument& document, const QList<QAction*>& undoActions);

  QTableView* Vertices() const { return vertices_; }
  QTableView* Paths() const { return paths_; }
  // Why the last value was not taken; empty once one is.
  QString Reason() const { return reason_->text(); }

 signals:
  // Before an edit, so a tool's gesture can end first.
  void aboutToEdit();

 private:
  QTableView* AddTable(NetworkTableModel* model, const QString& name);
  void Insert(QTableView* view);
  void Remove(QTableView* view);

  NetworkTableModel* vertexModel_;
  NetworkTableModel* pathModel_;
  QTableView* vertices_ = nullptr;
  QTableView* paths_ = nullptr;
  QLabel* reason_;
};

}  // namespace ui

/*
 * Puts the vertices and the paths of a network in two editable tables, with a dialog that asks for
 * a new path. Each view has its own NetworkTableModel over the same document. Edits go to the
 * models, and a value a model cannot take comes back as its refused signal, whose words land in a
 * label. Insert and Delete are actions of each view, so they work on the table that has the focus.
 * AddTable must run before the titles are made, since they read the accessible names it sets.
 */
#include "ui/dialogs/network_table.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/texts.h"

namespace ui {

NewPathDialog::NewPathDialog(QWidget* parent, NetworkTableModel& paths)
    : QDialog(parent),
      paths_(paths),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      length_(new QLineEdit(this)),
      reason_(new QLabel(this)) {
  setWindowTitle(texts::kNewPathCaption);
  auto* form = new QFormLayout(this);
  form->addRow(texts::kPathColumns[0], from_);
  form->addRow(texts::kPathColumns[1], to_);
  form->addRow(texts::kPathColumns[2], length_);
  from_->setObjectName("NewPathFrom");
  to_->setObjectName("NewPathTo");
  length_->setObjectName("NewPathLength");
  reason_->setObjectName("NewPathReason");
  reason_->setWordWrap(true);
  form->addRow(reason_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(texts::kOk);
  buttons->button(QDialogButtonBox::Cancel)->setText(texts::kCancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// OK reaches this through the virtual accept slot. The path is offered to the model first and the
// dialog closes if AddPath takes it; otherwise it stays open with the typed text and shows the
// reason.
void NewPathDialog::accept() {
  QString reason;
  // The slot writes to a local variable, so the connection must not outlive this call. It also
  // relies on the signal arriving before AddPath returns, as a direct connection within one thread
  // does.
  const QMetaObject::Connection told = connect(&paths_, &NetworkTableModel::refused, this,
                                               [&reason](const QString& r) { reason = r; });
  const bool taken = paths_.AddPath(from_->text(), to_->text(), length_->text());
  disconnect(told);
  reason_->setText(reason);
  if (taken) QDialog::accept();
}

NetworkTable::NetworkTable(QWidget* parent, NetworkDocument& document,
                           const QList<QAction*>& undoActions)
    : QWidget(parent, Qt::Window),
      vertexModel_(new NetworkTableModel(document, NetworkTableModel::Table::Vertices, this)),
      pathModel_(new NetworkTableModel(document, NetworkTableModel::Table::Paths, this)),
      reason_(new QLabel(this)) {
  setObjectName("NetworkTable");
  setWindowTitle(texts::kNetworkTableCaption);
  auto* layout = new QVBoxLayout(this);
  auto* tables = new QHBoxLayout;
  layout->addLayout(tables);
  vertices_ = AddTable(vertexModel_, texts::kVerticesName);
  paths_ = AddTable(pathModel_, texts::kPathsName);
  for (QTableView* view : {vertices_, paths_}) {
    auto* column = new QVBoxLayout;
    auto* title = new QLabel(view->accessibleName(), this);
    title->setBuddy(view);
    column->addWidget(title);
    column->addWidget(view);
    tables->addLayout(column);
  }
  reason_->setObjectName("TableReason");
  reason_->setWordWrap(true);
  reason_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(reason_);
  auto* keys = new QLabel(texts::kTableKeys, this);
  keys->setWordWrap(true);
  layout->addWidget(keys);
  for (NetworkTableModel* model : {vertexModel_, pathModel_}) {
    connect(model, &NetworkTableModel::refused, reason_, &QLabel::setText);
    connect(model, &NetworkTableModel::aboutToEdit, this, &NetworkTable::aboutToEdit);
  }
  addActions(undoActions);
  vertices_->setFocus();
  resize(480, 400);
}

QTableView* NetworkTable::AddTable(NetworkTableModel* model, const QString& name) {
  auto* view = new QTableView(this);
  view->setObjectName(model->Kind() == NetworkTableModel::Table::Vertices ? "VertexTable"
                                                                          : "PathTable");
  view->setAccessibleName(name);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Tab goes on to the next widget instead of walking through the cells.
  view->setTabKeyNavigation(false);
  // A reset, when rows come or go, would leave the keyboard user nowhere:
  // the same cell again, or the last row where that one is gone.
  const auto cell = std::make_shared<QPoint>();
  // The cell is saved here because the reset clears the view's current index. With no current cell
  // the earlier value stays, row 0 and column 0 at first.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [view, cell] {
    const QModelIndex current = view->currentIndex();
    if (current.isValid()) *cell = {current.column(), current.row()};
  });
  // Connected after setModel, so the view's own reset has already run and cannot wipe out the cell
  // set here. When the last of five rows goes, cell->y() is 4 and four rows remain, so min(4, 3)
  // picks row 3.
  connect(model, &QAbstractItemModel::modelReset, view, [view, model, cell] {
    if (model->rowCount() == 0) return;
    const int row = std::min(cell->y(), model->rowCount() - 1);
    view->setCurrentIndex(model->index(row, cell->x()));
  });

  auto* insert = new QAction(view);
  insert->setShortcut(Qt::Key_Insert);
  // Both views bind the same keys, which would be ambiguous in a wider context. A cell's open
  // editor also keeps these keys for itself while it has the focus.
  insert->setShortcutContext(Qt::WidgetShortcut);
  connect(insert, &QAction::triggered, this, [this, view] { Insert(view); });
  auto* remove = new QAction(view);
  remove->setShortcut(Qt::Key_Delete);
  remove->setShortcutContext(Qt::WidgetShortcut);
  connect(remove, &QAction::triggered, this, [this, view] { Remove(view); });
  view->addActions({insert, remove});
  return view;
}

// A vertex is added at once, while a path needs its ends and length asked for. The cast holds
// because AddTable gives both views a NetworkTableModel.
void NetworkTable::Insert(QTableView* view) {
  auto* model = static_cast<NetworkTableModel*>(view->model());
  if (model->Kind() == NetworkTableModel::Table::Vertices) {
    // Counts on the new vertex being the last row.
    if (model->AddVertex()) view->setCurrentIndex(model->index(model->rowCount() - 1, 1));
    return;
  }
  NewPathDialog dialog(this, *model);
  // The result is not needed: accept has already added the path, or the user gave up.
  dialog.exec();
}

void NetworkTable::Remove(QTableView* view) {
  const QModelIndex current = view->currentIndex();
  if (!current.isValid()) return;
  static_cast<NetworkTableModel*>(view->model())->RemoveRow(current.row());
}

}  // namespace ui

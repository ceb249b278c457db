// Сведения о дереве: the paths of the tree now shown, in the order the
// builder took them, with the running and the total length; and, while it
// is open, the tree's growth step by step on the drawing area: a row for the
// start, then one per pick, the selected row's step shown. Kruskal's method
// may be chosen in place of the builder's, and the report says whether the
// two methods' trees differ.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <vector>

#include "model/spanning_tree.h"
#include "ui/dialogs/tree_step_view.h"

namespace ui {

// The table as plain text, one path a line, then the total; or the words
// that say no tree is shown.
QString TreeReportText(const std::vector<model::TreeLink>& links);

// Kruskal's table as plain text in the same form: every path examined, what
// became of it, its piece, the running total of the taken; then the total.
QString KruskalReportText(const std::vector<model::KruskalStep>& steps);

// What the step after `taken` picks does: the paths it compares, the one it
// takes and why; after the last pick, the tree's length.
QString StepText(const std::vector<model::TreeStep>& steps, int taken);

class TreeReport : public QDialog {
  Q_OBJECT

 public:
  // steps: the view to drive, already begun; none when the report offers no
  // steps, and then links not empty means the network changed after the
  // tree was built.
  TreeReport(QWidget* parent, const std::vector<model::TreeLink>& links, TreeStepView* steps);
  ~TreeReport() override;

  // How long the show stands at each step; a second unless a test asks.
  void SetStepInterval(std::chrono::milliseconds interval) { playTimer_->setInterval(interval); }
  bool Playing() const { return playTimer_->isActive(); }

 signals:
  // "Сохранить рисунок…": the picture of the step shown.
  void pictureRequested();

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStepping(QVBoxLayout* layout);
  void BuildComparison(QVBoxLayout* layout);
  bool Kruskal() const { return steps_ != nullptr && steps_->Method() == TreeMethod::Kruskal; }
  // The rows of the method chosen.
  void FillTable();
  void SetMethod(TreeMethod method);
  int LastRow() const { return table_->rowCount() - 1; }
  void Select(int row);
  // The row is the number of picks shown.
  void RowShown(int row);
  void Play();
  void StepOfTheShow();
  void Stop();

  std::vector<model::TreeLink> links_;
  TreeStepView* steps_;
  QTableWidget* table_ = nullptr;
  QLabel* stepText_ = nullptr;
  QLabel* rule_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QTimer* playTimer_;
};

}  // namespace ui

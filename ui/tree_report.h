// Сведения о дереве: the paths of the tree now shown, in the order the
// builder took them, with the running and the total length.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "model/spanning_tree.h"

namespace ui {

// The table as plain text, one path a line, then the total; or the words
// that say no tree is shown.
QString TreeReportText(const std::vector<model::TreeLink>& links);

class TreeReport : public QDialog {
  Q_OBJECT

 public:
  TreeReport(QWidget* parent, const std::vector<model::TreeLink>& links);
};

}  // namespace ui

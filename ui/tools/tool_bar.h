// The tool bar: a button for each row of the table of tools, as one
// exclusive group in which all may be up, the five commands, and the clock,
// at the classic geometry.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QFrame>

#include "model/client_area.h"

namespace ui {

class Clock;
class Tool;
class ToolTable;

class ToolBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = model::kToolBarHeight;

  ToolBar(QWidget* parent, const ToolTable& tools);

  // The tool whose button is down, or none.
  Tool* CurrentTool() const;

 signals:
  void treeRequested();
  void refreshRequested();
  void saveRequested();
  void openRequested();
  void clearRequested();

 private:
  QActionGroup* tools_;
  Clock* clock_;
};

}  // namespace ui

// The tool bar: a button for each row of the table of tools, as one
// exclusive group in which all may be up, the five commands, and the clock,
// at the classic geometry.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QKeySequence>
#include <vector>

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

  // A key for a button, which presses it as a click does.
  struct ButtonKey {
    const char* button;  // the button's object name
    const char* action;  // the object name of the key's action
    QKeySequence key;
  };
  static const std::vector<ButtonKey>& Keys();
  // Clicks the named button, which must be one of the bar's.
  void Press(const char* button);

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

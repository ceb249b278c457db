// The tool bar: the four editing tools as one exclusive group in which all may
// be up, the five commands, and the clock, at the classic geometry.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QFrame>

namespace ui {

enum class ToolKind { None, Place, Move, Delete, Path };

class Clock;

class ToolBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 34;

  explicit ToolBar(QWidget* parent);

  ToolKind CurrentTool() const;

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

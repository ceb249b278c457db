// The window a long read shows: which file is read, a bar that moves while it
// is, and Cancel. It is not modal, so the main window goes on taking its
// keys, its close box and its repaints; it takes the main window's keys too.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/files/file_name.h"

namespace ui {

class ReadingProgress : public QDialog {
  Q_OBJECT

 public:
  explicit ReadingProgress(QWidget* window);

  void ShowFor(const FileName& name);

 signals:
  // Cancel, Escape or its close box.
  void cancelled();

 private:
  QLabel* name_;
};

}  // namespace ui

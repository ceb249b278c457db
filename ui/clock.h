// The tool bar's clock: the time of day in the user's long time format,
// refreshed just after each whole second.
#pragma once

#include <QLabel>
#include <QTimer>

namespace ui {

class Clock : public QLabel {
  Q_OBJECT

 public:
  explicit Clock(QWidget* parent);

 private:
  void Tick();

  QTimer timer_;
};

}  // namespace ui

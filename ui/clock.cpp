#include "ui/clock.h"

#include "platform/fonts.h"
#include "platform/time_text.h"
#include "ui/texts.h"

namespace ui {

Clock::Clock(QWidget* parent) : QLabel(texts::kClockStart, parent) {
  setObjectName("Clock");
  // Its accessible name is its text, the time, which Qt announces as it changes.
  setAccessibleDescription(texts::kClockDescription);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFont(platform::ChanceryFont(19));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  timer_.setSingleShot(true);
  // A coarse timer would wake early and poll again just before the second.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Clock::Tick);
  // The first tick comes as soon as the event loop runs, then one per second.
  timer_.start(0);
}

void Clock::Tick() {
  setText(platform::TimeText());
  timer_.start(platform::MsToNextSecond());
}

}  // namespace ui

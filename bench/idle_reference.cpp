// The reference for the idle measurement: a window whose clock label is
// refreshed by a 1 millisecond timer, the classic way of showing the time.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <ctime>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel clock("00:00:00 ");
  clock.setWindowTitle("reference");
  clock.resize(200, 40);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &clock, [&] {
    char text[64];
    const std::time_t t = std::time(nullptr);
    std::strftime(text, sizeof text, "%X", std::localtime(&t));
    clock.setText(text);
  });
  timer.start(1);
  clock.show();
  return app.exec();
}

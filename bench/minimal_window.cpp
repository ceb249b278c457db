// The reference for the start-up measurement: the least a Qt Widgets program
// can show, one plain window of the main window's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(679, 462);
  window.show();
  return app.exec();
}

// The path length dialog: digits only, OK only while there is text, and no
// way out but OK.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace ui {

class LengthDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LengthDialog(QWidget* parent);

  // Shows the dialog modally; the typed text when OK was pressed, nothing
  // when the window manager closed it.
  std::optional<QString> AskLength();

  // Whether a typed character is let into the box: digits and backspace.
  static bool AcceptsKey(QChar key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FocusBox();

  QLineEdit* edit_;
  QPushButton* ok_;
};

}  // namespace ui

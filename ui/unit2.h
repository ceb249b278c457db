// The path length dialog: digits only, OK only while there is text, and the
// typed text handed to the main window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

class TForm1;

class TForm2 : public QDialog {
 public:
  explicit TForm2(TForm1& form1);

  QLineEdit* LabeledEdit1;
  QLabel* EditLabel;
  QPushButton* BitBtn1;

  void BitBtn1Click();
  // Whether a typed character is let into the box: digits and backspace.
  static bool LabeledEdit1KeyPress(QChar key);
  void FormActivate();
  void LabeledEdit1Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TForm1& form1_;
};

}  // namespace ui

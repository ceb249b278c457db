/*
 * Asks for a path length in a modal dialog that is kept and reused. Key presses bound for the box
 * go through the event filter first, and each change of the text switches OK on or off. OK copies
 * the text to the main window's PathLengthText, empties the box for the next path and closes the
 * dialog as accepted.
 */
#include "ui/unit2.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>

#include "platform/fonts.h"
#include "ui/unit1.h"

namespace ui {

// These flags give a title bar without a close button.
TForm2::TForm2(TForm1& form1)
    : QDialog(&form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form1_(form1) {
  setObjectName("Form2");
  setWindowTitle(QStringLiteral("Ввод"));
  setFont(platform::SansFont(11));
  setFixedSize(267, 91);
  move(397, 322);
  setModal(true);

  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setObjectName("LabeledEdit1");
  LabeledEdit1->setGeometry(16, 24, 233, 21);
  LabeledEdit1->installEventFilter(this);

  EditLabel = new QLabel(QStringLiteral("Введите длину пути:"), this);
  EditLabel->setObjectName("LabeledEdit1Label");
  EditLabel->adjustSize();
  // The label must have its final height by now: a height of 15 puts it at 6, so it ends at 21, 3
  // pixels above the box at 24.
  EditLabel->move(16, 24 - 3 - EditLabel->height());
  EditLabel->setBuddy(LabeledEdit1);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(96, 56, 75, 25);
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  // An empty new box emits no textChanged, so the button has to start disabled by hand.
  BitBtn1->setEnabled(false);
  setTabOrder(LabeledEdit1, BitBtn1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(LabeledEdit1, &QLineEdit::textChanged, this, [this] { LabeledEdit1Change(); });
}

// The text is read before clear, which also fires LabeledEdit1Change and so disables OK for the
// next showing.
void TForm2::BitBtn1Click() {
  form1_.PathLengthText = LabeledEdit1->text();
  LabeledEdit1->clear();
  accept();
}

// Only the ASCII digits pass; digits of other scripts, which QChar::isDigit would accept, do not.
bool TForm2::LabeledEdit1KeyPress(QChar key) {
  return key.unicode() == 8 || (key.unicode() >= '0' && key.unicode() <= '9');
}

void TForm2::FormActivate() { LabeledEdit1->setFocus(Qt::ActiveWindowFocusReason); }

void TForm2::LabeledEdit1Change() { BitBtn1->setEnabled(!LabeledEdit1->text().isEmpty()); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabeledEdit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      // Keys of the dialog and of editing, not typed characters.
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Delete:
        return false;
      default:
        break;
    }
    const QString text = key->text();
    // Returning true swallows the key. Arrows carry no text and pass, "7" passes, "a" is stopped,
    // and so is a text of several characters even if all are digits.
    if (!text.isEmpty() && (text.size() != 1 || !LabeledEdit1KeyPress(text.front()))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// This matters when the button has the focus; in the box, the event filter already stops Escape's
// control character.
void TForm2::keyPressEvent(QKeyEvent* event) {
  // There is no way out but OK: Escape does nothing.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TForm2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event comes on losing activation too, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace ui

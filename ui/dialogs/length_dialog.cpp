#include "ui/dialogs/length_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

#include "platform/fonts.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace ui {

namespace {
// Text reaches the box by more ways than typing: Shift+Insert, the context
// menu's paste, the middle button's selection, a drop, an input method (Ctrl+V
// is a control character, which the key filter takes away as it is typed). Whichever way, only
// the digits of it stay, as a typed character is filtered.
class DigitsOnly : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    QString digits;
    digits.reserve(input.size());
    int before = 0;
    for (int i = 0; i < input.size(); ++i) {
      const char16_t c = input.at(i).unicode();
      if (c < u'0' || c > u'9') continue;
      digits += input.at(i);
      if (i < pos) ++before;
    }
    input = digits;
    pos = before;
    return Acceptable;
  }
};
}  // namespace

LengthDialog::LengthDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("LengthDialog");
  setWindowTitle(texts::kLengthCaption);
  setFont(platform::SansFont(11));
  setFixedSize(267, 91);
  move(397, 322);
  setModal(true);

  edit_ = new QLineEdit(this);
  edit_->setObjectName("LengthEdit");
  edit_->setGeometry(16, 24, 233, 21);
  edit_->installEventFilter(this);
  edit_->setValidator(new DigitsOnly(edit_));

  auto* label = new QLabel(texts::kLengthPrompt, this);
  label->setObjectName("LengthLabel");
  label->adjustSize();
  label->move(16, 24 - 3 - label->height());
  label->setBuddy(edit_);

  // Our own painted tick: the style's stock icon would load an icon theme.
  ok_ = new QPushButton(ToolIcon(Picture::Ok), texts::kOk, this);
  ok_->setObjectName("OkButton");
  ok_->setGeometry(96, 56, 75, 25);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  ok_->setEnabled(false);
  setTabOrder(edit_, ok_);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
}

std::optional<QString> LengthDialog::AskLength() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  const QString text = edit_->text();
  edit_->clear();
  return text;
}

bool LengthDialog::AcceptsKey(QChar key) {
  return key.unicode() == 8 || (key.unicode() >= '0' && key.unicode() <= '9');
}

void LengthDialog::FocusBox() { edit_->setFocus(Qt::ActiveWindowFocusReason); }

bool LengthDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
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
    if (!text.isEmpty() && (text.size() != 1 || !AcceptsKey(text.front()))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void LengthDialog::keyPressEvent(QKeyEvent* event) {
  // There is no way out but OK: Escape does nothing.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void LengthDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusBox();
}

void LengthDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusBox();
}

}  // namespace ui

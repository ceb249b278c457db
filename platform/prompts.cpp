#include "platform/prompts.h"

#include <QMessageBox>
#include <stdexcept>

namespace platform {

namespace {
void Show(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
}  // namespace

void QtPrompts::Error(QWidget* owner, const QString& text) {
  Show(owner, QMessageBox::Critical, kAppTitle, text);
}

void QtPrompts::Warning(QWidget* owner, const QString& caption, const QString& text) {
  Show(owner, QMessageBox::Warning, caption, text);
}

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void RunHandler(Prompts& prompts, QWidget* owner, const std::function<void()>& handler) {
  QString message;
  try {
    handler();
    return;
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  }
  prompts.Error(owner, WithFullStop(message));
}

}  // namespace platform

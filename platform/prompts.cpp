#include "platform/prompts.h"

#include <QFileDialog>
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

namespace {
std::optional<QString> RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode,
                                     const QString& preset) {
  QFileDialog dialog(owner);
  dialog.setObjectName(mode == QFileDialog::AcceptSave ? "SaveDialog1" : "OpenDialog1");
  dialog.setAcceptMode(mode);
  dialog.setWindowTitle(mode == QFileDialog::AcceptSave ? QStringLiteral("Сохранить как")
                                                        : QStringLiteral("Открыть"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("rbv"));
  dialog.setNameFilters({QStringLiteral("Файлы сети (*.rbv)"), QStringLiteral("Все файлы (*)")});
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  if (!preset.isEmpty()) dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}
}  // namespace

std::optional<QString> QtPrompts::SaveFileName(QWidget* owner, const QString& preset) {
  return RunFileDialog(owner, QFileDialog::AcceptSave, preset);
}

std::optional<QString> QtPrompts::OpenFileName(QWidget* owner) {
  return RunFileDialog(owner, QFileDialog::AcceptOpen, QString());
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

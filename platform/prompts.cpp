#include "platform/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {
void Show(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
          Qt::WindowFlags extra = {}) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  box.setWindowFlags(box.windowFlags() | extra);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
}  // namespace

void QtPrompts::Error(QWidget* owner, const QString& text) {
  Show(owner, QMessageBox::Critical, texts_.errorCaption, text);
}

void QtPrompts::Warning(QWidget* owner, const QString& caption, const QString& text) {
  Show(owner, QMessageBox::Warning, caption, text, Qt::WindowStaysOnTopHint);
}

std::optional<QString> QtPrompts::RunFileDialog(QWidget* owner, bool save, const QString& preset) {
  QFileDialog dialog(owner);
  dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setWindowTitle(save ? texts_.saveCaption : texts_.openCaption);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(texts_.defaultSuffix);
  dialog.setNameFilters(texts_.nameFilters);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  if (!preset.isEmpty()) dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompts::SaveFileName(QWidget* owner, const QString& preset) {
  return RunFileDialog(owner, true, preset);
}

std::optional<QString> QtPrompts::OpenFileName(QWidget* owner) {
  return RunFileDialog(owner, false, QString());
}

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

}  // namespace platform

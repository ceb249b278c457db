#include "platform/prompts.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSettings>
#include <QWindow>

namespace platform {

namespace {
void Show(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
          Qt::WindowFlags extra = {}) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  // A message may quote a file or its name, which must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // QMessageBox keeps its own widget flags; the hint has to reach its window.
  box.winId();
  box.windowHandle()->setFlags(box.windowHandle()->flags() | extra);
  box.exec();
}

// A platform theme (GTK's, with qt6-gtk-platformtheme) would otherwise show
// its own dialog in the system's language rather than the program's Russian.
void KeepQtDialog(QFileDialog& dialog) { dialog.setOption(QFileDialog::DontUseNativeDialog); }

// What every file dialog of the window shares.
void Prepare(QFileDialog& dialog, const char* name, QFileDialog::AcceptMode mode,
             const QString& caption, const QStringList& filters) {
  // Comes first because Qt wants this option set before the dialog's other properties.
  KeepQtDialog(dialog);
  dialog.setObjectName(name);
  dialog.setAcceptMode(mode);
  dialog.setWindowTitle(caption);
  dialog.setNameFilters(filters);
  dialog.setSizeGripEnabled(true);
}

constexpr const char* kFolderKey = "files/folder";

// Qt's own provider tells a file's type and icon by reading its first bytes,
// on the window's thread, for every file the dialog lists: a slow or stuck
// file in the folder would stop the window. Here both go by the name alone.
class NamesOnlyIcons : public QFileIconProvider {
 public:
  NamesOnlyIcons() { setOptions(DontUseCustomDirectoryIcons); }

  QIcon icon(const QFileInfo& info) const override {
    return info.isDir() ? QFileIconProvider::icon(Folder) : QFileIconProvider::icon(File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QFileIconProvider::type(info);
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
  }
};
}  // namespace

QtPrompts::~QtPrompts() = default;

void QtPrompts::StartInFolder(QFileDialog& dialog) {
  if (!icons_) icons_ = std::make_unique<NamesOnlyIcons>();
  dialog.setIconProvider(icons_.get());
  if (!folder_)
    folder_ = settings_.isEmpty() ? QString()
                                  : QSettings(settings_, settings_).value(kFolderKey).toString();
  if (!folder_->isEmpty() && QFileInfo(*folder_).isDir()) dialog.setDirectory(*folder_);
}

std::optional<QString> QtPrompts::Chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().front();
  FileTaken(chosen);
  return chosen;
}

void QtPrompts::FileTaken(const QString& fileName) {
  folder_ = QFileInfo(fileName).absolutePath();
  if (!settings_.isEmpty()) QSettings(settings_, settings_).setValue(kFolderKey, *folder_);
}

void QtPrompts::Error(QWidget* owner, const QString& text) {
  Show(owner, QMessageBox::Critical, texts_.errorCaption, text);
}

void QtPrompts::Warning(QWidget* owner, const QString& caption, const QString& text) {
  Show(owner, QMessageBox::Warning, caption, text, Qt::WindowStaysOnTopHint);
}

std::optional<QString> QtPrompts::RunFileDialog(QWidget* owner, bool save, const QString& preset) {
  QFileDialog dialog(owner);
  Prepare(dialog, save ? "SaveDialog" : "OpenDialog",
          save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
          save ? texts_.saveCaption : texts_.openCaption, texts_.nameFilters);
  StartInFolder(dialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(texts_.defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // Opening only reads: the dialog may not move, rename or delete files.
  dialog.setOption(QFileDialog::ReadOnly, !save);
  if (!preset.isEmpty()) dialog.selectFile(preset);
  return Chosen(dialog);
}

std::optional<QString> QtPrompts::SaveFileName(QWidget* owner, const QString& preset) {
  return RunFileDialog(owner, true, preset);
}

std::optional<QString> QtPrompts::OpenFileName(QWidget* owner) {
  return RunFileDialog(owner, false, QString());
}

std::optional<QString> QtPrompts::RunSaveAs(QWidget* owner, const char* name,
                                            const QString& caption, const QStringList& filters) {
  QFileDialog dialog(owner);
  Prepare(dialog, name, QFileDialog::AcceptSave, caption, filters);
  StartInFolder(dialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  auto suffixOf = [](const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return QString();
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
    return filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
  };
  if (!filters.isEmpty()) dialog.setDefaultSuffix(suffixOf(filters[0]));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  return Chosen(dialog);
}

std::optional<QString> QtPrompts::SavePictureName(QWidget* owner) {
  return RunSaveAs(owner, "PictureDialog", texts_.pictureCaption, texts_.pictureFilters);
}

std::optional<QString> QtPrompts::ExportFileName(QWidget* owner) {
  return RunSaveAs(owner, "ExportDialog", texts_.exportCaption, texts_.exportFilters);
}

std::optional<QString> QtPrompts::ImportFileName(QWidget* owner) {
  QFileDialog dialog(owner);
  Prepare(dialog, "ImportDialog", QFileDialog::AcceptOpen, texts_.importCaption,
          texts_.importFilters);
  StartInFolder(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly, true);
  return Chosen(dialog);
}

// The comparison is by character code: letters, digits and "?" sort after "." and gain a stop,
// while "!", ")" and "." itself do not. An empty message comes back unchanged, and the first test
// also keeps back() from being called on it.
QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

}  // namespace platform

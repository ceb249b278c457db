// The message boxes and file dialogs the window asks through, so that tests
// can answer them without a modal loop.
#pragma once

#include <QAbstractFileIconProvider>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFileDialog;
#include <memory>
#include <optional>
#include <utility>

namespace platform {

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Error icon, OK, captioned with the application title.
  virtual void Error(QWidget* owner, const QString& text) = 0;
  // Warning icon, OK only, application-modal and above other windows, as a
  // system-modal box is.
  virtual void Warning(QWidget* owner, const QString& caption, const QString& text) = 0;
  // The network file dialogs; nothing when cancelled. The save dialog offers
  // the preset name and asks before overwriting; the open dialog also takes
  // the name of a file that does not exist.
  virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) = 0;
  virtual std::optional<QString> OpenFileName(QWidget* owner) = 0;
  // A picture file; the chosen filter's suffix is added when the name has none.
  virtual std::optional<QString> SavePictureName(QWidget* owner) = 0;
  // Another tool's file to read the network from, and one to write it to
  // (the chosen filter's suffix added as for a picture).
  virtual std::optional<QString> ImportFileName(QWidget* owner) = 0;
  virtual std::optional<QString> ExportFileName(QWidget* owner) = 0;
  // The length of a new path as typed; nothing when the dialog was closed
  // otherwise than by its OK button.
  virtual std::optional<QString> PathLength(QWidget* owner) = 0;
  // A file was taken otherwise than through a dialog (the command line, a
  // drop): the next file dialog starts in its folder.
  virtual void FileTaken(const QString& fileName) { static_cast<void>(fileName); }
};

// The words of the real boxes and dialogs, which the window layer supplies.
struct PromptTexts {
  QString errorCaption;
  QString saveCaption, openCaption;
  QString defaultSuffix;
  QStringList nameFilters;
  QString pictureCaption;
  // Each filter's first pattern gives its suffix: "Name (*.png)".
  QStringList pictureFilters;
  QString importCaption;
  QStringList importFilters;
  QString exportCaption;
  QStringList exportFilters;
};

// The message boxes and file dialogs as Qt shows them; the window layer
// adds its own length dialog.
// Every file dialog starts in the folder of the file last chosen in one or
// otherwise taken; with `settings` named (organisation and application of a
// QSettings) that folder is kept for the next run, read at the first dialog.
class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(PromptTexts texts, QString settings = {})
      : texts_(std::move(texts)), settings_(std::move(settings)) {}
  ~QtPrompts() override;

  void Error(QWidget* owner, const QString& text) override;
  void Warning(QWidget* owner, const QString& caption, const QString& text) override;
  std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) override;
  std::optional<QString> OpenFileName(QWidget* owner) override;
  std::optional<QString> SavePictureName(QWidget* owner) override;
  std::optional<QString> ImportFileName(QWidget* owner) override;
  std::optional<QString> ExportFileName(QWidget* owner) override;
  void FileTaken(const QString& fileName) override;

 private:
  // The dialog made ready to start where the last one left off, listing
  // files without reading them, and what it gave, remembered.
  void StartInFolder(QFileDialog& dialog);
  std::optional<QString> Chosen(QFileDialog& dialog);
  std::optional<QString> RunFileDialog(QWidget* owner, bool save, const QString& preset);
  // A save dialog whose suffix follows the chosen filter.
  std::optional<QString> RunSaveAs(QWidget* owner, const char* name, const QString& caption,
                                   const QStringList& filters);

  PromptTexts texts_;
  QString settings_;
  std::optional<QString> folder_;  // none until read from the settings
  std::unique_ptr<QAbstractFileIconProvider> icons_;
};

// Adds a full stop when the last character sorts after ".", as the error box does.
QString WithFullStop(const QString& message);

}  // namespace platform

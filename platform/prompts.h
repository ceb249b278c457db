// The message boxes and file dialogs the window asks through, so that tests
// can answer them without a modal loop.
#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

namespace platform {

inline const QString kAppTitle = QStringLiteral("Ребровик");

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Error icon, OK, captioned with the application title.
  virtual void Error(QWidget* owner, const QString& text) = 0;
  // Warning icon, OK only, modal to the owner.
  virtual void Warning(QWidget* owner, const QString& caption, const QString& text) = 0;
  // The network file dialogs; nothing when cancelled. The save dialog offers
  // the preset name and asks before overwriting; the open dialog also takes
  // the name of a file that does not exist.
  virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) = 0;
  virtual std::optional<QString> OpenFileName(QWidget* owner) = 0;
};

class QtPrompts : public Prompts {
 public:
  void Error(QWidget* owner, const QString& text) override;
  void Warning(QWidget* owner, const QString& caption, const QString& text) override;
  std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) override;
  std::optional<QString> OpenFileName(QWidget* owner) override;
};

// Adds a full stop when the last character sorts after ".", as the error box does.
QString WithFullStop(const QString& message);

// Runs one event handler; an error escaping it ends the handler and is shown
// in the error box, and the program goes on.
void RunHandler(Prompts& prompts, QWidget* owner, const std::function<void()>& handler);

}  // namespace platform

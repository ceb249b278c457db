// The message boxes and file dialogs the window asks through, so that tests
// can answer them without a modal loop.
#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

namespace platform {

inline const QString kAppTitle = QStringLiteral("Ребровик");

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Error icon, OK, captioned with the application title.
  virtual void Error(QWidget* owner, const QString& text) = 0;
  // Warning icon, OK only, modal to the owner.
  virtual void Warning(QWidget* owner, const QString& caption, const QString& text) = 0;
};

class QtPrompts : public Prompts {
 public:
  void Error(QWidget* owner, const QString& text) override;
  void Warning(QWidget* owner, const QString& caption, const QString& text) override;
};

// Adds a full stop when the last character sorts after ".", as the error box does.
QString WithFullStop(const QString& message);

// Runs one event handler; an error escaping it ends the handler and is shown
// in the error box, and the program goes on.
void RunHandler(Prompts& prompts, QWidget* owner, const std::function<void()>& handler);

}  // namespace platform

// The event loop's edge: every handler runs through it. An error that
// escapes the handler ends it and is shown in the error box; the program goes
// on with what the handler had changed. The command line says the same words.
#pragma once

#include <QWidget>
#include <exception>
#include <utility>

#include "model/errors.h"
#include "platform/prompts.h"
#include "platform/repainter.h"
#include "ui/texts.h"

namespace ui {

// Runs the handler; what an error that escapes it says, or a null string.
template <class Handler>
QString FailureOf(Handler&& handler) {
  try {
    handler();
  } catch (const model::Error& e) {
    return texts::MessageFor(e);
  } catch (const std::exception& e) {
    // Out of memory, or a fault of ours: this command stops, the program
    // and the network being edited go on.
    return texts::MessageFor(e);
  }
  return {};
}

class ErrorEdge {
 public:
  ErrorEdge(QWidget* owner, platform::Prompts& prompts, platform::Repainter& repainter)
      : owner_(owner), prompts_(prompts), repainter_(repainter) {}

  template <class Handler>
  void Run(Handler&& handler) {
    repainter_.HandlerStarts();
    const QString message = FailureOf(std::forward<Handler>(handler));
    repainter_.HandlerEnds();
    if (!message.isNull()) prompts_.Error(owner_, platform::WithFullStop(message));
  }

 private:
  QWidget* owner_;
  platform::Prompts& prompts_;
  platform::Repainter& repainter_;
};

}  // namespace ui

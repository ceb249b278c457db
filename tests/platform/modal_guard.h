// Answers modal dialogs and menus from timers inside their loops, each with a
// deadline, so that a test which meets an unexpected dialog fails instead of
// waiting for a person.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

// How long a test waits for anything before it fails.
inline constexpr int kDeadlineMs = 5000;

// Runs steps from inside modal loops, each with a deadline; and closes any
// modal widget or popup left open longer than the deadline, failing the test.
class ModalGuard {
 public:
  explicit ModalGuard(int deadlineMs = kDeadlineMs);
  ~ModalGuard();

  // Runs act once, as soon as ready() holds; fails naming `what` when that
  // has not happened within the deadline.
  void OnceReady(std::string what, std::function<bool()> ready, std::function<void()> act);
  // Fails for each step whose moment never came; forgets them.
  void ExpectAllDone();
  // Closes every modal dialog and popup still open.
  static void CloseModals();

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
    QElapsedTimer since;
    bool done = false;
  };
  void Poll();
  void Watch();

  int deadlineMs_;
  QObject owner_;
  QTimer* poll_;
  QTimer* watchdog_;
  std::vector<std::shared_ptr<Step>> steps_;
  QPointer<QWidget> open_;  // the modal widget or popup up since openSince_
  QElapsedTimer openSince_;
};

}  // namespace platform::testing

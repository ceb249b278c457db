/*
 * Drives modal widgets from two timers that fire inside whatever event loop is running. The poll
 * tries the waiting steps every 2 ms, and the watchdog looks every 20 ms at the popup or modal
 * widget on top. Past the shared deadline either one records a failure and closes what is open, so
 * that a blocked exec() returns and the test goes on. Without a running event loop neither does
 * anything, and a step then stays queued until ExpectAllDone reports it.
 */
#include "tests/platform/modal_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

namespace platform::testing {

// The timers are children of owner_, which is also the context of the connections, so both end
// with the guard. The poll is not started here, as there are no steps yet.
ModalGuard::ModalGuard(int deadlineMs)
    : deadlineMs_(deadlineMs), poll_(new QTimer(&owner_)), watchdog_(new QTimer(&owner_)) {
  owner_.setObjectName("ModalGuard");
  poll_->setInterval(2);
  QObject::connect(poll_, &QTimer::timeout, &owner_, [this] { Poll(); });
  watchdog_->setInterval(20);
  QObject::connect(watchdog_, &QTimer::timeout, &owner_, [this] { Watch(); });
  watchdog_->start();
}

ModalGuard::~ModalGuard() = default;

void ModalGuard::OnceReady(std::string what, std::function<bool()> ready,
                           std::function<void()> act) {
  auto step = std::make_shared<Step>();
  step->what = std::move(what);
  step->ready = std::move(ready);
  step->act = std::move(act);
  step->since.start();
  steps_.push_back(std::move(step));
  poll_->start();
}

void ModalGuard::Poll() {
  // A copy: an act may add steps or run a nested loop that polls again.
  const std::vector<std::shared_ptr<Step>> steps = steps_;
  // The copied pointers also keep a step alive if its act clears steps_.
  for (const std::shared_ptr<Step>& s : steps) {
    if (s->done) continue;
    if (s->ready()) {
      // Marked before act runs, because a nested loop polls the same step again and would
      // otherwise repeat it.
      s->done = true;
      // A timer is not fired again while its own slot runs, so restarted it
      // keeps polling inside a modal loop that act opens.
      poll_->start();
      s->act();
    } else if (s->since.elapsed() > deadlineMs_) {
      s->done = true;
      ADD_FAILURE() << "waited " << deadlineMs_ << " ms for " << s->what;
      CloseModals();
    }
  }
  std::erase_if(steps_, [](const std::shared_ptr<Step>& s) { return s->done; });
  if (steps_.empty()) poll_->stop();
}

void ModalGuard::ExpectAllDone() {
  for (const std::shared_ptr<Step>& s : steps_) {
    if (!s->done) ADD_FAILURE() << "the moment never came for " << s->what;
  }
  steps_.clear();
  poll_->stop();
}

void ModalGuard::Watch() {
  QWidget* up = QApplication::activePopupWidget();
  if (up == nullptr) up = QApplication::activeModalWidget();
  // A change of the widget on top restarts the clock, so a box opened over a dialog gets a full
  // deadline, and so does the dialog once the box is gone.
  if (up != open_) {
    open_ = up;
    openSince_.start();
    return;
  }
  if (up == nullptr || openSince_.elapsed() <= deadlineMs_) return;
  ADD_FAILURE() << "a " << up->metaObject()->className() << " named '"
                << up->objectName().toStdString() << "' captioned '"
                << up->windowTitle().toStdString() << "' stayed open for " << deadlineMs_
                << " ms; closing it";
  CloseModals();
}

void ModalGuard::CloseModals() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  // The limit gets past a widget that refuses to close or is opened again.
  for (int i = 0; i < 10; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) break;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }
}

}  // namespace platform::testing

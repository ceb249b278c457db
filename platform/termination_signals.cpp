/*
 * Termination signals travel as single bytes through a non-blocking pipe from the handler to the
 * event loop, where Drain emits them. The constructor publishes the write end before installing
 * the handler; the destructor restores default dispositions before closing the pipe.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "formats/file_io.h"

namespace platform {

namespace {

// The write end for the handler, which can reach nothing else.
volatile sig_atomic_t writeEnd = -1;

extern "C" void OnSignal(int signal) {
  // The write may change errno under the code the signal interrupted.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal the loop will see.
  [[maybe_unused]] const ssize_t n = ::write(writeEnd, &number, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // On failure notifier_ stays null, the dispositions stay untouched and the destructor does
  // nothing.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  writeEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : formats::kTerminationSignals) ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (notifier_ == nullptr) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int s : formats::kTerminationSignals) ::sigaction(s, &action, nullptr);
  writeEnd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationSignals::Drain() {
  unsigned char numbers[16];
  ssize_t n;
  // Reads until the empty pipe gives -1 instead of blocking: 20 waiting bytes come as 16, then 4.
  while ((n = ::read(pipe_[0], numbers, sizeof numbers)) > 0) {
    for (ssize_t i = 0; i < n; ++i) emit received(numbers[i]);
  }
}

}  // namespace platform

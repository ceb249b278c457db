// SIGTERM, SIGINT and SIGHUP brought into the event loop: a signal handler
// may do almost nothing safely, so it only writes the signal's number into a
// pipe, and the loop announces it once the running handler is done (a save
// in progress finishes or fails cleanly first).
#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace platform {

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // One at a time: the signals have one disposition per process.
  explicit TerminationSignals(QObject* parent);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 signals:
  void received(int signal);

 private:
  void Drain();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform

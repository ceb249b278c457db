// Reading a network from a file without making the window wait: the read and
// the check run on a thread of their own, which nothing ever waits for, and
// what they give comes back through the event loop, or is dropped when it is
// no longer wanted. A read that takes long shows its progress and a way to
// cancel it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/network.h"
#include "ui/files/file_name.h"

namespace ui {

class ReadingProgress;

// The whole file's bytes, as formats::ReadFileText gives them, within limit.
using ReadFunction = std::string (*)(const std::string& name, std::size_t limit);
// A format's reader: the network the bytes hold; throws model::Error.
using NetworkReader = model::Network (*)(std::string_view bytes);

// The file read and checked whole at once, on the calling thread: the same
// steps a FileReading takes on its own. Throws model::Error.
model::Network ReadNetwork(const FileName& name, NetworkReader reader);

// How a read ended: the network, or the error that stopped it.
struct ReadOutcome {
  FileName name;
  std::optional<model::Network> network;
  std::exception_ptr error;
};

class FileReading : public QObject {
  Q_OBJECT

 public:
  // The progress shows this long after a read starts, if it is still going.
  static constexpr int kProgressDelayMs = 500;

  // window: what the progress belongs to, and whose keys it takes too.
  explicit FileReading(QWidget* window);
  ~FileReading() override;
  FileReading(const FileReading&) = delete;
  FileReading& operator=(const FileReading&) = delete;

  // Starts reading; a read under way is cancelled first.
  void Start(const FileName& name, NetworkReader reader);
  // The read under way is forgotten: whatever it gives is dropped.
  void Cancel();
  // From Start until its outcome is handed over or the read is cancelled.
  bool Busy() const { return job_ != nullptr || pending_.has_value(); }

  // While one lives, an outcome that comes in waits, as it does for a dialog.
  class HandOverHeld {
   public:
    explicit HandOverHeld(FileReading& reading) : reading_(reading) { ++reading_.held_; }
    ~HandOverHeld() { --reading_.held_; }
    HandOverHeld(const HandOverHeld&) = delete;
    HandOverHeld& operator=(const HandOverHeld&) = delete;

   private:
    FileReading& reading_;
  };

  // Tests slow a read down with their own; formats::ReadFileText otherwise.
  void SetReadFunction(ReadFunction read) { read_ = read; }

 signals:
  // On the window's thread, and only while no dialog, menu or held button
  // is under way, so that what takes the network finds the window at rest.
  void ended(const ui::ReadOutcome& outcome);

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct Job;
  class DoneEvent;

  void ShowProgress();
  void HandOverWhenAtRest();
  void Forget();

  QWidget* window_;
  ReadFunction read_;
  std::shared_ptr<Job> job_;  // the read under way
  FileName name_;             // its file
  std::optional<ReadOutcome> pending_;
  QTimer progressDelay_;
  QTimer restPoll_;
  QPointer<ReadingProgress> progress_;
  int held_ = 0;  // HandOverHeld under way
};

}  // namespace ui

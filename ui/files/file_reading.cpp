#include "ui/files/file_reading.h"

#include <QApplication>
#include <QEvent>
#include <mutex>
#include <thread>
#include <utility>

#include "formats/file_io.h"
#include "model/errors.h"
#include "ui/files/reading_progress.h"

namespace ui {

namespace {
// The format's reader over the file's bytes; a refusal learns which file it
// is about, so that its message can name it.
model::Network Parse(const std::string& name, NetworkReader reader, std::string_view bytes) {
  try {
    return reader(bytes);
  } catch (model::Error& e) {
    e.SetFile(name);
    throw;
  }
}
}  // namespace

model::Network ReadNetwork(const FileName& name, NetworkReader reader) {
  return Parse(name.Bytes(), reader, formats::ReadFileText(name.Bytes(), formats::kMaxFileBytes));
}

// Shared by the window and the reading thread. The thread may outlive the
// window and the application: a read can stay blocked in the kernel until
// the process ends, and nobody waits for it.
struct FileReading::Job {
  // Set before the thread starts, and never changed.
  std::string name;
  NetworkReader reader;
  ReadFunction read;

  std::mutex mutex;
  // Null once nobody wants the outcome. While the thread holds the mutex
  // with it set, the receiver is alive, and so is the application that owns
  // it: the thread checks the network and posts it back only then.
  FileReading* receiver;
};

class FileReading::DoneEvent : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }

  DoneEvent(std::shared_ptr<Job> job, std::optional<model::Network> network,
            std::exception_ptr error)
      : QEvent(Kind()), job(std::move(job)), network(std::move(network)), error(error) {}

  const std::shared_ptr<Job> job;  // kept, so no later job takes its address
  std::optional<model::Network> network;
  std::exception_ptr error;
};

FileReading::FileReading(QWidget* window)
    : QObject(window), window_(window), read_(&formats::ReadFileText) {
  progressDelay_.setSingleShot(true);
  progressDelay_.setInterval(kProgressDelayMs);
  connect(&progressDelay_, &QTimer::timeout, this, &FileReading::ShowProgress);
  restPoll_.setInterval(50);
  connect(&restPoll_, &QTimer::timeout, this, &FileReading::HandOverWhenAtRest);
}

FileReading::~FileReading() { Forget(); }

void FileReading::Start(const FileName& name, NetworkReader reader) {
  Cancel();
  auto job = std::make_shared<Job>();
  job->name = name.Bytes();
  job->reader = reader;
  job->read = read_;
  job->receiver = this;
  {
    // The thread never takes the termination signals: they reach the
    // window's thread, which takes them in its event loop, or holds them
    // during a save.
    const formats::TerminationSignalsHeld held;
    std::thread([job] {
      std::string bytes;
      std::exception_ptr error;
      try {
        bytes = job->read(job->name, formats::kMaxFileBytes);
      } catch (...) {
        error = std::current_exception();
      }
      const std::lock_guard lock(job->mutex);
      if (job->receiver == nullptr) return;
      std::optional<model::Network> network;
      if (!error) {
        try {
          network = Parse(job->name, job->reader, bytes);
        } catch (...) {
          error = std::current_exception();
        }
      }
      QCoreApplication::postEvent(job->receiver, new DoneEvent(job, std::move(network), error));
    }).detach();
  }
  job_ = std::move(job);
  name_ = name;
  progressDelay_.start();
}

void FileReading::Cancel() {
  Forget();
  pending_.reset();
  restPoll_.stop();
}

void FileReading::Forget() {
  progressDelay_.stop();
  if (progress_ != nullptr) progress_->hide();
  if (job_ == nullptr) return;
  {
    // Waits at most for a check in progress, which is bounded, never for
    // the read itself.
    const std::lock_guard lock(job_->mutex);
    job_->receiver = nullptr;
  }
  job_.reset();
}

void FileReading::customEvent(QEvent* event) {
  if (event->type() != DoneEvent::Kind()) return;
  auto* done = static_cast<DoneEvent*>(event);
  // Posted just before a cancel, or by a read a later one replaced.
  if (done->job != job_) return;
  Forget();
  pending_ = ReadOutcome{name_, std::move(done->network), done->error};
  HandOverWhenAtRest();
}

void FileReading::ShowProgress() {
  if (job_ == nullptr) return;
  if (progress_ == nullptr) {
    progress_ = new ReadingProgress(window_);
    connect(progress_, &ReadingProgress::cancelled, this, &FileReading::Cancel);
  }
  progress_->ShowFor(name_);
}

void FileReading::HandOverWhenAtRest() {
  if (!pending_) return;
  // A dialog's or a menu's own loop, a gesture whose button is still down,
  // or a save waiting for the disk, would find the network changed under it
  // when it goes on.
  if (held_ > 0 || QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr ||
      QGuiApplication::mouseButtons() != Qt::NoButton) {
    restPoll_.start();
    return;
  }
  restPoll_.stop();
  const ReadOutcome outcome = std::move(*pending_);
  pending_.reset();
  emit ended(outcome);
}

}  // namespace ui

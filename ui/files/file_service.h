// The network's files: the name chosen last, and the ways a network comes
// in and goes out (the Save and Open buttons, a name from the command line, a
// dropped file, picture export), each through the table of formats. What the
// window opens is read off its thread; the command line reads at once,
// with no window but for a picture.
#pragma once

#include <unistd.h>

#include <QMimeData>
#include <QObject>
#include <QString>
#include <QWidget>
#include <string_view>

#include "model/network.h"
#include "platform/prompts.h"
#include "platform/repainter.h"
#include "ui/document/network_document.h"
#include "ui/error_edge.h"
#include "ui/files/file_name.h"
#include "ui/files/file_reading.h"

namespace drawing {
class TreeStage;
}  // namespace drawing

namespace ui {

struct NetworkFormat;
struct PictureFormat;

// For the command line, which runs no event loop. The network format that
// writes `out`, or none when `out` names a picture; known before anything
// is read. Throws model::Error NoWriter for a name that neither writes.
const NetworkFormat* ConversionTo(const FileName& out);
// The file's network, read and checked whole at once on this thread through
// the reader its name picks. Throws model::Error.
model::Network ReadNow(const FileName& fileName);
// Writes the bytes so that the file they replace survives any failure, the
// disk waited for on this thread: there is no window to keep going.
void WriteFileNow(const FileName& name, std::string_view bytes);

class FileService : public QObject {
  Q_OBJECT

 public:
  // area: what picture export draws; edge: where a read's end is taken in.
  FileService(QWidget* window, QWidget* area, platform::Repainter& repainter,
              NetworkDocument& document, platform::Prompts& prompts, ErrorEdge& edge);

  void Save();
  // Open, Import, a drop and a name at start begin a read and return; a read
  // under way is cancelled by the next. The read's name is taken, as the
  // next save's preset, when it ends, whether it loads or fails.
  void Open();
  // Another tool's graph in, as one step like a load; the network out to one.
  void Import();
  void ExportNetwork();
  // A name from outside, read as Open reads it; not an undo step, unless the
  // network was changed while it was read.
  void OpenAtStart(const FileName& fileName);
  // The same read at once on this thread, for the command line.
  void OpenNow(const FileName& fileName);
  // From the start of a read until the network it gave is taken, or the
  // read fails or is cancelled.
  bool Reading() const { return reading_->Busy(); }
  // Tests slow the disk down with their own; fsync otherwise.
  void SetDiskSync(int (*sync)(int fd)) { diskSync_ = sync; }
  // Whether a drag carries a file this takes, refused before it is dropped
  // otherwise.
  bool TakesDrop(const QMimeData* mime) const;
  void Drop(const QMimeData* mime);
  // stage: the step of the tree's growth the area shows, if any.
  void ExportPicture(const drawing::TreeStage* stage = nullptr);
  // Whether pictures show the circles' numbers, as the window does.
  void ShowNumbers(bool shown) { numbers_ = shown; }
  // Reads one file and writes its picture to another, in the format its
  // suffix names.
  void ConvertToPicture(const FileName& in, const FileName& out);

 signals:
  // A file was read and checked whole; nothing has changed yet.
  void networkRead(const model::Network& network);

 private:
  // The bytes to the file, safely (formats::WriteFileSafely), the window kept
  // going while the disk takes them.
  void WriteFile(const FileName& name, std::string_view bytes);
  // Reads and checks the whole file before anything changes, so a file that
  // cannot be loaded costs the network being edited nothing.
  void Load(const FileName& fileName, bool atStart = false);
  void TakeRead(const ReadOutcome& outcome);
  void WritePicture(const FileName& name, const PictureFormat& format,
                    const drawing::TreeStage* stage = nullptr);

  QWidget* window_;
  QWidget* area_;
  platform::Repainter& repainter_;
  NetworkDocument& document_;
  platform::Prompts& prompts_;
  ErrorEdge& edge_;
  FileReading* reading_;
  int (*diskSync_)(int fd) = ::fsync;
  bool readAtStart_ = false;
  bool numbers_ = false;
  bool changedWhileRead_ = false;
  FileName fileName_;
};

}  // namespace ui

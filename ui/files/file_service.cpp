#include "ui/files/file_service.h"

#include <QEventLoop>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <thread>

#include <unistd.h>

#include "formats/file_io.h"
#include "model/errors.h"
#include "ui/files/formats.h"

namespace ui {

namespace {

// A local file named as a network file of the table is named. Its name is
// the bytes the link spells, which need not be text.
FileName DroppedFile(const QMimeData* mime) {
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  const FileName name = FileName::FromBytes(
      QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1())
          .toStdString());
  const NetworkFormat* format = NetworkFormatOf(name.Text());
  return format != nullptr && format->format->read != nullptr ? name : FileName();
}

// Waits for the disk on a thread of its own while the window's event loop
// goes on without taking user input: the window paints and its clock ticks
// however slow the disk is, and nothing the user does starts meanwhile. The
// save itself, its signals held back included, stays on the window's thread.
int SyncKeepingWindowGoing(int (*sync)(int), int fd) {
  QEventLoop loop;
  std::atomic<bool> done = false;
  int error = 0;
  std::thread disk([&] {
    error = sync(fd) == 0 ? 0 : errno;
    done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Ends early if the program is asked to end; the disk is still waited for.
  if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  disk.join();
  return error;
}

}  // namespace

void FileService::WriteFile(const FileName& name, std::string_view bytes) {
  // A read that ends meanwhile is taken in once the file is written, so the
  // network and the name stay as they are until the save is over.
  const FileReading::HandOverHeld held(*reading_);
  int (*const sync)(int) = diskSync_;
  formats::WriteFileSafely(name.Bytes(), bytes, nullptr,
                           [sync](int fd) { return SyncKeepingWindowGoing(sync, fd); });
}

const NetworkFormat* ConversionTo(const FileName& out) {
  const NetworkFormat* network = NetworkWriterFor(out.Text());
  if (network == nullptr && PictureFormatNamed(out.Text()) == nullptr) {
    throw model::Error::NoWriter(out.Bytes());
  }
  return network;
}

model::Network ReadNow(const FileName& fileName) {
  return ReadNetwork(fileName, NetworkReaderFor(fileName).format->read);
}

void WriteFileNow(const FileName& name, std::string_view bytes) {
  formats::WriteFileSafely(name.Bytes(), bytes);
}

FileService::FileService(QWidget* window, QWidget* area, platform::Repainter& repainter,
                         NetworkDocument& document, platform::Prompts& prompts, ErrorEdge& edge)
    : QObject(window),
      window_(window),
      area_(area),
      repainter_(repainter),
      document_(document),
      prompts_(prompts),
      edge_(edge),
      reading_(new FileReading(window)) {
  connect(reading_, &FileReading::ended, this, &FileService::TakeRead);
  connect(&document, &NetworkDocument::changed, this, [this] { changedWhileRead_ = true; });
}

void FileService::Save() {
  const std::optional<QString> name = prompts_.SaveFileName(window_, fileName_.Text());
  if (!name) return;
  // The preset taken as it stands keeps its bytes, which its text may not.
  if (*name != fileName_.Text()) fileName_ = *name;
  WriteFile(fileName_, NetworkFile().format->write(document_.Network()));
}

void FileService::Open() {
  const std::optional<QString> name = prompts_.OpenFileName(window_);
  if (name) Load(*name);
}

void FileService::Import() {
  const std::optional<QString> name = prompts_.ImportFileName(window_);
  if (name) Load(*name);
}

void FileService::ExportNetwork() {
  const std::optional<QString> name = prompts_.ExportFileName(window_);
  if (!name) return;
  const NetworkFormat* format = NetworkWriterFor(*name);
  if (format == nullptr) throw model::Error::NoWriter(FileName(*name).Bytes());
  WriteFile(*name, format->format->write(document_.Network()));
}

void FileService::Load(const FileName& fileName, bool atStart) {
  reading_->Cancel();
  readAtStart_ = atStart;
  changedWhileRead_ = false;
  // A name without a suffix of the table is read as a network file, as the
  // Open dialog's "all files" lets one be chosen.
  const NetworkFormat* format = nullptr;
  try {
    format = &NetworkReaderFor(fileName);
  } catch (const model::Error&) {
    // Refused before reading: the name is taken as a failed read takes it.
    fileName_ = fileName.Absolute();
    throw;
  }
  reading_->Start(fileName, format->format->read);
}

void FileService::TakeRead(const ReadOutcome& outcome) {
  edge_.Run([&] {
    // Kept from the root, so that a save goes where the file came from
    // wherever the name was relative to.
    fileName_ = outcome.name.Absolute();
    if (outcome.error) std::rethrow_exception(outcome.error);
    // At start a load is where the history begins, unless the user has
    // changed the network meanwhile: their steps stay, and this is one more.
    const bool begins = readAtStart_ && !changedWhileRead_;
    emit networkRead(*outcome.network);
    if (begins) document_.UndoStack()->clear();
  });
}

void FileService::OpenAtStart(const FileName& fileName) {
  prompts_.FileTaken(fileName.Absolute().Text());
  Load(fileName, true);
}

void FileService::OpenNow(const FileName& fileName) {
  fileName_ = fileName;
  emit networkRead(ReadNow(fileName));
  document_.UndoStack()->clear();
}

bool FileService::TakesDrop(const QMimeData* mime) const { return !DroppedFile(mime).IsEmpty(); }

void FileService::Drop(const QMimeData* mime) {
  const FileName name = DroppedFile(mime);
  if (name.IsEmpty()) return;
  prompts_.FileTaken(name.Text());
  Load(name);
}

void FileService::ExportPicture(const drawing::TreeStage* stage) {
  const std::optional<QString> name = prompts_.SavePictureName(window_);
  if (name) WritePicture(*name, PictureFormatOf(*name), stage);
}

void FileService::WritePicture(const FileName& name, const PictureFormat& format,
                               const drawing::TreeStage* stage) {
  // The picture as the window shows it once a repaint asked for is done.
  repainter_.RepaintIfPending();
  const QByteArray bytes = format.make(
      {area_, document_.Network(), window_->font(), repainter_.WindowColor(), stage, numbers_});
  WriteFile(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void FileService::ConvertToPicture(const FileName& in, const FileName& out) {
  // Known before anything is read, so a wrong name costs no reading.
  const PictureFormat* picture = PictureFormatNamed(out.Text());
  if (picture == nullptr) throw model::Error::NoWriter(out.Bytes());
  OpenNow(in);
  WritePicture(out, *picture);
}

}  // namespace ui

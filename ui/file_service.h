// The network's files: the name chosen last, and the ways a network comes
// in and goes out (the Save and Open buttons, a name from the command line, a
// dropped file, picture export), each through the table of formats.
#pragma once

#include <QMimeData>
#include <QObject>
#include <QString>
#include <QWidget>

#include "model/network.h"
#include "platform/prompts.h"
#include "platform/repainter.h"
#include "ui/file_name.h"
#include "ui/network_document.h"

namespace drawing {
class TreeStage;
}  // namespace drawing

namespace ui {

struct PictureFormat;

class FileService : public QObject {
  Q_OBJECT

 public:
  // area: what picture export draws.
  FileService(QWidget* window, QWidget* area, platform::Repainter& repainter,
              NetworkDocument& document, platform::Prompts& prompts);

  void Save();
  void Open();
  // Another tool's graph in, as one step like a load; the network out to one.
  void Import();
  void ExportNetwork();
  // A name from outside, read as Open reads it; not an undo step.
  void OpenAtStart(const FileName& fileName);
  // Whether a drag carries a file this takes, refused before it is dropped
  // otherwise.
  bool TakesDrop(const QMimeData* mime) const;
  void Drop(const QMimeData* mime);
  // stage: the step of the tree's growth the area shows, if any.
  void ExportPicture(const drawing::TreeStage* stage = nullptr);
  // Reads one file and writes the network, or its picture, to another, each
  // in the format its suffix names.
  void Convert(const FileName& in, const FileName& out);

 signals:
  // A file was read and checked whole; nothing has changed yet.
  void networkRead(const model::Network& network);

 private:
  // Reads and checks the whole file before anything changes, so a file that
  // cannot be loaded costs the network being edited nothing.
  void Load(const FileName& fileName);
  void WritePicture(const FileName& name, const PictureFormat& format,
                    const drawing::TreeStage* stage = nullptr);

  QWidget* window_;
  QWidget* area_;
  platform::Repainter& repainter_;
  NetworkDocument& document_;
  platform::Prompts& prompts_;
  FileName fileName_;
};

}  // namespace ui

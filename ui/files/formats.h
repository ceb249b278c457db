// The window's table of file formats: for each network format of
// formats/format_table.h its name in a file dialog and its file type; for
// each picture format how it is made. The file dialogs' filters, the drop
// rule, the desktop's file types and the command line read it, so a new
// format is one row here and one there, and its reader or writer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/format_table.h"
#include "ui/files/file_name.h"
#include "ui/files/pictures.h"

namespace ui {

// A file dialog's filter: "Name (*.a *.b)".
QString Filter(const QString& name, const QStringList& suffixes);

struct NetworkFormat {
  const formats::Format* format;  // its suffixes, reader and writer
  QString name;                   // in a file dialog's filter
  QString mimeType;
  // How the program's file type package declares a type the system may not
  // know: what one such file is called, in English and in Russian, and what
  // tells its files apart. Empty when the system's own database has it.
  QString mimeComment, mimeCommentRu, mimeDeclaration;

  // Lower case, without the dot; the first is the default.
  QStringList Suffixes() const;
  QString Filter() const;
};

struct PictureFormat {
  QString name;
  QString suffix;
  QByteArray (*make)(const PictureSource& source);

  QString Filter() const;
};

// The network file of the Save and Open buttons is the first row; the others
// are the formats of import and export.
std::span<const NetworkFormat> NetworkFormats();
const NetworkFormat& NetworkFile();
// The other tools' formats that are read, and those that are written.
std::vector<const NetworkFormat*> ImportFormats();
std::vector<const NetworkFormat*> ExportFormats();
// The format a file's suffix names, case aside; none when no row has it.
const NetworkFormat* NetworkFormatOf(const QString& fileName);
// The network format that writes a file of this name, or none.
const NetworkFormat* NetworkWriterFor(const QString& fileName);
// The format that reads a file of this name: the one its suffix names, the
// network file for a suffix no row has; throws model::Error NoReader for a
// format that is only written, a picture's included.
const NetworkFormat& NetworkReaderFor(const FileName& fileName);

// PNG first, the picture a plain name gets.
std::span<const PictureFormat> PictureFormats();
// By the suffix, case aside; none when no row has it.
const PictureFormat* PictureFormatNamed(const QString& fileName);
// By the suffix, PNG for any other.
const PictureFormat& PictureFormatOf(const QString& fileName);

}  // namespace ui

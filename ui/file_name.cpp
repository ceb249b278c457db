/*
 * Turns a file name between Qt's text and the system's bytes; only the bytes are kept.
 */
#include "ui/file_name.h"

#include <QFile>
#include <utility>

namespace ui {

FileName::FileName(const QString& name) : bytes_(QFile::encodeName(name).toStdString()) {}

FileName FileName::FromBytes(std::string bytes) {
  FileName name;
  name.bytes_ = std::move(bytes);
  return name;
}

QString FileName::Text() const { return QFile::decodeName(QByteArray::fromStdString(bytes_)); }

}  // namespace ui

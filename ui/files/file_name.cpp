/*
 * Converts names between Qt's text and bytes, and resolves relative ones against the working
 * folder.
 */
#include "ui/files/file_name.h"

#include <QFile>
#include <climits>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace ui {

FileName::FileName(const QString& name) : bytes_(QFile::encodeName(name).toStdString()) {}

FileName FileName::FromBytes(std::string bytes) {
  FileName name;
  name.bytes_ = std::move(bytes);
  return name;
}

FileName FileName::Absolute() const {
  if (bytes_.empty() || bytes_.front() == '/') return *this;
  std::string folder(PATH_MAX, '\0');
  // Without a working folder to be had, the name stays relative.
  if (::getcwd(folder.data(), folder.size()) == nullptr) return *this;
  folder.resize(std::strlen(folder.c_str()));
  // In the root folder "a" becomes "/a", not "//a".
  return FromBytes(folder + (folder.back() == '/' ? "" : "/") + bytes_);
}

QString FileName::Text() const { return QFile::decodeName(QByteArray::fromStdString(bytes_)); }

}  // namespace ui

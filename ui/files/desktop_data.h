// What the desktop learns of the program's files from the table of formats:
// the types its menu entry opens, and the file type package that declares
// those the system may not know.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace ui {

// The network file's type and those of the formats imported, in table order.
QStringList OpenedMimeTypes();

// A shared-mime-info package declaring every type of the table that
// carries a declaration of its own.
QByteArray MimePackage();

}  // namespace ui

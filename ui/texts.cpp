#include "ui/texts.h"

namespace ui::texts {

platform::PromptTexts DialogTexts() {
  return {kAppTitle,
          kSaveCaption,
          kOpenCaption,
          QStringLiteral("rbv"),
          kFileFilters,
          kExportCaption,
          {kPngFilter, kSvgFilter}};
}

QString MessageFor(const model::Error& error) {
  using Kind = model::Error::Kind;
  const QString text = QString::fromStdString(error.text());
  switch (error.kind()) {
    case Kind::NotAnInteger:
      return QStringLiteral("'%1' is not a valid integer value").arg(text);
    case Kind::CannotOpen:
      return QStringLiteral("Cannot open file %1").arg(text);
    case Kind::AccessDenied:
      return QStringLiteral("File access denied");
    case Kind::DiskFull:
      return QStringLiteral("Disk full");
    case Kind::Io:
      return QStringLiteral("I/O error %1").arg(error.osError());
    case Kind::TooManyVertices:
      return QStringLiteral("Строка %1: в файле больше 99 вершин").arg(error.line());
    case Kind::NoSuchPartner:
      return QStringLiteral("Строка %1: вершины %2 нет в файле, в нём вершины с 1 по %3")
          .arg(error.line())
          .arg(error.partner())
          .arg(error.vertexCount());
  }
  return {};
}

}  // namespace ui::texts

#include "ui/texts.h"

#include "ui/formats.h"

namespace ui::texts {

platform::PromptTexts DialogTexts() {
  QStringList pictures;
  for (const PictureFormat& f : PictureFormats()) pictures << f.Filter();
  return {kAppTitle,
          kSaveCaption,
          kOpenCaption,
          NetworkFile().suffixes.front(),
          {NetworkFile().Filter(), kAllFiles},
          kExportCaption,
          pictures};
}

QString Elided(const std::string& text, int most) {
  QString s =
      QString::fromStdString(text.size() > size_t(most) * 4 ? text.substr(0, most * 4) : text);
  if (s.size() <= most) return s;
  int cut = most - 1;
  if (s.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
  return s.left(cut) + QStringLiteral("…");
}

QString MessageFor(const model::Error& error) {
  using Kind = model::Error::Kind;
  const QString text = QString::fromStdString(error.text());
  switch (error.kind()) {
    case Kind::NotAnInteger:
      return QStringLiteral("'%1' is not a valid integer value")
          .arg(Elided(error.text(), kMostQuoted));
    case Kind::CannotOpen:
      return QStringLiteral("Cannot open file %1").arg(text);
    case Kind::NoWriter:
      return kNoSuchFormat.arg(text);
    case Kind::TooLarge:
      return QStringLiteral("Файл %1 слишком велик: в файле сети не бывает больше %2 МиБ")
          .arg(text)
          .arg(error.limit() >> 20);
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

QString MessageFor(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return kOutOfMemory;
  return kInternalError.arg(Elided(error.what(), kMostQuoted));
}

}  // namespace ui::texts

#include "ui/formats.h"

#include <QFileInfo>

#include "model/network_file.h"
#include "ui/pictures.h"
#include "ui/texts.h"

namespace ui {

namespace {

model::Network ReadRbv(std::string_view bytes) {
  return model::NetworkFromData(model::ParseNetwork(bytes));
}

const NetworkFormat kNetworkFormats[] = {
    {texts::kNetworkFileName,
     {QStringLiteral("rbv")},
     QStringLiteral("application/x-rebrovik-network"),
     ReadRbv,
     model::FormatNetwork},
};

const PictureFormat kPictureFormats[] = {
    {texts::kPngName, QStringLiteral("png"), PngOf},
    {texts::kSvgName, QStringLiteral("svg"), SvgOf},
};

QString Patterns(const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& s : suffixes) patterns << QStringLiteral("*.") + s;
  return patterns.join(' ');
}

}  // namespace

QString NetworkFormat::Filter() const {
  return QStringLiteral("%1 (%2)").arg(name, Patterns(suffixes));
}

QString PictureFormat::Filter() const {
  return QStringLiteral("%1 (%2)").arg(name, Patterns({suffix}));
}

std::span<const NetworkFormat> NetworkFormats() { return kNetworkFormats; }

const NetworkFormat& NetworkFile() { return kNetworkFormats[0]; }

const NetworkFormat* NetworkFormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  for (const NetworkFormat& f : kNetworkFormats) {
    if (f.suffixes.contains(suffix)) return &f;
  }
  return nullptr;
}

std::span<const PictureFormat> PictureFormats() { return kPictureFormats; }

const PictureFormat* PictureFormatNamed(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  for (const PictureFormat& f : kPictureFormats) {
    if (f.suffix == suffix) return &f;
  }
  return nullptr;
}

const PictureFormat& PictureFormatOf(const QString& fileName) {
  const PictureFormat* format = PictureFormatNamed(fileName);
  return format != nullptr ? *format : kPictureFormats[0];
}

}  // namespace ui

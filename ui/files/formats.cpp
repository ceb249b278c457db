/*
 * Turns a file name into the row of a constant table that knows how to read, write or draw it,
 * going by the name's last suffix. For networks, formats::FormatWithSuffix resolves the suffix and
 * the pointer it returns is matched to a row here; picture suffixes are compared with the rows
 * directly. The reader, writer, import and export lookups build on the network table and take a
 * null read or write pointer to mean that the format lacks that direction. What they hand out
 * points into the static tables, so callers don't own it and it stays valid while the program
 * runs.
 */
#include "ui/files/formats.h"

#include <QFileInfo>

#include "model/errors.h"
#include "ui/files/pictures.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Row 0 is what NetworkFile returns and what the import and export lists skip, so it must stay
// first. Rows are found by the address in their first member, so that must be the very object the
// format table hands out, not a copy.
const NetworkFormat kNetworkFormats[] = {
    {
        &formats::kNetworkFile,
        texts::kNetworkFileName,
        QStringLiteral("application/x-rebrovik-network"),
        QStringLiteral("Ребровик network"),
        QStringLiteral("Сеть Ребровика"),
        // Plain text, so text editors may offer to open it too.
        QStringLiteral("<sub-class-of type=\"text/plain\"/>\n"
                       "<generic-icon name=\"text-x-generic\"/>"),
    },
    {
        &formats::kGraphml,
        texts::kGraphmlName,
        QStringLiteral("application/graphml+xml"),
        QStringLiteral("GraphML graph"),
        texts::kGraphmlName,
        QStringLiteral("<sub-class-of type=\"application/xml\"/>\n"
                       "<root-XML namespaceURI=\"http://graphml.graphdrawing.org/xmlns\" "
                       "localName=\"graphml\"/>"),
    },
    // *.gml is also the Geography Markup Language, an XML type the system
    // knows. A graph's file is told apart by how such files open: networkx's
    // and ours with "graph [", yEd's and Gephi's with a Creator line. Only a
    // file that opens so is taken for one by what it holds; every other file
    // keeps its type, whatever its name.
    {
        &formats::kGml,
        texts::kGmlName,
        QStringLiteral("text/x-gml"),
        QStringLiteral("GML graph"),
        texts::kGmlName,
        QStringLiteral("<sub-class-of type=\"text/plain\"/>\n"
                       "<magic priority=\"80\">"
                       "<match type=\"string\" offset=\"0\" value=\"graph [\"/>"
                       "<match type=\"string\" offset=\"0\" value=\"graph\\n[\"/>"
                       "<match type=\"string\" offset=\"0\" value=\"Creator &quot;\"/>"
                       "<match type=\"string\" offset=\"0\" value=\"Creator\\t&quot;\"/>"
                       "</magic>"),
    },
    {&formats::kDot, texts::kDotName, QStringLiteral("text/vnd.graphviz"), {}, {}, {}},
};

// Suffixes must be in lower case here, since a name's suffix is lowered before it is compared. Row
// 0 is also what PictureFormatOf falls back on.
const PictureFormat kPictureFormats[] = {
    {texts::kPngName, QStringLiteral("png"), PngOf},
    {texts::kSvgName, QStringLiteral("svg"), SvgOf},
};

}  // namespace

QString Filter(const QString& name, const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& s : suffixes) patterns << QStringLiteral("*.") + s;
  // Both values go in through one arg call, so a percent sign in the name can't be taken for a
  // place marker. The suffixes a and b under the name N give "N (*.a *.b)".
  return QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
}

QStringList NetworkFormat::Suffixes() const {
  QStringList list;
  // The format's own order is kept, as its first suffix is the default.
  for (const std::string& s : format->suffixes) list << QString::fromStdString(s);
  return list;
}

// The ui:: is needed: inside the member a plain Filter would find the member itself, not the free
// function.
QString NetworkFormat::Filter() const { return ui::Filter(name, Suffixes()); }

QString PictureFormat::Filter() const { return ui::Filter(name, {suffix}); }

std::span<const NetworkFormat> NetworkFormats() { return kNetworkFormats; }

namespace {
// The other tools' formats that have the reader or the writer asked for.
template <class Function>
std::vector<const NetworkFormat*> OtherFormatsWith(Function formats::Format::*function) {
  std::vector<const NetworkFormat*> others;
  // Taken by reference, so the pointers gathered lead into the table and outlive the loop.
  for (const NetworkFormat& f : NetworkFormats().subspan(1)) {
    if (f.format->*function != nullptr) others.push_back(&f);
  }
  return others;
}
}  // namespace

std::vector<const NetworkFormat*> ImportFormats() {
  return OtherFormatsWith(&formats::Format::read);
}
std::vector<const NetworkFormat*> ExportFormats() {
  return OtherFormatsWith(&formats::Format::write);
}

const NetworkFormat& NetworkFile() { return kNetworkFormats[0]; }

const NetworkFormat* NetworkFormatOf(const QString& fileName) {
  // Only the part after the last dot counts, so "a.b.GML" is looked up as "gml". The name alone is
  // examined; the file need not exist.
  const formats::Format* format =
      formats::FormatWithSuffix(QFileInfo(fileName).suffix().toLower().toStdString());
  if (format == nullptr) return nullptr;
  for (const NetworkFormat& f : kNetworkFormats) {
    if (f.format == format) return &f;
  }
  return nullptr;
}

const NetworkFormat* NetworkWriterFor(const QString& fileName) {
  const NetworkFormat* format = NetworkFormatOf(fileName);
  // None covers both an unknown suffix and a known format without a writer; the null test must
  // come first, as the row is then dereferenced.
  return format != nullptr && format->format->write != nullptr ? format : nullptr;
}

const NetworkFormat& NetworkReaderFor(const FileName& fileName) {
  const NetworkFormat* format = NetworkFormatOf(fileName.Text());
  // A picture's name has to be refused explicitly: "a.png" has no network row, so it would
  // otherwise fall through to the network file's reader below.
  if ((format != nullptr && format->format->read == nullptr) ||
      PictureFormatNamed(fileName.Text()) != nullptr) {
    throw model::Error::NoReader(fileName.Bytes());
  }
  return format != nullptr ? *format : NetworkFile();
}

std::span<const PictureFormat> PictureFormats() { return kPictureFormats; }

const PictureFormat* PictureFormatNamed(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  for (const PictureFormat& f : kPictureFormats) {
    if (f.suffix == suffix) return &f;
  }
  return nullptr;
}

// Gives a row for every name, so it can't tell whether a name is a picture's; PictureFormatNamed
// does that.
const PictureFormat& PictureFormatOf(const QString& fileName) {
  const PictureFormat* format = PictureFormatNamed(fileName);
  return format != nullptr ? *format : kPictureFormats[0];
}

}  // namespace ui

/*
 * Chooses how a file is read, written or drawn by matching its name's last suffix, in lower case,
 * against two constant tables. Each network row carries its own suffixes and its reader and writer
 * functions, and a null function marks a direction the format doesn't have. The import and export
 * lists and the reader and writer lookups all test those pointers, so filling or clearing one in a
 * row changes them together. Results are pointers or references into the static tables and are not
 * the caller's to free.
 */
#include "ui/formats.h"

#include <QFileInfo>

#include "formats/dot.h"
#include "formats/gml.h"
#include "formats/graphml.h"
#include "formats/network_file.h"
#include "model/errors.h"
#include "ui/pictures.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Fits the two steps of reading, text to plain data and data to network, into the single function
// a row's reader must be. Nothing is caught here, so an error thrown by either step reaches
// whoever called the reader.
model::Network ReadRbv(std::string_view bytes) {
  return model::NetworkFromData(formats::ParseNetwork(bytes));
}

// Members are filled by position, the reader and then the writer last. The first row is the
// network file itself, which the import and export lists leave out. A suffix should stand in one
// row only, because the search stops at the first row that has it. The last row's null reader
// keeps it out of ImportFormats and makes NetworkReaderFor throw for "a.gv" or "a.dot", while
// ExportFormats still lists it.
const NetworkFormat kNetworkFormats[] = {
    {texts::kNetworkFileName,
     {QStringLiteral("rbv")},
     QStringLiteral("application/x-rebrovik-network"),
     QStringLiteral("Ребровик network"),
     QStringLiteral("Сеть Ребровика"),
     // Plain text, so text editors may offer to open it too.
     QStringLiteral("<sub-class-of type=\"text/plain\"/>\n"
                    "<generic-icon name=\"text-x-generic\"/>"),
     ReadRbv,
     formats::FormatNetwork},
    {texts::kGraphmlName,
     {QStringLiteral("graphml")},
     QStringLiteral("application/graphml+xml"),
     QStringLiteral("GraphML graph"),
     texts::kGraphmlName,
     QStringLiteral("<sub-class-of type=\"application/xml\"/>\n"
                    "<root-XML namespaceURI=\"http://graphml.graphdrawing.org/xmlns\" "
                    "localName=\"graphml\"/>"),
     formats::ParseGraphml,
     formats::FormatGraphml},
    // *.gml is also the Geography Markup Language, an XML type the system
    // knows. A graph's file is told apart by how such files open: networkx's
    // and ours with "graph [", yEd's and Gephi's with a Creator line. Only a
    // file that opens so is taken for one by what it holds; every other file
    // keeps its type, whatever its name.
    {texts::kGmlName,
     {QStringLiteral("gml")},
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
     formats::ParseGml,
     formats::FormatGml},
    {texts::kDotName,
     {QStringLiteral("gv"), QStringLiteral("dot")},
     QStringLiteral("text/vnd.graphviz"),
     {},
     {},
     {},
     nullptr,
     formats::FormatDot},
};

// The order counts: the first row is the picture made for a name whose suffix is in neither row.
const PictureFormat kPictureFormats[] = {
    {texts::kPngName, QStringLiteral("png"), PngOf},
    {texts::kSvgName, QStringLiteral("svg"), SvgOf},
};

}  // namespace

QString Filter(const QString& name, const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& s : suffixes) patterns << QStringLiteral("*.") + s;
  // With the suffixes gv and dot the brackets hold "*.gv *.dot", the space being what parts the
  // patterns in a Qt dialog's filter.
  return QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
}

// Qualified because the member hides the free function of the same name.
QString NetworkFormat::Filter() const { return ui::Filter(name, suffixes); }

QString PictureFormat::Filter() const { return ui::Filter(name, {suffix}); }

std::span<const NetworkFormat> NetworkFormats() { return kNetworkFormats; }

namespace {
// The other tools' formats that have the reader or the writer asked for.
template <class Function>
std::vector<const NetworkFormat*> OtherFormatsWith(Function NetworkFormat::*function) {
  std::vector<const NetworkFormat*> formats;
  // Starts at the second row, which relies on the table having at least one; the order of the rows
  // is the order of the list.
  for (const NetworkFormat& f : NetworkFormats().subspan(1)) {
    // The member pointer selects the reader or the writer column, so one loop serves both lists.
    if (f.*function != nullptr) formats.push_back(&f);
  }
  return formats;
}
}  // namespace

// The list is built anew on each call, though its pointers lead to the same rows every time.
std::vector<const NetworkFormat*> ImportFormats() { return OtherFormatsWith(&NetworkFormat::read); }
std::vector<const NetworkFormat*> ExportFormats() {
  return OtherFormatsWith(&NetworkFormat::write);
}

const NetworkFormat& NetworkFile() { return kNetworkFormats[0]; }

const NetworkFormat* NetworkFormatOf(const QString& fileName) {
  // "Net.GraphML" gives "graphml" and so matches; "net.gml.bak" gives "bak" and finds no row.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  for (const NetworkFormat& f : kNetworkFormats) {
    if (f.suffixes.contains(suffix)) return &f;
  }
  return nullptr;
}

const NetworkFormat* NetworkWriterFor(const QString& fileName) {
  const NetworkFormat* format = NetworkFormatOf(fileName);
  // A caller needs only one null test, as a row returned here is sure to have a writer.
  return format != nullptr && format->write != nullptr ? format : nullptr;
}

const NetworkFormat& NetworkReaderFor(const FileName& fileName) {
  const NetworkFormat* format = NetworkFormatOf(fileName.Text());
  // Two refusals: a network format with no reader, and a picture's suffix, which no network row
  // has. Without the second, "a.svg" would be parsed as a network file.
  if ((format != nullptr && format->read == nullptr) ||
      PictureFormatNamed(fileName.Text()) != nullptr) {
    throw model::Error::NoReader(fileName.Bytes());
  }
  // An unlisted suffix is no error: "a.txt" goes to the network file's reader, and it is the
  // content that then decides.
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

const PictureFormat& PictureFormatOf(const QString& fileName) {
  const PictureFormat* format = PictureFormatNamed(fileName);
  // "a.svg" gets the SVG row, while "a" and "a.txt" get the first one.
  return format != nullptr ? *format : kPictureFormats[0];
}

}  // namespace ui

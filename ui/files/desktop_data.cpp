/*
 * Builds what the desktop is told about file types from the table of formats, so both results
 * follow that table. One function lists the types to open; the other streams an XML package into a
 * byte array.
 */
#include "ui/files/desktop_data.h"

#include <QXmlStreamWriter>

#include "ui/files/formats.h"

namespace ui {

QStringList OpenedMimeTypes() {
  QStringList types{NetworkFile().mimeType};
  for (const NetworkFormat* f : ImportFormats()) types << f->mimeType;
  return types;
}

QByteArray MimePackage() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("mime-info"));
  xml.writeDefaultNamespace(
      QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  for (const NetworkFormat& f : NetworkFormats()) {
    // Types without markup of their own are left out, and so are formats that have no reader.
    if (f.mimeDeclaration.isEmpty() || f.format->read == nullptr) continue;
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), f.mimeType);
    xml.writeTextElement(QStringLiteral("comment"), f.mimeComment);
    xml.writeStartElement(QStringLiteral("comment"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ru"));
    xml.writeCharacters(f.mimeCommentRu);
    xml.writeEndElement();
    // The declaration is the table's own markup, written as it stands.
    QXmlStreamReader parts(QStringLiteral("<parts>%1</parts>").arg(f.mimeDeclaration));
    // The wrapper gives the fragment the single root a parser needs; stepping onto it here keeps
    // its start tag out of the copy.
    parts.readNextStartElement();
    while (!parts.atEnd()) {
      parts.readNext();
      // Copies tags only, dropping text between them, and skips the wrapper's end tag, which has
      // no start in the output.
      if (parts.isStartElement() || (parts.isEndElement() && parts.name() != u"parts")) {
        xml.writeCurrentToken(parts);
      }
    }
    for (const QString& suffix : f.Suffixes()) {
      xml.writeEmptyElement(QStringLiteral("glob"));
      xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + suffix);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace ui

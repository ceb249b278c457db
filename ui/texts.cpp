/*
 * Turns the program's errors into the sentences a user reads. MessageFor() takes a model::Error to
 * WordsFor(), which picks a sentence by the error's kind and fills it with a place from Where(), a
 * value from Quoted() or an XML fault from XmlFaultWords(); MessageFor() then puts the file's name
 * in front where the error calls for it. Text out of a file, or a file's name, goes through
 * Shown() before it enters such a sentence. Other exceptions get a short general message. Nothing
 * is kept between calls.
 */
#include "ui/texts.h"

#include <algorithm>

#include "formats/foreign_graph.h"
#include "formats/gml.h"
#include "formats/graphml.h"
#include "model/errors.h"

namespace ui::texts {

namespace {

// A piece of a file or a file's name: whatever its bytes, it shows as
// itself and nothing more.
QString Shown(const std::string& bytes) { return QString::fromStdString(model::Printable(bytes)); }

// Where in another tool's file: "Узел n7 (строка 12)", "Ребро e3 (строка 40)",
// "Ребро 1 — 3 (строка 40)" for an edge without an id, "Строка 5".
QString Where(const model::Place& place) {
  // Nodes and edges build a phrase that goes on to the line suffix below; Line returns from inside
  // the switch, because there the line is itself the place.
  QString where;
  switch (place.what) {
    case model::Place::What::Node:
      where = place.id.empty() ? QStringLiteral("Узел")
                               : QStringLiteral("Узел %1").arg(Shown(place.id));
      break;
    case model::Place::What::Edge:
      // An edge is named by its id first, then by its ends, and by these only when both are known:
      // with source 1 and an empty target it is plain "Ребро".
      if (!place.id.empty()) {
        where = QStringLiteral("Ребро %1").arg(Shown(place.id));
      } else if (!place.source.empty() && !place.target.empty()) {
        where = QStringLiteral("Ребро %1 — %2").arg(Shown(place.source), Shown(place.target));
      } else {
        where = QStringLiteral("Ребро");
      }
      break;
    case model::Place::What::Line:
      // A line of 0 or less means none is known. The bare "Файл" returned then is what
      // MessageFor() looks for when it adds the file's name, so the two must change together.
      return place.line > 0 ? QStringLiteral("Строка %1").arg(place.line) : QStringLiteral("Файл");
  }
  // Formatted apart and appended: one more arg() on where would also replace a %1 that stands in
  // the file's own id.
  if (place.line > 0) where += QStringLiteral(" (строка %1)").arg(place.line);
  return where;
}

// A text from the file, in quotes where it would not stand out by itself.
QString Quoted(const std::string& text) {
  const QString t = Shown(text);
  // none_of() is true for an empty range, so emptiness is tested apart: an empty value shows as
  // «», "1 2" as «1 2» and "abc" as abc.
  const bool bare =
      !t.isEmpty() && std::none_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
  return bare ? t : QStringLiteral("«%1»").arg(t);
}

QString XmlFaultWords(model::XmlFault fault, const QString& readersWords) {
  using model::XmlFault;
  switch (fault) {
    case XmlFault::Syntax:
      return QStringLiteral("здесь нарушена разметка");
    case XmlFault::Truncated:
      return QStringLiteral("файл обрывается, не закончив разметку");
    case XmlFault::MismatchedTag:
      return QStringLiteral("закрывающий тег не того элемента, что открыт");
    case XmlFault::DuplicateAttribute:
      return QStringLiteral("атрибут указан дважды");
    case XmlFault::AfterRoot:
      return QStringLiteral("разметка после конца корневого элемента");
    case XmlFault::UndefinedEntity:
      return QStringLiteral("ссылка на сущность, которая нигде не объявлена");
    case XmlFault::BadCharacter:
      return QStringLiteral("символ, которого в XML быть не может");
    case XmlFault::Encoding:
      return QStringLiteral("кодировка не читается или байты не в той кодировке, что объявлена");
    case XmlFault::UnboundPrefix:
      return QStringLiteral("префикс пространства имён не объявлен");
    case XmlFault::ReservedName:
      return QStringLiteral("префиксы xml и xmlns или их пространства имён заняты не по правилам");
    case XmlFault::Declaration:
      return QStringLiteral("объявление XML не в начале файла или написано неверно");
    case XmlFault::Other:
      break;
  }
  return QStringLiteral("разметка нарушена (%1)").arg(readersWords);
}

// What the error says, without the file it is about.
QString WordsFor(const model::Error& error) {
  using Kind = model::Error::Kind;
  // Already escaped, so the cases can put it straight into a sentence. Those that call Quoted()
  // hand it the raw error.text() instead, because Quoted() escapes for itself and would otherwise
  // work on escaped text.
  const QString text = Shown(error.text());
  switch (error.kind()) {
    case Kind::NotAnInteger:
      return QStringLiteral("'%1' is not a valid integer value").arg(text);
    case Kind::CannotOpen:
      return QStringLiteral("Cannot open file %1").arg(text);
    case Kind::NoWriter:
      return kNoSuchFormat.arg(text);
    case Kind::NoReader:
      return kNotReadFormat.arg(text);
    case Kind::TooLarge:
      // The limit is in bytes and the shift divides by 1048576, dropping any remainder: 67108864
      // shows as 64.
      return QStringLiteral("Файл %1 слишком велик: в файле сети не бывает больше %2 МиБ")
          .arg(text, QString::number(error.limit() >> 20));
    case Kind::AccessDenied:
      return QStringLiteral("File access denied");
    case Kind::DiskFull:
      return QStringLiteral("Disk full");
    case Kind::Io:
      return QStringLiteral("I/O error %1").arg(error.osError());
    case Kind::TooManyVertices:
      return QStringLiteral("Строка %1: в файле больше 99 вершин").arg(error.line());
    case Kind::NoSuchPartner:
      // Chained arg() calls fill the lowest-numbered marker left, so line, partner and count must
      // come in this order; numbers bring no % of their own that a later call could take for a
      // marker.
      return QStringLiteral("Строка %1: вершины %2 нет в файле, в нём вершины с 1 по %3")
          .arg(error.line())
          .arg(error.partner())
          .arg(error.vertexCount());
    case Kind::TooManyNodes:
      return QStringLiteral("%1: в файле больше 99 вершин, а сеть вмещает не больше 99")
          .arg(Where(error.place()));
    case Kind::TooManyEdges:
      // The figure comes from the formats constant, as with the depth, attribute and name limits
      // below, so the message follows when it changes. The 99 vertices are spelled out in the
      // wording and have to be edited by hand.
      return QStringLiteral("%1: в файле больше %2 рёбер")
          .arg(Where(error.place()), QString::number(formats::kMaxForeignEdges));
    case Kind::BadLength:
      return QStringLiteral("%1: длина %2 — длина пути должна быть целым числом от 1 до 2147483647")
          .arg(Where(error.place()), Quoted(error.text()));
    case Kind::MissingLength:
      return QStringLiteral("%1: у ребра нет длины (weight), а у каждого пути она есть")
          .arg(Where(error.place()));
    case Kind::SelfLoop:
      return QStringLiteral(
                 "%1: ребро ведёт из вершины в неё саму, а путь соединяет две разные вершины")
          .arg(Where(error.place()));
    case Kind::ConflictingLengths:
      return QStringLiteral(
                 "%1: у этой пары вершин уже есть ребро длиной %2, а у этого длина %3 — "
                 "две вершины соединяет только один путь")
          .arg(Where(error.place()), QString::number(error.earlierLength()),
               QString::number(error.laterLength()));
    case Kind::ConflictingDirections:
      return QStringLiteral(
                 "%1: в ориентированном графе ребро туда длиной %2, а обратно длиной %3 — "
                 "длина пути одна в обе стороны")
          .arg(Where(error.place()), QString::number(error.earlierLength()),
               QString::number(error.laterLength()));
    case Kind::UnknownNode:
      return QStringLiteral("%1: вершины %2 нет в файле")
          .arg(Where(error.place()), Quoted(error.text()));
    case Kind::MissingId:
      return QStringLiteral("%1: не указан %2").arg(Where(error.place()), text);
    case Kind::DuplicateId:
      return QStringLiteral("%1: вершина с таким id уже есть в файле").arg(Where(error.place()));
    case Kind::BadPosition:
      return QStringLiteral(
                 "%1: координата %2 — положение вершины должно быть числом "
                 "не дальше 2147483647 пикселей от окна")
          .arg(Where(error.place()), Quoted(error.text()));
    case Kind::MissingCoordinate:
      return QStringLiteral("%1: у положения вершины нет координаты %2")
          .arg(Where(error.place()), text);
    case Kind::ConflictingPositions:
      return QStringLiteral("%1: в файле два разных положения этой вершины")
          .arg(Where(error.place()));
    case Kind::BadTreeMark:
      return QStringLiteral("%1: отметка дерева %2 — ожидалось true или false (1 или 0)")
          .arg(Where(error.place()), Quoted(error.text()));
    case Kind::RepeatedKey:
      return QStringLiteral("%1: %2 указан дважды").arg(Where(error.place()), text);
    case Kind::Unsupported:
      return QStringLiteral(
                 "%1: элемент <%2> не поддерживается — сеть состоит из вершин и путей "
                 "между парами вершин")
          .arg(Where(error.place()), text);
    case Kind::NoGraph:
      return QStringLiteral("В файле нет графа");
    case Kind::SeveralGraphs:
      return QStringLiteral("%1: в файле второй граф, а сеть берётся только из одного")
          .arg(Where(error.place()));
    case Kind::EntityDeclared:
      return QStringLiteral(
                 "%1: файл объявляет сущности XML или ссылается на них — такой файл "
                 "не читается, чтобы не прочесть ничего за его пределами")
          .arg(Where(error.place()));
    case Kind::MalformedGml:
      return error.text().empty() ? QStringLiteral("%1: файл GML обрывается, не закрыв список «[»")
                                        .arg(Where(error.place()))
                                  : QStringLiteral("%1: файл GML не разобрать, здесь не к месту %2")
                                        .arg(Where(error.place()), Quoted(error.text()));
    case Kind::NestedTooDeep:
      return QStringLiteral("%1: списки вложены глубже %2 уровней")
          .arg(Where(error.place()), QString::number(formats::kMaxGmlDepth));
    case Kind::MalformedXml:
      return QStringLiteral("%1: файл не читается как XML: %2")
          .arg(Where(error.place()), XmlFaultWords(error.xmlFault(), text));
    case Kind::NotGraphml:
      return QStringLiteral("Это не GraphML: документ начинается с элемента <%1>, а не <graphml>")
          .arg(text);
    case Kind::ForeignNamespace:
      return QStringLiteral(
                 "%1: это не GraphML: элемент <graphml> здесь из пространства имён %2, а не "
                 "http://graphml.graphdrawing.org/xmlns")
          .arg(Where(error.place()), Quoted(error.text()));
    case Kind::TooManyAttributes:
      return QStringLiteral(
                 "%1: у элемента <%2> больше %3 атрибутов — столько не бывает ни в одном "
                 "файле GraphML")
          .arg(Where(error.place()), text, QString::number(formats::kMaxXmlAttributes));
    case Kind::DeclarationInDoctype:
      return QStringLiteral(
                 "%1: объявление <!%2> в описании типа документа — файлу GraphML оно не нужно, "
                 "и такой файл не читается")
          .arg(Where(error.place()), text);
    case Kind::TooManyNames:
      return QStringLiteral(
                 "%1: имя %2 — больше %3 разных имён элементов и атрибутов, столько не бывает "
                 "ни в одном файле GraphML")
          .arg(Where(error.place()), Quoted(error.text()), QString::number(formats::kMaxXmlNames));
    case Kind::ElementsTooDeep:
      return QStringLiteral("%1: элемент <%2> вложен глубже %3 уровней")
          .arg(Where(error.place()), text, QString::number(formats::kMaxXmlDepth));
  }
  // Reached only by a kind that has no case above; the switch has no default, which lets a
  // compiler that checks enum switches name the missing one.
  return {};
}

}  // namespace

QString FileNameShown(const std::string& bytes) { return Shown(bytes); }

QString MessageFor(const model::Error& error) {
  QString words = WordsFor(error);
  // An error that is not foreign, or that has no file name, goes out without a prefix.
  if (!error.IsForeign() || error.file().empty()) return words;
  // "Файл: …" names the whole file, which now has its name.
  const QString whole = QStringLiteral("Файл: ");
  // "Файл: файл GML обрывается…" loses its first six characters and becomes "Файл net.gml: файл
  // GML обрывается…"; otherwise it would say "Файл" twice. The colon and space in the marker spare
  // sentences that merely begin with the word.
  if (words.startsWith(whole)) words.remove(0, whole.size());
  // Both values go in through one arg() call, which replaces in a single pass. Chained calls would
  // search the inserted name as well, and a file called a%2.gml would get the message put inside
  // its name.
  return QStringLiteral("Файл %1: %2").arg(Shown(error.file()), words);
}

QString MessageFor(const std::exception& error) {
  // Tested first and answered with a ready constant, whose copy shares its data, so no string has
  // to be built when memory has run out. Types derived from bad_alloc match too.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return kOutOfMemory;
  return kInternalError.arg(QString::fromStdString(model::Error::Quote(error.what())));
}

}  // namespace ui::texts

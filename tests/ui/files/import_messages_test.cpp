// A refused import tells the user, in Russian, which element of the file is
// at fault and why.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "formats/gml.h"
#include "formats/graphml.h"
#include "formats/network_file.h"
#include "model/errors.h"
#include "ui/texts.h"

namespace ui {
namespace {

using Kind = model::Error::Kind;
using model::Place;

// Turns a refusal into the text the user would see. Only model::Error is caught, so another
// exception leaves the function and fails the test. A read that throws nothing gives "accepted",
// which shows up as a plain mismatch where a refusal was expected.
QString MessageOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const model::Error& e) {
    return texts::MessageFor(e);
  }
  return QStringLiteral("accepted");
}

// The file is read inside the callback too, so a model::Error from reading the fixture also comes
// back as a message and is compared like one from the parser.
QString GraphmlMessage(const char* name) {
  return MessageOf([&] {
    formats::ParseGraphml(
        formats::ReadFileText(std::string(REBROVIK_GRAPHML_FIXTURES) + "/" + name));
  });
}

QString GmlMessage(const char* name) {
  return MessageOf([&] {
    formats::ParseGml(formats::ReadFileText(std::string(REBROVIK_GML_FIXTURES) + "/" + name));
  });
}

TEST(ImportMessages, NameTheElementAndWhy) {
  // The imports run while this table is built, before the first comparison. The expected texts
  // name an edge by its id (e7), by its two ends (1 — 2) or, where the target is not given, by its
  // line alone.
  const std::pair<QString, QString> cases[] = {
      {GraphmlMessage("refuse-length-zero.graphml"),
       "Ребро e7 (строка 10): длина 0 — длина пути должна быть целым числом от 1 до 2147483647"},
      {GmlMessage("refuse-length-text.gml"),
       "Ребро 1 — 2 (строка 4): длина seven — длина пути должна быть целым числом от 1 до "
       "2147483647"},
      {GraphmlMessage("refuse-length-missing.graphml"),
       "Ребро a — b (строка 10): у ребра нет длины (weight), а у каждого пути она есть"},
      {GmlMessage("refuse-directed-both-ways.gml"),
       "Ребро 2 — 1 (строка 6): в ориентированном графе ребро туда длиной 5, а обратно длиной 7 "
       "— длина пути одна в обе стороны"},
      {GraphmlMessage("refuse-two-lengths.graphml"),
       "Ребро e2 (строка 11): у этой пары вершин уже есть ребро длиной 5, а у этого длина 7 — две "
       "вершины соединяет только один путь"},
      {GraphmlMessage("refuse-unknown-node.graphml"),
       "Ребро e1 (строка 10): вершины z нет в файле"},
      {GmlMessage("refuse-duplicate-id.gml"),
       "Узел 1 (строка 4): вершина с таким id уже есть в файле"},
      {GmlMessage("refuse-unclosed.gml"), "Строка 4: файл GML обрывается, не закрыв список «[»"},
      {GmlMessage("refuse-bad-character.gml"),
       "Строка 3: файл GML не разобрать, здесь не к месту «@node [ id 2 ]»"},
      {GraphmlMessage("refuse-internal-entity.graphml"),
       "Строка 5: файл объявляет сущности XML или ссылается на них — такой файл не читается, "
       "чтобы не прочесть ничего за его пределами"},
      {GraphmlMessage("refuse-not-graphml.graphml"),
       "Это не GraphML: документ начинается с элемента <svg>, а не <graphml>"},
      {GmlMessage("refuse-no-graph.gml"), "В файле нет графа"},
      {GmlMessage("refuse-edge-without-target.gml"), "Ребро (строка 4): не указан target"},
  };
  // EXPECT rather than ASSERT, so one wrong message does not hide the ones after it.
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// The XML reader's own words are shown whole: only what is quoted from the
// file is cut short.
TEST(ImportMessages, TheXmlReadersWordsAreWhole) {
  const QString message = GraphmlMessage("refuse-malformed.graphml");
  EXPECT_TRUE(message.startsWith("Строка 9: ")) << message.toStdString();
  // An ellipsis would show that the text had been shortened.
  EXPECT_FALSE(message.contains(QStringLiteral("…"))) << message.toStdString();
  // Copied into a string of its own because the Error is a temporary, gone at the end of this
  // statement.
  const std::string text(
      model::Error::Foreign(Kind::MalformedXml, {}, std::string(200, 'x')).text());
  EXPECT_EQ(text.size(), 200u);
}

// What expat finds wrong is said in Russian, its own words kept for what has
// no words of ours.
TEST(ImportMessages, SayWhatIsWrongWithTheXml) {
  const std::pair<QString, QString> cases[] = {
      {GraphmlMessage("refuse-malformed.graphml"),
       "Строка 9: файл не читается как XML: закрывающий тег не того элемента, что открыт"},
      {MessageOf([] { formats::ParseGraphml("<graphml>\n<graph>"); }),
       "Строка 2: файл не читается как XML: файл обрывается, не закончив разметку"},
      {MessageOf([] { formats::ParseGraphml("<graphml a='1' a='2'/>"); }),
       "Строка 1: файл не читается как XML: атрибут указан дважды"},
      {MessageOf([] { formats::ParseGraphml("<graphml/>\n<x/>"); }),
       "Строка 2: файл не читается как XML: разметка после конца корневого элемента"},
      {MessageOf([] { formats::ParseGraphml("<graphml><p:graph/></graphml>"); }),
       "Строка 1: файл не читается как XML: префикс пространства имён не объявлен"},
      {MessageOf(
           [] { formats::ParseGraphml("<?xml version='1.0' encoding='x-none'?><graphml/>"); }),
       "Строка 1: файл не читается как XML: кодировка не читается или байты не в той кодировке, "
       "что объявлена"},
      {texts::MessageFor(model::Error::MalformedXml({}, model::XmlFault::Other, "odd thing")),
       "Файл: файл не читается как XML: разметка нарушена (odd thing)"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(ImportMessages, EveryKindOfRefusalHasRussianWordsAndItsPlace) {
  // Holds an id as well as both ends; the prefix expected below uses the id and leaves n1 and n2
  // out.
  const Place edge{Place::What::Edge, "e42", "n1", "n2", 77};
  // Walks the enumerators by number, so it relies on the kinds from TooManyNodes to TooManyNames
  // standing next to each other. A new import kind has to be declared between these two to be
  // covered here.
  for (int k = static_cast<int>(Kind::TooManyNodes); k <= static_cast<int>(Kind::TooManyNames);
       ++k) {
    const Kind kind = static_cast<Kind>(k);
    const QString message = texts::MessageFor(model::Error::Foreign(kind, edge, "quoted"));
    SCOPED_TRACE(k);
    // Ё and ё are listed apart because Unicode keeps them outside the range from А to я.
    EXPECT_TRUE(message.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]{4}"))))
        << message.toStdString();
    EXPECT_FALSE(message.endsWith(QLatin1Char('.'))) << "the error box adds the full stop";
    // These two kinds speak of the document as a whole, so they carry no element or line in front.
    if (kind != Kind::NoGraph && kind != Kind::NotGraphml) {
      EXPECT_TRUE(message.startsWith(QStringLiteral("Ребро e42 (строка 77): ")))
          << message.toStdString();
    }
  }
  EXPECT_EQ(
      texts::MessageFor(model::Error::Foreign(Kind::SelfLoop, {Place::What::Line, {}, {}, {}, 0})),
      "Файл: ребро ведёт из вершины в неё саму, а путь соединяет две разные вершины");
  // An empty value is still shown, as an empty pair of quotes, so the sentence keeps its shape.
  EXPECT_TRUE(
      texts::MessageFor(model::Error::Foreign(Kind::BadLength, edge, "")).contains("длина «» —"));
}

// Told the file, a refusal of another tool's file names it first; the
// network file's own messages stay as they are.
TEST(ImportMessages, NameTheFileWhenTheyKnowIt) {
  // Takes the error by value, so the file name is set on a copy.
  auto inFile = [](model::Error e) {
    // The byte FF never occurs in UTF-8, so the name cannot be decoded as it stands; the expected
    // texts show that byte as a visible \xFF.
    e.SetFile("/home/u/bad\xff.graphml");
    return texts::MessageFor(e);
  };
  const Place line{Place::What::Line, {}, {}, {}, 2};
  // With a place, the file's name comes before "Строка 2:". Without one, the name goes into the
  // "Файл:" prefix itself, so the word is not said twice. The last two rows are the network file's
  // own errors, whose text does not change although a file was set.
  const std::pair<QString, QString> cases[] = {
      {inFile(model::Error::Foreign(Kind::TooManyAttributes, line, "node")),
       "Файл /home/u/bad\\xFF.graphml: Строка 2: у элемента <node> больше 64 атрибутов — "
       "столько не бывает ни в одном файле GraphML"},
      {inFile(model::Error::Foreign(Kind::NoGraph, {})),
       "Файл /home/u/bad\\xFF.graphml: В файле нет графа"},
      {inFile(model::Error::Foreign(Kind::SelfLoop, {})),
       "Файл /home/u/bad\\xFF.graphml: ребро ведёт из вершины в неё саму, а путь соединяет две "
       "разные вершины"},
      {inFile(model::Error::NotAnInteger("x")), "'x' is not a valid integer value"},
      {inFile(model::Error::TooManyVertices(100)), "Строка 100: в файле больше 99 вершин"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// What a file or its name holds is put into a message last of all, so a
// "%1" in it stays as it is and takes no number meant for the message.
TEST(ImportMessages, KeepAPercentSignFromTheFileAsItIs) {
  // 4 shifted left by 20 is 4194304 bytes, which the message gives as 4 МиБ.
  EXPECT_EQ(texts::MessageFor(model::Error::TooLarge("/tmp/big%1.graphml", std::size_t{4} << 20)),
            "Файл /tmp/big%1.graphml слишком велик: в файле сети не бывает больше 4 МиБ");
  const Place edge{Place::What::Edge, "f%1", "a%2", "b", 3};
  // QString::arg fills the lowest-numbered marker it finds. Were the id put in before the lengths,
  // f%1 would take the 5 and read f5.
  EXPECT_EQ(texts::MessageFor(model::Error::ForeignLengths(Kind::ConflictingLengths, edge, 5, 7)),
            "Ребро f%1 (строка 3): у этой пары вершин уже есть ребро длиной 5, а у этого длина 7 — "
            "две вершины соединяет только один путь");
  // Here the marker is in the quoted element name, which goes into the message by another argument
  // than the id does.
  EXPECT_TRUE(texts::MessageFor(model::Error::Foreign(Kind::TooManyAttributes, edge, "a%1"))
                  .contains("<a%1> больше 64 атрибутов"));
}

}  // namespace
}  // namespace ui

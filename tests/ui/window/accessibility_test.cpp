// What assistive tools read: every control reached through Qt's accessibility
// interface, as the AT-SPI bridge walks it, has a name, and a circle's name
// follows its vertex's number.
#include <QAccessible>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::kDeadlineMs;
using testing::WindowTest;

QString NameOf(QAccessibleInterface* i) { return i->text(QAccessible::Name); }

// The interface belongs to Qt's accessibility cache and is not freed here; it goes when its object
// is destroyed, so a list of nodes is good only while the widgets live. The window itself has
// depth 0.
struct Node {
  QAccessibleInterface* interface;
  int depth;
};

// The tree below the window, depth first, as a bridge lists it.
std::vector<Node> Tree(QWidget* window) {
  std::vector<Node> nodes;
  // A std::function rather than auto, since the lambda has to call itself by name. Each node is
  // stored before its children, which gives the depth-first order.
  std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i, int depth) {
    nodes.push_back({i, depth});
    for (int k = 0; k < i->childCount(); ++k) {
      // child() may return null for an index within the count; such a child is left out along with
      // anything below it.
      if (QAccessibleInterface* child = i->child(k)) walk(child, depth + 1);
    }
  };
  walk(QAccessible::queryAccessibleInterface(window), 0);
  return nodes;
}

// One line per node, indented by two spaces a level, so a node at depth 2 starts after four. An
// interface with no object behind it prints as "?".
std::string Dump(const std::vector<Node>& nodes) {
  std::string out;
  for (const Node& n : nodes) {
    const QObject* o = n.interface->object();
    out += std::string(2 * n.depth, ' ') + (o ? o->objectName().toStdString() : "?") + " [role " +
           std::to_string(n.interface->role()) + "] \"" + NameOf(n.interface).toStdString() +
           "\"\n";
  }
  return out;
}

// The names the circles show through the drawing area's children, by circle.
std::map<QObject*, QString> CircleNames(QWidget* window) {
  std::map<QObject*, QString> names;
  for (const Node& n : Tree(window)) {
    // Keyed by object and not by name, so a test can tell that the same circle got another number.
    // Circles that are hidden are left out.
    if (qobject_cast<platform::VertexCircle*>(n.interface->object()) &&
        !n.interface->state().invisible) {
      names[n.interface->object()] = NameOf(n.interface);
    }
  }
  return names;
}

TEST_F(WindowTest, EveryControlHasANameAndNoVisibleTextChanged) {
  AddVertex({200, 200});
  AddVertex({300, 250});
  const std::vector<Node> nodes = Tree(form.get());
  std::cout << Dump(nodes);
  // With the window alone in the list the loop below would pass having checked no control.
  ASSERT_GT(nodes.size(), 1u);
  for (const Node& n : nodes) {
    // A name made only of spaces counts as none.
    EXPECT_FALSE(NameOf(n.interface).trimmed().isEmpty())
        << "no name: " << n.interface->object()->objectName().toStdString();
  }

  const std::pair<const char*, const char*> named[] = {
      {"New", "Новая вершина"},
      {"Per", "Перемещение вершины"},
      {"Del", "Удалить вешину"},
      {"Put", "Добавить путь"},
      {"OstTree", "Построить остовное дерево"},
      {"Obnov", "Обновить"},
      {"SaveButton", "Сохранить"},
      {"LoadButton", "Открыть"},
      {"Clear", "Очистить окно"},
      {"ToolBar", "Панель инструментов"},
      {"DrawingArea", "Область рисования"},
      {"Shape1", "Вершина 1"},
      {"Shape2", "Вершина 2"},
  };
  std::map<QString, QString> byObject;
  // Objects that share a name, the unnamed ones included, overwrite each other here, so the last
  // one in tree order stays. That is enough for the table, which looks up distinct object names.
  for (const Node& n : nodes) byObject[n.interface->object()->objectName()] = NameOf(n.interface);
  EXPECT_EQ(byObject[QStringLiteral("MainWindow")], "Ребровик");
  for (const auto& [object, name] : named) {
    // A control missing from the tree gets an empty string from operator[] and fails the
    // comparison, with its object name printed.
    EXPECT_EQ(byObject[QString::fromUtf8(object)], QString::fromUtf8(name)) << object;
  }

  // The Open button still shows no text and has no tooltip of its own.
  EXPECT_TRUE(Button("LoadButton")->text().isEmpty());
  EXPECT_TRUE(Button("LoadButton")->toolTip().isEmpty());
  EXPECT_EQ(Button("Del")->toolTip(), "Удалить вешину");
}

TEST_F(WindowTest, TheClocksNameIsTheTimeItShows) {
  auto* clock = form->findChild<QLabel*>("Clock");
  ASSERT_NE(clock, nullptr);
  // The same interface is asked again after the tick, which shows that the name follows the label
  // and is not fixed when the interface is made.
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(clock);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(NameOf(i), clock->text());
  EXPECT_EQ(i->text(QAccessible::Description), "Часы");
  // qWaitFor keeps the event loop turning, without which the clock's timer could not fire.
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() != texts::kClockStart; }, kDeadlineMs))
      << "the clock never ticked";
  EXPECT_EQ(NameOf(i), clock->text());
  EXPECT_FALSE(NameOf(i).isEmpty());
  EXPECT_TRUE(clock->toolTip().isEmpty()) << "the window's tooltip still shows through";
}

// Compaction moves the highest vertex into the gap, so its circle is renamed.
TEST_F(WindowTest, ACirclesNameFollowsItsNumberThroughCompactionAndUndo) {
  const QPoint a(100, 100), b(250, 150), c(400, 200);
  AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  // The pointers are taken while the numbers are still 1, 2 and 3; later they serve as identities
  // whose numbers may change.
  QObject* circleA = Circle(1);
  QObject* circleB = Circle(2);
  QObject* circleC = Circle(3);
  EXPECT_EQ(CircleNames(form.get()), (std::map<QObject*, QString>{
                                         {circleA, "Вершина 1"},
                                         {circleB, "Вершина 2"},
                                         {circleC, "Вершина 3"},
                                     }));

  ClickButton("Del");
  Press(a);
  Release(a);
  // Removed widgets may wait for a deferred delete; the tree is read only after those have run.
  FlushDeletes();
  EXPECT_EQ(CircleNames(form.get()), (std::map<QObject*, QString>{
                                         {circleB, "Вершина 2"},
                                         {circleC, "Вершина 1"},
                                     }))
      << "the last vertex took the first one's number";

  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  const std::map<QObject*, QString> afterUndo = CircleNames(form.get());
  // This has to be fatal: at() below throws for a circle that is missing.
  ASSERT_EQ(afterUndo.size(), 3u);
  EXPECT_EQ(afterUndo.at(circleB), "Вершина 2");
  EXPECT_EQ(afterUndo.at(circleC), "Вершина 3") << "its number back";
  // The restored circle is looked up by its number, since circleA may point to an object the
  // deletion destroyed.
  EXPECT_EQ(afterUndo.at(Circle(1)), "Вершина 1") << "the circle brought back";
}

}  // namespace
}  // namespace ui

// The tool bar's controls stand at the classic Lefts counted from inside its
// 2-pixel edge, so the clock ends at the window's right edge less the edge.
#include <QLabel>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

struct Control {
  const char* name;
  int left, width;  // the classic Left, from inside the edge
  const char* tip;
};

constexpr Control kControls[] = {
    {"New", 2, 28, "Новая вершина"},
    {"Per", 30, 28, "Перемещение вершины"},
    {"Del", 58, 28, "Удалить вешину"},
    {"Put", 86, 28, "Добавить путь"},
    {"OstTree", 140, 28, "Построить остовное дерево"},
    {"Obnov", 194, 28, "Обновить"},
    {"SaveButton", 248, 28, "Сохранить"},
    {"LoadButton", 276, 28, ""},
    {"Clear", 361, 28, "Очистить окно"},
    {"Clock", 609, 66, ""},
};

// The classic separators: empty gaps between the groups.
constexpr std::pair<int, int> kGaps[] = {{114, 26}, {168, 26}, {222, 26}, {304, 57}, {389, 220}};

TEST_F(WindowTest, ControlsStandInsideTheToolBarsEdge) {
  auto* bar = form->findChild<QFrame*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->contentsRect(), QRect(2, 2, 675, 30)) << "a 2-pixel edge on all four sides";

  ASSERT_NE(Button("New"), nullptr);
  EXPECT_EQ(Button("New")->geometry(), QRect(4, 4, 28, 28));
  for (const Control& c : kControls) {
    auto* w = bar->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->parentWidget(), bar) << c.name;
    EXPECT_EQ(w->geometry(), QRect(c.left + 2, 4, c.width, 28)) << c.name;
    EXPECT_EQ(w->toolTip(), c.tip) << c.name;
    if (auto* b = qobject_cast<QToolButton*>(w)) {
      EXPECT_FALSE(b->icon().isNull()) << c.name;
      EXPECT_FALSE(b->autoRaise()) << c.name;
      ASSERT_NE(b->defaultAction(), nullptr) << c.name;
    }
  }
  auto* clock = bar->findChild<QLabel*>("Clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->geometry().left(), 611);
  EXPECT_EQ(clock->geometry().right(), 676) << "the clock's last column";
  EXPECT_EQ(clock->geometry().right() + 1, bar->contentsRect().right() + 1)
      << "the clock ends at the inner right edge";

  // The indent, the controls and the gaps fill the inner width exactly.
  int covered = 2;
  for (const Control& c : kControls) covered += c.width;
  for (auto [left, width] : kGaps) covered += width;
  EXPECT_EQ(covered, 675);
  for (auto [left, width] : kGaps) {
    for (int x : {left + 2, left + 2 + width - 1}) {
      EXPECT_EQ(bar->childAt(x, 18), nullptr) << "the gap at " << x << " is empty";
    }
  }
}

TEST_F(WindowTest, HitAreasMoveWithTheControls) {
  // The first and last columns and rows of New's face take the click, the
  // column beside it does not.
  struct Hit {
    QPoint at;  // in the tool bar
    bool onNew;
  };
  const Hit hits[] = {{{4, 4}, true},   {{31, 31}, true}, {{4, 31}, true},
                      {{3, 18}, false}, {{18, 3}, false}, {{18, 32}, false}};
  auto* bar = form->findChild<QWidget*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  for (const Hit& h : hits) {
    if (IsDown("New")) ClickButton("New");
    ASSERT_FALSE(IsDown("New"));
    QTest::mouseClick(Win(), Qt::LeftButton, {}, bar->mapTo(form.get(), h.at));
    EXPECT_EQ(IsDown("New"), h.onNew) << h.at.x() << "," << h.at.y();
  }
  // The tool bar lies over the drawing area: a click on its edge or in a gap
  // places no vertex.
  if (!IsDown("New")) ClickButton("New");
  for (QPoint at : {QPoint(18, 32), QPoint(3, 18), QPoint(200, 18), QPoint(500, 2)}) {
    QTest::mouseClick(Win(), Qt::LeftButton, {}, bar->mapTo(form.get(), at));
  }
  EXPECT_EQ(Net().VertexCount(), 0);
  Click({200, 40});
  EXPECT_EQ(Net().VertexCount(), 1) << "just below the tool bar is the drawing area";
}

}  // namespace
}  // namespace ui

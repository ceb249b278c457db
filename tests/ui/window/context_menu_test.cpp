// The context menu of the drawing area: its Undo and Redo name the step
// they take back or do again, and a right press on a circle opens no menu.
#include <QMenu>
#include <functional>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::FileAnswer;
using testing::kBlack;

class ContextMenu : public testing::FileWindowTest {};

TEST_F(ContextMenu, UndoAndRedoNameTheStepAndDoIt) {
  const QStringList rest = {"-",
                            "Сведения о дереве…",
                            "Таблица сети…",
                            "Сохранить рисунок…",
                            "Экспорт сети…",
                            "Открыть…",
                            "Импорт сети…",
                            "-",
                            "Номера вершин"};
  QStringList seen;
  EXPECT_EQ(RightPress({200, 350},
                       [&](QMenu* m) {
                         EXPECT_EQ(m->objectName(), "ContextMenu");
                         seen = Entries(m);
                       }),
            1);
  EXPECT_EQ(seen, QStringList({"[Отменить]", "[Повторить]"}) + rest) << "nothing to undo yet";

  AddVertex({100, 100});
  AddVertex({300, 100});
  JoinWithPath(1, 2, "7");
  ASSERT_EQ(Length(1, 2), 7);
  const QPoint onPath(200, 100);
  ASSERT_EQ(SurfacePixel(onPath), kBlack);

  struct Step {
    QStringList undoRedo;  // the two entries before the choice
    const char* choose;
    int length;  // of 1-2 afterwards
  };
  const Step steps[] = {
      {{"Отменить изменение пути", "[Повторить]"}, "Отменить изменение пути", 0},
      {{"Отменить добавление вершины", "Повторить изменение пути"}, "Повторить изменение пути", 7},
      {{"Отменить изменение пути", "[Повторить]"}, nullptr, 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.undoRedo.join(", ").toStdString());
    EXPECT_EQ(RightPress({200, 350},
                         [&](QMenu* m) {
                           seen = Entries(m);
                           if (s.choose) Choose(m, s.choose);
                         }),
              1);
    EXPECT_EQ(seen, s.undoRedo + rest);
    EXPECT_EQ(Length(1, 2), s.length);
    EXPECT_EQ(SurfacePixel(onPath), s.length ? kBlack : form->WindowColor())
        << "the window is painted from the network the step left";
    EXPECT_EQ(Net().VertexCount(), 2);
  }

  // On a circle a right press belongs to the tool: New places nothing and no menu opens.
  ClickButton("New");
  EXPECT_EQ(RightPress(CentreOf(1)), 0);
  EXPECT_EQ(Net().VertexCount(), 2);
  EXPECT_TRUE(prompts.errors.empty());
}

// The entries read as Russian phrases: the step's name follows the verb as its object.
TEST_F(ContextMenu, NamesEveryKindOfStep) {
  Write(Path("one.rbv"), "1 385 35\r\n");
  const struct {
    const char* what;
    std::function<void()> step;
    QString undo;
  } steps[] = {
      {"place",
       [this] {
         AddVertex({100, 100});
         AddVertex({300, 300});
       },
       "Отменить добавление вершины"},
      {"move",
       [this] {
         ClickButton("Per");
         Move({100, 100});
         Press({100, 100});
         Move({150, 120});
         Release({150, 120});
       },
       "Отменить перемещение вершины"},
      {"path", [this] { JoinWithPath(1, 2, "5"); }, "Отменить изменение пути"},
      {"tree", [this] { ClickButton("OstTree"); }, "Отменить построение дерева"},
      {"refresh", [this] { ClickButton("Obnov"); }, "Отменить снятие раскраски дерева"},
      {"delete",
       [this] {
         ClickButton("Del");
         Click(CentreOf(2));
       },
       "Отменить удаление вершины"},
      {"clear", [this] { ClickButton("Clear"); }, "Отменить очистку окна"},
      {"load",
       [this] {
         prompts.openAnswers.push_back(FileAnswer::Name(Path("one.rbv")));
         ClickButton("LoadButton");
         FinishReads();
       },
       "Отменить загрузку сети"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.step();
    FlushDeletes();
    QString undo, redo;
    EXPECT_EQ(RightPress({600, 400},
                         [&](QMenu* m) {
                           undo = Entries(m).value(0);
                           redo = Entries(m).value(1);
                           Choose(m, s.undo);
                         }),
              1);
    EXPECT_EQ(undo, s.undo);
    EXPECT_EQ(redo, "[Повторить]");
    // What was undone is named by Redo, and comes back with it.
    EXPECT_EQ(form->findChild<QAction*>("RedoAction")->text(),
              QString(s.undo).replace("Отменить", "Повторить"));
    KeyClick(Qt::Key_Y, Qt::ControlModifier);
    FlushDeletes();
  }
  EXPECT_EQ(Net().VertexCount(), 1) << "the loaded network";
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
}  // namespace ui

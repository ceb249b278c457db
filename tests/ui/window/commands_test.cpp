// The commands of the context menu, chosen there or by their keys, and a
// key pressed while a circle is being dragged.
#include <QKeySequence>
#include <QMenu>
#include <deque>
#include <ostream>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::FileAnswer;
using testing::kSkyBlue;

// Each command the menu offers, chosen there or by its key.
struct CommandCase {
  const char* entry;  // in the context menu, or nullptr
  Qt::Key key;        // with Ctrl, and Shift if so
  enum { Report, Picture, Open, Save, Import, Export } asks;
  bool shift = false;

  Qt::KeyboardModifiers Modifiers() const {
    return shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
  }

  friend void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << (c.entry ? c.entry : "no entry") << " / Ctrl+" << (c.shift ? "Shift+" : "")
        << QKeySequence(c.key).toString().toStdString();
  }
};

class Commands : public testing::FileWindowTest, public ::testing::WithParamInterface<CommandCase> {
 protected:
  std::deque<FileAnswer>* QueueFor(const CommandCase& c) {
    switch (c.asks) {
      case CommandCase::Report:
        return nullptr;
      case CommandCase::Picture:
        return &prompts.pictureAnswers;
      case CommandCase::Open:
        return &prompts.openAnswers;
      case CommandCase::Save:
        return &prompts.saveAnswers;
      case CommandCase::Import:
        return &prompts.importAnswers;
      case CommandCase::Export:
        return &prompts.exportAnswers;
    }
    return nullptr;
  }
};

TEST_P(Commands, RunFromTheMenuAndTheirKeys) {
  const CommandCase& c = GetParam();
  AddVertex({100, 100});
  const model::Network before = Net();
  for (const bool byMenu : {true, false}) {
    if (byMenu && c.entry == nullptr) continue;
    SCOPED_TRACE(byMenu ? "from the menu" : "by the key");
    std::deque<FileAnswer>* queue = QueueFor(c);
    if (queue) queue->push_back(FileAnswer::Cancel());
    const size_t presets = prompts.savePresets.size();
    auto run = [&] {
      if (byMenu) {
        EXPECT_EQ(RightPress({300, 300}, [&](QMenu* m) { Choose(m, c.entry); }), 1);
      } else {
        KeyClick(c.key, c.Modifiers());
      }
    };
    if (c.asks == CommandCase::Report) {
      const Report r = ReadReport(run);
      EXPECT_TRUE(r.opened);
      EXPECT_EQ(r.caption, "Сведения о дереве");
    } else {
      run();
      EXPECT_TRUE(queue->empty()) << "the command asked for a file name";
    }
    if (c.asks == CommandCase::Save) {
      EXPECT_EQ(prompts.savePresets.size(), presets + 1);
    }
    EXPECT_EQ(Net(), before) << "a cancelled dialog changes nothing";
    EXPECT_EQ(Net().VertexCount(), 1) << "the press that opened the menu placed no vertex";
  }
  EXPECT_TRUE(prompts.errors.empty());
}

// A command by key while a circle is held: it ends the drag first, so the
// release inside its dialog cannot leave the ghost behind, and the next press
// moves nothing that was not dragged.
TEST_P(Commands, ByKeyDuringADragEndTheDragFirst) {
  const CommandCase& c = GetParam();
  AddVertex({100, 100});
  AddVertex({300, 200});
  ClickButton("Per");
  const model::Network before = Net();
  const int steps = form->UndoStack()->count();
  const QPoint from = CentreOf(1);
  Move(from);
  Press(from);
  Move({200, 300});
  ASSERT_NE(Ghost(), nullptr);

  std::deque<FileAnswer>* queue = QueueFor(c);
  if (queue) queue->push_back(FileAnswer::Cancel());
  if (c.asks == CommandCase::Report) {
    EXPECT_TRUE(ReadReport([&] { KeyClick(c.key, c.Modifiers()); }).opened);
  } else {
    KeyClick(c.key, c.Modifiers());
    EXPECT_TRUE(queue->empty()) << "the command asked for a file name";
  }
  EXPECT_EQ(Ghost(), nullptr) << "the ghost goes with the command";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Circle(1)->Fill(), kSkyBlue);

  // The release the command's dialog swallowed, then Escape.
  Release({200, 300});
  KeyClick(Qt::Key_Escape);
  FlushDeletes();
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(Net(), before);
  EXPECT_EQ(form->UndoStack()->count(), steps) << "no step recorded";

  // The next press on another vertex drags that one, and only that one.
  const QPoint other = CentreOf(2);
  Move(other);
  Press(other);
  Release(other);
  FlushDeletes();
  EXPECT_EQ(Net(), before);
  EXPECT_EQ(form->UndoStack()->count(), steps);
  EXPECT_TRUE(prompts.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(CommandCase{"Сведения о дереве…", Qt::Key_I, CommandCase::Report},
                      CommandCase{"Сохранить рисунок…", Qt::Key_E, CommandCase::Picture},
                      CommandCase{"Открыть…", Qt::Key_O, CommandCase::Open},
                      CommandCase{"Импорт сети…", Qt::Key_O, CommandCase::Import, true},
                      CommandCase{"Экспорт сети…", Qt::Key_E, CommandCase::Export, true},
                      CommandCase{nullptr, Qt::Key_S, CommandCase::Save}));

}  // namespace
}  // namespace ui

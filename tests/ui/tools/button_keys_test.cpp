// The tool bar's buttons pressed by their keys: each does what a click on
// its button does, ends a drag first as the window's other keys do, and
// stays quiet while a dialog has the keyboard.
#include <QKeySequence>
#include <ostream>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

struct KeyCase {
  const char* button;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  bool treeFirst = false;  // the tree built before, for the button that takes it away

  friend void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.button << " / " << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
};

const char* const kTools[] = {"New", "Per", "Del", "Put"};

class ButtonKeys : public testing::WindowTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // What a press of a button may change.
  struct State {
    model::Network network;
    int step;
    QString undoText;
    std::vector<bool> down;
    bool operator==(const State&) const = default;
  };
  State Now() {
    std::vector<bool> down;
    for (const char* t : kTools) down.push_back(IsDown(t));
    QUndoStack* stack = form->UndoStack();
    return {Net(), stack->index(), stack->undoText(), down};
  }
  void Start() {
    Build({{100, 100}, {300, 150}, {200, 300}}, {{1, 2, "7"}, {2, 3, "5"}});
    if (GetParam().treeFirst) ClickButton("OstTree");
    ClickButton("Per");
  }
  // Back to the state the presses started from.
  void Restore(const State& start) {
    form->UndoStack()->setIndex(start.step);
    if (!IsDown("Per")) ClickButton("Per");
    ASSERT_EQ(Now(), start);
  }
  void Clicks(int count) {
    for (int i = 0; i < count; ++i) ClickButton(GetParam().button);
  }
  void Keys(int count) {
    for (int i = 0; i < count; ++i) KeyClick(GetParam().key, GetParam().modifiers);
  }
};

// One press, and a second one, which raises a tool's button again.
TEST_P(ButtonKeys, DoWhatClicksDo) {
  Start();
  const State start = Now();
  for (const int presses : {1, 2}) {
    SCOPED_TRACE(presses);
    Clicks(presses);
    const State clicked = Now();
    if (presses == 1) {
      ASSERT_NE(clicked, start) << "a click changes something";
    }
    Restore(start);
    Keys(presses);
    EXPECT_EQ(Now(), clicked);
    Restore(start);
  }
  EXPECT_TRUE(prompts.errors.empty());
}

// A key while a circle is dragged ends the drag first: the ghost goes, and
// the release that follows moves nothing.
TEST_P(ButtonKeys, DuringADragEndTheDragFirst) {
  Start();
  const QPoint from = CentreOf(1);
  Move(from);
  Press(from);
  Move({200, 400});
  ASSERT_NE(Ghost(), nullptr);
  Keys(1);
  FlushDeletes();
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const State afterKey = Now();
  Release({200, 400});
  KeyClick(Qt::Key_Escape);
  FlushDeletes();
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(Now(), afterKey);
  if (Net().VertexCount() > 0) {
    EXPECT_EQ(CentreOf(1), from) << "the vertex stays where it was";
  }
  EXPECT_TRUE(prompts.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonKeys,
                         ::testing::Values(KeyCase{"New", Qt::Key_1}, KeyCase{"Per", Qt::Key_2},
                                           KeyCase{"Del", Qt::Key_3}, KeyCase{"Put", Qt::Key_4},
                                           KeyCase{"OstTree", Qt::Key_B, Qt::ControlModifier},
                                           KeyCase{"Obnov", Qt::Key_F5, Qt::NoModifier, true},
                                           KeyCase{"Clear", Qt::Key_Delete,
                                                   Qt::ControlModifier | Qt::ShiftModifier}));

// While the length dialog has the keyboard the keys are its own: the digits
// go into its box, and no button is pressed.
using ButtonKeysInDialogs = testing::WindowTest;

TEST_F(ButtonKeysInDialogs, DoNothingWhileTheLengthDialogIsOpen) {
  Build({{100, 100}, {300, 150}}, {});
  ClickButton("Put");
  Click(CentreOf(1));
  const model::Network before = Net();
  const int steps = form->UndoStack()->count();
  QString typed;
  bool putDown = false;
  WhenLengthDialogShows([&] {
    for (const Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_F5}) {
      QTest::keyClick(QApplication::focusWidget(), k);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete,
                    Qt::ControlModifier | Qt::ShiftModifier);
    typed = DialogEdit()->text();
    putDown = IsDown("Put");
    Dialog()->close();
  });
  Click(CentreOf(2));
  EXPECT_EQ(typed, "1234");
  EXPECT_TRUE(putDown);
  EXPECT_TRUE(IsDown("Put"));
  EXPECT_EQ(Net(), before);
  EXPECT_EQ(form->UndoStack()->count(), steps);
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
}  // namespace ui

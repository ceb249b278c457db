// The window with the real message boxes, answered from timers.
#include <QMessageBox>
#include <QWindow>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::RealPromptsWindowTest;

// What a message box showed when it was answered.
struct SeenBox {
  // Stays false if no box was answered, so the tests assert on it before they trust the other
  // fields.
  bool seen = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption, text;
  Qt::WindowFlags windowFlags;  // what the window system is asked for
  Qt::WindowModality modality = Qt::NonModal;
  bool modal = false;
  QList<QAbstractButton*>::size_type buttons = 0;
  bool okButton = false;
};

class MessageBoxes : public RealPromptsWindowTest {
 protected:
  // Answers the next message box with OK, found among the top-level widgets.
  void AnswerBox(SeenBox& seen) {
    // Looks the box up afresh at each call, because it does not exist yet when the wait is armed.
    auto box = [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* b = qobject_cast<QMessageBox*>(w);
        if (b != nullptr && b->isVisible()) return b;
      }
      return static_cast<QMessageBox*>(nullptr);
    };
    // The callback writes through the reference after AnswerBox has returned, so seen must outlive
    // the input that opens the box.
    OnceReady(
        "a message box", [box] { return box() != nullptr; },
        [box, &seen] {
          QMessageBox* b = box();
          seen.seen = true;
          seen.icon = b->icon();
          seen.caption = b->windowTitle();
          seen.text = b->text();
          // A widget has no window handle until its native window is created; the flags are then
          // left empty.
          seen.windowFlags = b->windowHandle() ? b->windowHandle()->flags() : Qt::WindowFlags();
          seen.modality = b->windowModality();
          seen.modal = QApplication::activeModalWidget() == b;
          seen.buttons = b->buttons().size();
          seen.okButton = b->button(QMessageBox::Ok) != nullptr;
          // Comes last: the click dismisses the box, so all its properties must have been read by
          // now.
          QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
        });
  }
};

TEST_F(MessageBoxes, TheNoTreeWarningIsApplicationModalAndStaysOnTop) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  // A copy, compared at the end to show that the refused command changed nothing.
  const model::Network before = Net();
  SeenBox seen;
  AnswerBox(seen);
  // Two vertices with no path between them cannot be spanned, which brings up the warning.
  ClickButton("OstTree");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.caption, "Ошибка");
  EXPECT_EQ(seen.text, "В данном графе нельзя построить остовное дерево!");
  EXPECT_TRUE(seen.windowFlags & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(seen.okButton) << "OK only";
  EXPECT_EQ(Net(), before);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
}

TEST_F(MessageBoxes, TheErrorBoxIsCaptionedWithTheProgramsName) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  SeenBox seen;
  AnswerBox(seen);
  // 99999999999 is above 2147483647, the largest 32-bit integer, so the text is refused although
  // it is all digits.
  JoinWithPath(1, 2, "99999999999");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.caption, "Ребровик");
  EXPECT_EQ(seen.text, "'99999999999' is not a valid integer value.");
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(Length(1, 2), 0);
}

TEST_F(MessageBoxes, TheFullNetworkWarningNamesTheLimit) {
  // Eleven to a row: i = 98 lands in column 10, row 8, at (620, 412). The later click at (650,
  // 450) is clear of that last circle.
  for (int i = 0; i < model::kMaxSlots; ++i) AddVertex({20 + (i % 11) * 60, 60 + (i / 11) * 44});
  ASSERT_EQ(Net().VertexCount(), 99);
  SeenBox seen;
  AnswerBox(seen);
  Click({650, 450});
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.caption, "Ошибка");
  EXPECT_EQ(seen.text, "Достигнуто наибольшее число вершин (99): новую вершину добавить нельзя.");
  EXPECT_EQ(Net().VertexCount(), 99);
}

}  // namespace
}  // namespace ui

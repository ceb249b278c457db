// The window as a desktop citizen: where it stands on screens of several
// sizes, and the quit key.
#include <QScreen>
#include <string>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

// The offscreen platform gives a window a frame of 2 device pixels a side.
struct ScreenCase {
  QSize screen;  // logical
  qreal ratio;
  QPoint frameAt;
};

const ScreenCase kScreens[] = {
    // The designed place: the 683 x 466 frame fits there.
    {{1280, 1024}, 1, {202, 131}},
    // Platform's own screen, too narrow for the frame at 202.
    {{800, 800}, 1, {117, 131}},
    // 1024 x 768 at 1.5: the 681 x 464 frame only fits against the left edge,
    // kept clear of the rounded bottom edge.
    {{683, 512}, 1.5, {0, 45}},
};

// Runs on whichever of these screens the test was started on.
TEST_F(WindowTest, TheFrameStandsWhereTheScreenLetsIt) {
  const QScreen* screen = form->screen();
  const QRect available = screen->availableGeometry();
  const ScreenCase* found = nullptr;
  for (const ScreenCase& c : kScreens) {
    if (c.screen == available.size() && c.ratio == screen->devicePixelRatio()) found = &c;
  }
  ASSERT_NE(found, nullptr) << "no case for a screen of " << available.width() << "x"
                            << available.height() << " at " << screen->devicePixelRatio();
  const QRect frame = form->frameGeometry();
  EXPECT_EQ(frame.topLeft(), found->frameAt);
  EXPECT_TRUE(available.contains(frame)) << "the whole frame is on the screen";
  EXPECT_EQ(form->size(), QSize(679, 462)) << "the client area keeps its size";
}

// Counts the close requests the window gets.
class CloseCounter : public QObject {
 public:
  int closes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return false;
  }
};

class QuitTest : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitTest, ClosesTheWindowAskingNothing) {
  AddVertex({200, 200});
  AddVertex({400, 200});
  ClickButton("Put");
  Click(CentreOf(1));  // a path half drawn
  const model::Network before = Net();
  CloseCounter counter;
  form->installEventFilter(&counter);
  if (std::string(GetParam()) == "Ctrl+Q") {
    KeyClick(Qt::Key_Q, Qt::ControlModifier);
  } else {
    Win()->close();  // as the caption's close button asks
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.closes, 1);
  EXPECT_FALSE(form->isVisible()) << GetParam();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing is asked";
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_TRUE(prompts.warnings.empty());
  EXPECT_EQ(Net(), before) << "closing changes nothing";
  form->removeEventFilter(&counter);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitTest, ::testing::Values("Ctrl+Q", "caption"),
                         [](const auto& info) {
                           return std::string(info.param) == "Ctrl+Q" ? "CtrlQ" : "Caption";
                         });

}  // namespace
}  // namespace ui

// A region the platform uncovers (our own dialog or box closing, an expose,
// the window shown again) is filled and painted again from the network alone;
// what the tools drew elsewhere stays until its own repaint.
#include <QExposeEvent>
#include <QMessageBox>

#include <algorithm>

#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "platform/repainter.h"
#include "platform/surface_widget.h"
#include "tests/model/networks.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::FileWindowTest;
using testing::LabelWidth;
using testing::RealPromptsWindowTest;
using testing::WindowTest;

using testing::kBlack;

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The length dialog at 397,322 covers at least this much of the client area
// of the window at 202,131, frame or no frame.
const QRect kDialogClient(195, 191, 267, 91);

// Row 230 is on the line of a horizontal path between circles centred at
// x 100 and 600; the label of such a path lies in the dialog's place.
constexpr int kRow = 230;

TEST_F(WindowTest, TheDialogsPlaceIsPaintedFromTheNetworkOnceItCloses) {
  AddVertex({100, 100});
  AddVertex({600, 100});
  AddVertex({100, kRow});
  AddVertex({600, kRow});
  JoinThroughDialog(1, 2, "007");  // its label lies clear of the dialog
  JoinThroughDialog(3, 4, "007");  // its label lies where the dialog was
  QCoreApplication::processEvents();
  const QRect area = DialogArea();
  ASSERT_TRUE(area.contains(kDialogClient)) << area.x() << "," << area.y();
  const drawing::PathPoints clear = drawing::PathGeometry(85, 85, 585, 85);
  const drawing::PathPoints covered = drawing::PathGeometry(85, kRow - 15, 585, kRow - 15);
  ASSERT_FALSE(area.intersects(QRect(clear.lx - 2, clear.ly, 82, 14)));
  ASSERT_TRUE(area.contains(QRect(covered.lx - 2, covered.ly, 82, 14)));

  const QImage surface = Rgb(form->SurfaceImage());
  EXPECT_EQ(Rgb(Screen()).copy(area), surface.copy(area)) << "the screen shows the surface";
  ClickButton("Obnov");
  const QImage full = Rgb(form->SurfaceImage());

  EXPECT_EQ(surface.copy(area), full.copy(area)) << "where the dialog was, 7 as the network says";
  EXPECT_GT(LabelWidth(surface, QPoint(int(covered.lx), int(covered.ly))), 0);
  EXPECT_GT(LabelWidth(surface, QPoint(int(clear.lx), int(clear.ly))),
            LabelWidth(full, QPoint(int(clear.lx), int(clear.ly))))
      << "elsewhere 007 stays until the next full repaint";
  EXPECT_EQ(Length(3, 4), 7);
}

// Counts the pixels of row kRow between the circles' rims by where they lie
// and whether the line still shows there.
struct RowCount {
  int goneInside = 0, keptOutside = 0, wrong = 0;
};

RowCount CountRow(const QImage& image, const std::function<bool(QPoint)>& uncovered) {
  RowCount c;
  for (int x = 116; x <= 584; ++x) {
    const bool shows =
        image.pixelColor(x, kRow) == kBlack && image.pixelColor(x, kRow - 1) == kBlack;
    const bool inside = uncovered(QPoint(x, kRow));
    if (inside && !shows) ++c.goneInside;
    if (!inside && shows) ++c.keptOutside;
    if (inside == shows) ++c.wrong;
  }
  return c;
}

TEST_F(WindowTest, ALengthThatFailsToConvertLeavesNoLineWhereTheDialogWas) {
  AddVertex({100, kRow});
  AddVertex({600, kRow});
  JoinThroughDialog(1, 2, "2147483648");
  ASSERT_EQ(prompts.errors.size(), 1u);  // recorded: no box covered the window
  QCoreApplication::processEvents();
  const QRect area = DialogArea();
  ASSERT_TRUE(area.contains(kDialogClient));

  const QImage surface = Rgb(form->SurfaceImage());
  const RowCount row = CountRow(surface, [&](QPoint p) { return area.contains(p); });
  EXPECT_EQ(row.wrong, 0);
  EXPECT_GT(row.goneInside, 200);
  EXPECT_GT(row.keptOutside, 100) << "the line drawn at once stays outside";
  const drawing::PathPoints p = drawing::PathGeometry(85, kRow - 15, 585, kRow - 15);
  EXPECT_EQ(LabelWidth(surface, QPoint(int(p.lx), int(p.ly))), -1)
      << "the label went with the dialog";
  EXPECT_EQ(Rgb(Screen()).copy(area), surface.copy(area));

  ClickButton("Obnov");
  EXPECT_EQ(CountRow(Rgb(form->SurfaceImage()), [](QPoint) { return true; }).wrong, 0)
      << "a full repaint takes the rest";
}

TEST_F(RealPromptsWindowTest, ALengthThatFailsToConvertLeavesNoLineWhereTheBoxWas) {
  AddVertex({100, kRow});
  AddVertex({600, kRow});
  QRect box;
  QString text;
  OnceReady(
      "the error box",
      [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
      [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        box = QRect(form->mapFromGlobal(b->frameGeometry().topLeft()), b->frameGeometry().size());
        text = b->text();
        QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
      });
  JoinWithPath(1, 2, "2147483648");
  ASSERT_EQ(text, "'2147483648' is not a valid integer value.");
  QCoreApplication::processEvents();
  const QRect area = DialogArea();
  ASSERT_TRUE(area.contains(kDialogClient));

  const QImage surface = Rgb(form->SurfaceImage());
  const RowCount row =
      CountRow(surface, [&](QPoint p) { return area.contains(p) || box.contains(p); });
  EXPECT_EQ(row.wrong, 0);
  EXPECT_GT(row.keptOutside, 50);
  const RowCount boxOnly =
      CountRow(surface, [&](QPoint p) { return box.contains(p) && !area.contains(p); });
  EXPECT_GT(boxOnly.goneInside, 0)
      << "the box covered more of the line than the dialog did: " << box.x() << "," << box.y()
      << " " << box.width() << "x" << box.height();
  EXPECT_EQ(Length(1, 2), 0);
}

TEST_F(WindowTest, AnExposedRegionIsPaintedFromTheNetworkAndNothingElse) {
  // 1-2 of length 0 is drawn at once, not stored.
  Build({{100, 400}, {600, 400}, {100, 100}, {600, 100}}, {{1, 2, "0"}, {3, 4, "5"}});
  ASSERT_EQ(SurfacePixel(350, 400), kBlack);
  const QImage before = Rgb(form->SurfaceImage());

  const QRect exposed(300, 80, 100, 340);  // across both lines
  QExposeEvent e(exposed);
  QCoreApplication::sendEvent(Win(), &e);
  QCoreApplication::processEvents();
  const QImage after = Rgb(form->SurfaceImage());

  EXPECT_EQ(after.pixelColor(350, 400), form->WindowColor()) << "the unstored line is gone there";
  EXPECT_EQ(after.pixelColor(299, 400), kBlack) << "and stays beside the region";
  EXPECT_EQ(after.pixelColor(400, 400), kBlack);
  EXPECT_EQ(after.pixelColor(350, 100), kBlack) << "the stored path is painted again";
  QImage outside = after, outsideBefore = before;
  for (QImage* image : {&outside, &outsideBefore}) {
    for (int y = exposed.top(); y <= exposed.bottom(); ++y) {
      for (int x = exposed.left(); x <= exposed.right(); ++x) image->setPixel(x, y, 0);
    }
  }
  EXPECT_EQ(outside, outsideBefore) << "nothing changes outside the exposed region";
}

TEST_F(WindowTest, AnExposeDuringAPathGestureInvertsAsThePenDoes) {
  Build({{100, 100}, {600, 100}, {350, 400}}, {{1, 2, "5"}});
  Click(CentreOf(3));  // the pen inverts until the second press
  ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
  QExposeEvent e(QRegion(300, 80, 100, 40));
  QCoreApplication::sendEvent(Win(), &e);
  QCoreApplication::processEvents();
  const QColor w = form->WindowColor();
  const QColor inverted(255 - w.red(), 255 - w.green(), 255 - w.blue());
  EXPECT_EQ(SurfacePixel(350, 100), inverted) << "black drawn inverting on the window colour";
  EXPECT_EQ(SurfacePixel(250, 100), kBlack) << "outside the region the copy stays";
  Click(CentreOf(3));
  ClickButton("Obnov");
  EXPECT_EQ(SurfacePixel(350, 100), kBlack);
}

// Where the tools drew is kept, so that an uncovered region is painted only
// where its pixels may differ from the network's picture, and a refresh
// paints only what the tools drew.
TEST_F(WindowTest, AnExposeWhereNoToolDrewStartsNoPaintPass) {
  Build({{100, 100}, {600, 100}, {100, 400}, {600, 400}}, {{1, 2, "5"}});
  ClickButton("Obnov");  // the whole area in the state the first path left
  auto* repainter = form->findChild<platform::Repainter*>();
  ASSERT_TRUE(repainter->Clean());
  JoinWithPath(3, 4, "007");
  ASSERT_FALSE(repainter->Clean());
  QCoreApplication::processEvents();
  int passes = 0;
  drawing::Canvas::Box painted{};  // where the last pass could draw
  const QObject scope;
  QObject::connect(repainter, &platform::Repainter::paintPass, &scope,
                   [&](platform::SurfaceCanvas& canvas) {
                     ++passes;
                     painted = canvas.Reachable();
                   });
  const QImage before = Rgb(form->SurfaceImage());
  auto expose = [&](QRect r) {
    QExposeEvent e{QRegion(r)};
    QCoreApplication::sendEvent(Win(), &e);
    QCoreApplication::processEvents();
  };

  expose(QRect(300, 180, 100, 100));  // between the paths
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(Rgb(form->SurfaceImage()), before);

  expose(QRect(150, 380, 100, 40));  // over the new line, clear of its label
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Rgb(form->SurfaceImage()), before) << "the line was drawn as the network draws it";
  const drawing::PathPoints p = drawing::PathGeometry(85, 385, 585, 385);
  const QPoint label(int(p.lx), int(p.ly));
  const int typed = LabelWidth(form->SurfaceImage(), label);

  ClickButton("Obnov");
  EXPECT_EQ(passes, 2);
  EXPECT_GT(painted.top, 300) << "the refresh painted near the new path alone";
  EXPECT_TRUE(repainter->Clean());
  EXPECT_TRUE(form->SurfaceImage() == repainter->FreshPicture());
  EXPECT_LT(LabelWidth(form->SurfaceImage(), label), typed) << "007 became 7";
}

// Qt's raster engine keeps a span for every rectangle of the region it
// paints, on every row: the circles of an opened network, each repainted
// under itself, made a region of hundreds and a buffer of megabytes.
class PaintRegions : public QObject {
 public:
  explicit PaintRegions(QWidget* watched) { watched->installEventFilter(this); }
  int most = 0, paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      most = std::max(most, static_cast<int>(static_cast<QPaintEvent*>(e)->region().rectCount()));
      ++paints;
    }
    return false;
  }
};

TEST_F(FileWindowTest, CirclesShownOrMovedTogetherRepaintOneRectangle) {
  PaintRegions regions(form->findChild<platform::SurfaceWidget*>());
  Load(formats::FormatNetwork(model::testing::CompleteNetwork(11, false)));
  for (int i = 0; i < 5; ++i) QTest::qWait(20);
  EXPECT_GT(regions.paints, 0);
  EXPECT_LE(regions.most, 2) << "the opened network's circles";
  regions.most = 0;
  ClickButton("Clear");
  FlushDeletes();
  for (int i = 0; i < 5; ++i) QTest::qWait(20);
  EXPECT_LE(regions.most, 2) << "the circles taken away";
}

// The window on the complete network, whose repaints of much of the area
// go in bands.
class CompleteWindowTest : public FileWindowTest {
 protected:
  void SetUp() override {
    FileWindowTest::SetUp();
    Load(formats::FormatNetwork(model::testing::CompleteNetwork(11, false)));
  }
  // Vertex 1 dragged 6 pixels aside with the move tool and dropped, which
  // repaints the whole area; where it stood.
  model::Position DropVertexOneAside() {
    ClickButton("Per");
    const model::Position from = Net().PositionOf(1);
    const QPoint centre(from.left + 15, from.top + 15);
    Move(centre);
    Press(centre);
    Move(centre + QPoint(6, 3));
    Release(centre + QPoint(6, 3));
    FlushDeletes();
    EXPECT_NE(Net().PositionOf(1), from);
    return from;
  }
};

// The bands that paint a move's repaint are told while the move is still
// being worked out, before the network changes, and once more when the
// repaint is asked for.
TEST_F(CompleteWindowTest, AMoveThatRepaintsTheWholeAreaIsExpectedBeforeItIsMade) {
  const model::Position from = Net().PositionOf(1);
  const QSize size = form->findChild<platform::SurfaceWidget*>()->size();
  std::vector<bool> moved;  // at each expected pass of the whole area
  QObject::connect(form->findChild<platform::Repainter*>(), &platform::Repainter::passExpected,
                   form.get(), [&](qint64 area) {
                     if (area == qint64{size.width()} * size.height()) {
                       moved.push_back(Net().PositionOf(1) != from);
                     }
                   });
  DropVertexOneAside();
  EXPECT_EQ(moved, (std::vector<bool>{false, true}));
}

// After the open, a drop and its undo, the surface is what a window painting
// on one thread shows when it opens the network as it then stands.
TEST_F(CompleteWindowTest, APassInBandsGivesThePictureOfOneThread) {
  auto oneThread = [&] {
    const QString file = Path("as_it_stands.rbv");
    Write(file, formats::FormatNetwork(Net()));
    qputenv("REBROVIK_PAINT_BANDS", "1");
    MainWindow twin(WindowPrompts());
    twin.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&twin));
    twin.OpenAtStart(file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !twin.ReadingFile(); }, testing::kDeadlineMs));
    qunsetenv("REBROVIK_PAINT_BANDS");
    EXPECT_TRUE(twin.Network() == Net());
    return twin.SurfaceImage().copy();
  };
  const QImage opened = form->SurfaceImage().copy();
  EXPECT_TRUE(opened == oneThread()) << "opened";
  const model::Position from = DropVertexOneAside();
  EXPECT_TRUE(form->SurfaceImage() == oneThread()) << "dropped";
  EXPECT_FALSE(form->SurfaceImage() == opened);
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Net().PositionOf(1), from);
  EXPECT_TRUE(form->SurfaceImage() == opened) << "undone";
}

TEST_F(WindowTest, TheWindowShownAgainIsPaintedFromTheNetwork) {
  Build({{100, 400}, {600, 400}, {100, 100}, {600, 100}}, {{1, 2, "0"}, {3, 4, "5"}});
  const drawing::PathPoints zero = drawing::PathGeometry(85, 385, 585, 385);
  const drawing::PathPoints stored = drawing::PathGeometry(85, 85, 585, 85);
  ASSERT_EQ(SurfacePixel(350, 400), kBlack);
  ASSERT_GT(LabelWidth(form->SurfaceImage(), QPoint(int(zero.lx), int(zero.ly))), 0)
      << "the 0 shows";

  form->hide();
  QCoreApplication::processEvents();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())) << "the window never showed again";
  QCoreApplication::processEvents();

  EXPECT_EQ(SurfacePixel(350, 400), form->WindowColor()) << "the length-0 line is gone";
  EXPECT_EQ(LabelWidth(form->SurfaceImage(), QPoint(int(zero.lx), int(zero.ly))), -1)
      << "and its 0";
  EXPECT_EQ(SurfacePixel(350, 100), kBlack) << "the stored path is back";
  EXPECT_GT(LabelWidth(form->SurfaceImage(), QPoint(int(stored.lx), int(stored.ly))), 0);
  EXPECT_EQ(VisibleCircles().size(), 4u);
}

}  // namespace
}  // namespace ui

// The drawing area saved as a picture, PNG or SVG, and an export that fails.
#include <QFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <array>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "tests/ui/svg_shapes.h"
#include "tests/ui/window_fixture.h"
#include "ui/tools/tool_bar.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::FileAnswer;
using testing::kLime, testing::kSkyBlue;

// Vertex 1 lies partly under the tool bar; 1-3, 3-4 and 4-2 make the tree.
const std::string kPictureNetwork =
    "1 85 10\r\n"
    "2 385 85 1 7\r\n"
    "3 85 285 1 4 2 9\r\n"
    "4 385 285 3 5 2 2\r\n";

// Gives each test a window with the same four vertices and five paths loaded and the tree already
// marked, so both path colours are in the picture. Exports go through the keyboard shortcut and
// the scripted prompts, as a user's would.
class PictureExport : public testing::FileWindowTest {
 protected:
  QWidget* Area() const { return form->findChild<QWidget*>("DrawingArea"); }

  void SetUp() override {
    FileWindowTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function; without this check the
    // lines below would go on with a window that may not be ready.
    if (HasFatalFailure()) return;
    Load(kPictureNetwork);
    ClickButton("OstTree");
    // The tree takes lengths 2 (2-4), 4 (1-3) and 5 (3-4). Path 1-2, of length 7, would close a
    // ring and stays unmarked.
    ASSERT_TRUE(Marked(1, 3) && Marked(3, 4) && Marked(2, 4) && !Marked(1, 2));
  }

  // The answer is queued before the key press because the prompt takes it while the command runs.
  // An answer left over means that no prompt came.
  void Export(const QString& name) {
    prompts.pictureAnswers.push_back(FileAnswer::Name(name));
    KeyClick(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(prompts.pictureAnswers.empty()) << "the export asked for no name";
  }
};

TEST_F(PictureExport, PngHoldsTheDrawingAreaAtTheDevicePixelRatio) {
  const QString name = Path("picture.png");
  Export(name);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  QImage png(name);
  ASSERT_FALSE(png.isNull()) << "not a PNG";
  // QImage's comparison also looks at the pixel format, so every image here is brought to the same
  // one first.
  png = png.convertToFormat(QImage::Format_RGB32);

  const qreal dpr = form->devicePixelRatio();
  // The picture is in device pixels: at a ratio of 2, an area of 679 by 462 gives 1358 by 924.
  EXPECT_EQ(png.size(), Area()->size() * dpr);
  EXPECT_EQ(png, Area()->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the drawing area with its circles, as a grab of it shows";

  // Seen independently: below the tool bar the picture is the window as it
  // shows; under the tool bar it is the surface itself, save where circle 1 lies.
  const QImage screen = Screen().convertToFormat(QImage::Format_RGB32);
  const QImage surface = form->SurfaceImage().convertToFormat(QImage::Format_RGB32);
  // The loop below reads all the images at the same coordinates, so a difference in size has to
  // end the test here.
  ASSERT_EQ(screen.size(), png.size());
  // The vertex's 30-pixel box at its corner (85, 10), scaled to device pixels.
  const QRect circle1(QPoint(85, 10) * dpr, QSize(30, 30) * dpr);
  const int barBottom = static_cast<int>(ToolBar::kHeight * dpr);
  int differing = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      // Within circle 1's box above the bar's bottom the picture is compared with itself and so
      // adds nothing to the count; the check at underBar looks at the circle instead.
      const QRgb want = y >= barBottom           ? screen.pixel(x, y)
                        : circle1.contains(x, y) ? png.pixel(x, y)
                                                 : surface.pixel(x, y);
      // Adds 1 for each pixel that differs, which gives one failure with a count instead of one
      // per pixel.
      differing += png.pixel(x, y) != want;
    }
  }
  EXPECT_EQ(differing, 0);
  const QPoint underBar = QPoint(100, 20) * dpr;  // circle 1, above the tool bar's bottom
  EXPECT_EQ(png.pixelColor(underBar), kSkyBlue);
  EXPECT_NE(screen.pixelColor(underBar), kSkyBlue) << "the window shows the tool bar there";
  EXPECT_EQ(png.pixelColor(CentreOf(4) * dpr), kSkyBlue);
  // Both vertices have their left at 85, so the path runs straight down x = 100, from centre y =
  // 25 to y = 300, and passes this point.
  EXPECT_EQ(png.pixelColor(QPoint(100, 200) * dpr), kLime) << "tree path 1-3";
}

TEST_F(PictureExport, SvgDrawsEveryPathLabelAndCircleAsVectors) {
  const QString name = Path("picture.svg");
  Export(name);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  EXPECT_TRUE(QSvgRenderer(name).isValid());
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString viewBox, error;
  const std::vector<testing::SvgShape> shapes = testing::ReadSvg(file.readAll(), &viewBox, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(viewBox, "0 0 679 462");

  // Expected from the network: each stored path a segment between the rims
  // in its colour, each label its digits at the label's corner, each vertex a
  // circle of radius 14 inside its 30-pixel box.
  // Ends in either order, as (x1, y1, x2, y2) with the lesser end first.
  using Segment = std::array<int, 4>;
  // Puts the ends in a fixed order, by x and then by y, so a line drawn from (400, 100) to (100,
  // 25) equals the same line drawn the other way round.
  auto segment = [](QPoint p, QPoint q) {
    Segment s{p.x(), p.y(), q.x(), q.y()};
    if (std::pair(q.x(), q.y()) < std::pair(p.x(), p.y())) s = {q.x(), q.y(), p.x(), p.y()};
    return s;
  };
  std::map<Segment, QString> lines;
  // A multiset, so that two labels with the same left and the same digits still count as two.
  std::multiset<std::pair<int, QString>> labels;  // label's left, text
  std::set<std::pair<int, int>> circles;
  for (int a = 1; a <= Net().VertexCount(); ++a) {
    const model::Position pa = Net().PositionOf(static_cast<model::Slot>(a));
    // The centre is half the 30-pixel box from the corner: vertex 1 at (85, 10) gives (100, 25).
    circles.insert({pa.left + 15, pa.top + 15});
    for (int b = 1; b < a; ++b) {
      // A length of zero or less means the pair has no path.
      if (Length(a, b) <= 0) continue;
      const model::Position pb = Net().PositionOf(static_cast<model::Slot>(b));
      const drawing::PathPoints g = drawing::PathGeometry(pa.left, pa.top, pb.left, pb.top);
      lines[segment(QPoint(int(g.x1), int(g.y1)), QPoint(int(g.x2), int(g.y2)))] =
          Marked(a, b) ? "#00ff00" : "#000000";
      // Only the left is kept, since the y of an SVG text is its baseline and not its top.
      labels.insert({int(g.lx), QString::number(Length(a, b))});
    }
  }
  // Makes sure that the expected side is complete, with no two paths sharing a key, before the
  // picture is measured against it.
  ASSERT_EQ(lines.size(), 5u);

  std::map<Segment, QString> seenLines;
  std::multiset<std::pair<int, QString>> seenLabels;
  std::set<std::pair<int, int>> seenCircles;
  int lineElements = 0, circleElements = 0;
  for (const testing::SvgShape& s : shapes) {
    const QXmlStreamAttributes& a = s.attributes;
    if (s.element == "path") {
      // One segment after another, all in the path's stroke.
      const testing::PathSegments segments = testing::Segments(s);
      // One path element may hold several segments, so they are counted one by one and not by
      // element.
      for (const QLine& l : segments.lines) {
        ++lineElements;
        seenLines[segment(l.p1(), l.p2())] = s.stroke;
      }
      EXPECT_TRUE(segments.whole) << "only segments in " << a.value("d").toString().toStdString();
    } else if (s.element == "text") {
      seenLabels.insert({qRound(a.value("x").toDouble()), s.text});
    } else if (s.element == "circle") {
      // Counted apart from the set, which would swallow a circle drawn twice in the same place.
      ++circleElements;
      EXPECT_EQ(a.value("r").toString(), "14");
      EXPECT_EQ(s.fill, "#a6caf0") << "sky blue";
      seenCircles.insert({a.value("cx").toInt(), a.value("cy").toInt()});
    } else if (s.element != "rect") {  // the background
      ADD_FAILURE() << "an unexpected " << s.element.toStdString() << " element";
    }
  }
  EXPECT_EQ(lineElements, 5) << "one segment per stored path";
  EXPECT_EQ(seenLines, lines);
  EXPECT_EQ(seenLabels, labels);
  EXPECT_EQ(circleElements, 4);
  EXPECT_EQ(seenCircles, circles);
}

struct FailedExport {
  const char* name;
  const char* target;                      // below the test's folder
  enum { Nothing, File, Folder } prepare;  // made at the target's first part
  QString message;

  // GoogleTest finds this by argument lookup and prints the row's name in a failure.
  friend void PrintTo(const FailedExport& c, std::ostream* os) { *os << c.name; }
};

class FailedExports : public PictureExport, public ::testing::WithParamInterface<FailedExport> {};

TEST_P(FailedExports, ShowTheCauseAndLeaveNoFile) {
  const FailedExport& c = GetParam();
  // The part before the first slash: "plain/picture.png" gives "plain", while "taken.png" has no
  // slash and is taken whole.
  const QString prepared = Path(QString(c.target).section('/', 0, 0));
  if (c.prepare == FailedExport::File) Write(prepared, "kept");
  if (c.prepare == FailedExport::Folder) fs::create_directory(prepared.toStdString());
  // Listed after the preparation, so the prepared file or folder belongs to both lists and only
  // what the export leaves behind would differ.
  const std::vector<std::string> before = FolderEntries();
  const model::Network network = Net();

  Export(Path(c.target));

  // ASSERT, because the next line reads the first error.
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], c.message);
  EXPECT_EQ(FolderEntries(), before) << "no partial file beside the target";
  if (c.prepare == FailedExport::Folder) {
    // Looks inside the folder that stands in the target's place, where a partial file could also
    // have been left.
    EXPECT_TRUE(fs::is_empty(prepared.toStdString()));
  }
  if (c.prepare == FailedExport::File) {
    EXPECT_EQ(formats::ReadFileText(prepared.toStdString()), "kept");
  }
  EXPECT_EQ(Net(), network);
}

// GoogleTest takes only letters, digits and underscores in a test's name, so the rows are named
// that way.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedExports,
    ::testing::Values(
        FailedExport{"png_in_a_missing_folder", "missing/picture.png", FailedExport::Nothing,
                     "I/O error 2."},
        FailedExport{"svg_in_a_missing_folder", "missing/picture.svg", FailedExport::Nothing,
                     "I/O error 2."},
        FailedExport{"png_below_a_file", "plain/picture.png", FailedExport::File, "I/O error 20."},
        FailedExport{"svg_below_a_file", "plain/picture.svg", FailedExport::File, "I/O error 20."},
        // Only a regular file is replaced.
        FailedExport{"png_over_a_folder", "taken.png", FailedExport::Folder, "File access denied."},
        FailedExport{"svg_over_a_folder", "taken.svg", FailedExport::Folder,
                     "File access denied."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui

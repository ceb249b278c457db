/*
 * Drives the window's save, load and start-up commands and checks the bytes on disk, the network,
 * the circles, the painted surface and the undo history. The fixture's prompts object stands in
 * for the dialogs: a test queues its answers before it clicks, then reads back the errors and the
 * names that were offered. FileCommands adds a network to start from, a pixel count and a way to
 * answer a real QFileDialog. FailedLoads and FailedStarts each run a table of bad files, the first
 * against a network being edited, the second against a window with nothing in it.
 */
#include <gtest/gtest-spi.h>

#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>

#include "drawing/path_geometry.h"
#include "model/network_file.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::FileAnswer;

// Compared as exact colours with painted pixels: black for a path's line, sky blue for the middle
// of a vertex's circle.
const QColor kBlack(0, 0, 0), kSkyBlue(166, 202, 240);

// googletest builds a new object for each test, so realDialogs starts from 0 every time.
class FileCommands : public testing::FileWindowTest {
 protected:
  // Three vertices, two paths, a tree shown.
  void BuildNetwork() {
    // The point clicked becomes the circle's centre, while the network keeps the corner, 15 less
    // each way: {100, 100} is saved as 85 85. The path 1-2 joins the centres (100, 100) and (300,
    // 150), so its middle is (200, 125), the pixel probed by the tests below.
    AddVertex({100, 100});
    AddVertex({300, 150});
    AddVertex({200, 300});
    JoinWithPath(1, 2, "7");
    JoinWithPath(2, 3, "5");
    ClickButton("OstTree");
    // The tree has to be marked here, or the later check that a load brings no marks would prove
    // nothing.
    ASSERT_TRUE(Marked(1, 2));
  }

  // The paths' lines on the surface, counted.
  int BlackPixels() {
    // Counts every pixel that is exactly black, whatever painted it; each comparison adds 0 or 1.
    const QImage& surface = form->SurfaceImage();
    int n = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) n += surface.pixelColor(x, y) == kBlack;
    }
    return n;
  }

  // Answers the next real file dialog with a name typed into its name box.
  void AnswerRealDialog(const char* objectName, const QString& name) {
    // Gives null until the dialog with this object name is the active modal widget, so the one
    // lambda serves both as the readiness test and as the lookup.
    auto fileDialog = [objectName] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      return d != nullptr && d->objectName() == objectName ? d : nullptr;
    };
    // Call this before the click that opens the dialog, because the click does not return until
    // the dialog is answered. The action runs after this function has left, so it holds copies of
    // name and fileDialog, not references.
    OnceReady(
        std::string("the file dialog ") + objectName,
        [fileDialog] { return fileDialog() != nullptr; },
        [this, fileDialog, name] {
          QFileDialog* dialog = fileDialog();
          EXPECT_EQ(dialog->defaultSuffix(), "rbv");
          EXPECT_EQ(dialog->nameFilters(), QStringList({"Файлы сети (*.rbv)", "Все файлы (*)"}));
          EXPECT_TRUE(dialog->isSizeGripEnabled());
          EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
          // fileNameEdit is the name box inside Qt's own dialog; a native system dialog has no
          // such child, and the lookup would give null.
          auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          edit->setText(name);
          QTest::keyClick(edit, Qt::Key_Return);
          // Counted last: if the name box is missing, the assertion leaves the lambda early and
          // the caller's check of the count fails too.
          ++realDialogs;
        });
  }

  int realDialogs = 0;
};

TEST_F(FileCommands, SaveAndLoadThroughTheRealDialogs) {
  BuildNetwork();
  prompts.saveAnswers = {FileAnswer::RealDialog()};
  AnswerRealDialog("SaveDialog", Path("net"));  // the dialog adds the extension
  ClickButton("SaveButton");
  ASSERT_EQ(realDialogs, 1);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  // A line holds the vertex number, its corner, then pairs of partner and length. Each path stands
  // once, here on the line of its higher number: "2 285 135 1 7" joins vertex 2 to 1 with length
  // 7. The tree shown at the save leaves nothing in the file.
  EXPECT_EQ(Read(Path("net.rbv")), "1 85 85\r\n2 285 135 1 7\r\n3 185 285 2 5\r\n");
  EXPECT_EQ(OfferedName(), Path("net.rbv"));

  // Emptied first, so that whatever is found after the load came from the file.
  ClickButton("Clear");
  prompts.openAnswers = {FileAnswer::RealDialog()};
  AnswerRealDialog("OpenDialog", Path("net.rbv"));
  ClickButton("LoadButton");
  FlushDeletes();
  ASSERT_EQ(realDialogs, 2);
  ASSERT_TRUE(prompts.errors.empty());
  ASSERT_EQ(Net().VertexCount(), 3);
  EXPECT_EQ(Net().PositionOf(2), (model::Position{285, 135}));
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(2)->pos(), QPoint(285, 135));
  EXPECT_NE(Circle(3), nullptr);
  // The file gives this path only on the line of vertex 3, yet both directions must answer with
  // its length.
  EXPECT_EQ(Length(2, 3), 5);
  EXPECT_EQ(Length(3, 2), 5);
  EXPECT_EQ(Length(1, 2), 7);
  EXPECT_FALSE(Net().HasTreeMarks()) << "a load shows no tree";
  EXPECT_EQ(SurfacePixel(200, 125), kBlack) << "the loaded path is painted";
  EXPECT_EQ(Screen().pixelColor(CentreOf(2)), kSkyBlue);
}

// The name is taken over from a finished save and from a load, and neither a cancel nor Clear
// drops it.
TEST_F(FileCommands, TheChosenNameIsOfferedByTheNextSave) {
  BuildNetwork();
  prompts.saveAnswers = {FileAnswer::Name(Path("a.rbv")), FileAnswer::Cancel(),
                         FileAnswer::Name(Path("b.rbv"))};
  ClickButton("SaveButton");
  ClickButton("SaveButton");  // cancelled: the name stays
  ClickButton("SaveButton");
  Write(Path("c.rbv"), "1 5 5\r\n");
  LoadThroughOpen(Path("c.rbv"));
  ClickButton("Clear");
  prompts.saveAnswers = {FileAnswer::Cancel()};
  ClickButton("SaveButton");
  // One preset for each of the four saves, the cancelled ones included. The third is still a.rbv
  // because the second was cancelled, and b.rbv never shows up because the load of c.rbv replaced
  // it; the file on disk proves that save instead.
  EXPECT_EQ(prompts.savePresets,
            (std::vector<QString>{"", Path("a.rbv"), Path("a.rbv"), Path("c.rbv")}));
  EXPECT_TRUE(fs::exists(Path("b.rbv").toStdString()));
}

TEST_F(FileCommands, ADialogTheTestGaveNoAnswerForFailsItAndCancels) {
  BuildNetwork();
  const model::Network before = Net();
  // The macro passes only if the statement raises exactly one non-fatal failure containing this
  // text, so the fixture's own complaint is what is being tested.
  EXPECT_NONFATAL_FAILURE(ClickButton("SaveButton"), "the save dialog was asked for");
  EXPECT_NONFATAL_FAILURE(ClickButton("LoadButton"), "the open dialog was asked for");
  EXPECT_EQ(Net(), before);
  EXPECT_TRUE(fs::is_empty(Dir())) << "nothing was saved";
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(FileCommands, EmptyNetworkSavesAnEmptyFileAndLoadsBack) {
  prompts.saveAnswers = {FileAnswer::Name(Path("empty.rbv"))};
  ClickButton("SaveButton");
  // No vertices means no lines, so the file has zero bytes, and loading it back is a valid load,
  // not an error.
  EXPECT_EQ(Read(Path("empty.rbv")), "");
  BuildNetwork();
  LoadThroughOpen(Path("empty.rbv"));
  EXPECT_EQ(Net().VertexCount(), 0);
  EXPECT_TRUE(VisibleCircles().empty());
  // The middle of the old path 1-2 shows the window's colour again, so the surface was repainted
  // as well as the network emptied.
  EXPECT_EQ(SurfacePixel(200, 125), form->WindowColor());
}

TEST_F(FileCommands, ALoadedNetworkPaintsItsLabelsOnSolidBoxes) {
  Write(Path("vertical.rbv"), "1 85 85\r\n2 85 285 1 5\r\n");
  LoadThroughOpen(Path("vertical.rbv"));
  ASSERT_EQ(Length(1, 2), 5);
  // Both vertices have x 85, so the line runs down x = 100 and the label's box begins in that same
  // column. The line also covers column 99: at the label's height, column 100 shows the box and
  // column 99 still shows the line.
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 85, 285);
  ASSERT_EQ(p.lx, 100);
  EXPECT_EQ(SurfacePixel(100, p.ly - 4), kBlack) << "the line above the label";
  EXPECT_EQ(SurfacePixel(100, p.ly + 1), form->WindowColor()) << "covered by the label's box";
  EXPECT_EQ(SurfacePixel(99, p.ly + 1), kBlack) << "beside the box";
}

TEST_F(FileCommands, OpenAtStartLoadsWithoutAnUndoStep) {
  Write(Path("start.rbv"), "1 10 20\r\n2 300 200 1 9\r\n");
  form->OpenAtStart(Path("start.rbv"));
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 2);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{10, 20}));
  EXPECT_EQ(Length(1, 2), 9);
  EXPECT_EQ(form->UndoStack()->count(), 0);
  EXPECT_FALSE(form->findChild<QAction*>("UndoAction")->isEnabled()) << "nothing to undo";
  EXPECT_EQ(VisibleCircles().size(), 2u);
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(2)->pos(), QPoint(300, 200));
  // The centres are (25, 35) and (315, 215), 290 columns apart, so a line one pixel thick would
  // give only about 291 black pixels.
  EXPECT_GT(BlackPixels(), 300) << "the path is painted";
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(OfferedName(), Path("start.rbv"));

  // A second start with a missing file reports it and leaves the two loaded vertices alone.
  form->OpenAtStart(Path("missing.rbv"));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], QString("Cannot open file %1.").arg(Path("missing.rbv")));
  EXPECT_EQ(Net().VertexCount(), 2);
}

struct BadFile {
  const char* name;
  std::string text;  // nothing written for "missing.rbv"
  QString message;

  // googletest calls this to print the parameter, so a failure names the case.
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class FailedLoads : public FileCommands, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedLoads, ChangeNothing) {
  const BadFile& c = GetParam();
  BuildNetwork();
  ASSERT_TRUE(IsDown("Put"));
  // With Put down, a click on a vertex is the first half of joining two; the failed load must not
  // end that gesture.
  Click(CentreOf(1));  // a path gesture under way
  const model::Network before = Net();
  // The pointers are compared afterwards, so circles removed and made again at the same places
  // would fail the test.
  std::vector<platform::VertexCircle*> circles{Circle(1), Circle(2), Circle(3)};
  // copy() gives the test its own pixels, which later painting cannot reach.
  const QImage surface = form->SurfaceImage().copy();
  const int steps = form->UndoStack()->count();

  const QString path = Path(c.name);
  if (std::string(c.name) != "missing.rbv") Write(path, c.text);
  LoadThroughOpen(path);

  ASSERT_EQ(prompts.errors.size(), 1u);
  // replace leaves a message without %1 as it is, so one line serves both kinds of case. It edits
  // in place, hence the copy of the constant parameter's message.
  EXPECT_EQ(prompts.errors[0], QString(c.message).replace("%1", path));
  EXPECT_EQ(Net(), before);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Circle(i + 1), circles[i]);
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  EXPECT_EQ(form->SurfaceImage(), surface);
  EXPECT_EQ(form->UndoStack()->count(), steps);
  EXPECT_EQ(OfferedName(), path) << "the name is kept even so";
}

// A start with a file that cannot be loaded: the error, then the empty window;
// the name is kept for the next save as the Open button keeps it.
class FailedStarts : public FileCommands, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedStarts, ShowTheErrorThenTheEmptyWindow) {
  const BadFile& c = GetParam();
  const QString path = Path(c.name);
  if (std::string(c.name) != "missing.rbv") Write(path, c.text);
  form->OpenAtStart(path);
  FlushDeletes();
  EXPECT_EQ(prompts.errors, std::vector<QString>{QString(c.message).replace("%1", path)});
  // In the malformed case the first line is good, yet its vertex must not appear: a file loads
  // whole or not at all.
  EXPECT_EQ(Net().VertexCount(), 0);
  EXPECT_TRUE(VisibleCircles().empty());
  EXPECT_EQ(form->UndoStack()->count(), 0);
  EXPECT_EQ(BlackPixels(), 0);
  EXPECT_EQ(OfferedName(), path);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedStarts,
                         ::testing::Values(BadFile{"malformed.rbv", "1 10 20\r\n2 300 x 1 9\r\n",
                                                   "'x' is not a valid integer value."},
                                           BadFile{"missing.rbv", "", "Cannot open file %1."}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // suffix is cut off: "malformed.rbv" becomes "malformed".
                           const std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + " 10 10\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedLoads,
    ::testing::Values(
        BadFile{"empty-token.rbv", "1 10  10\r\n", "'' is not a valid integer value."},
        BadFile{"half-pair.rbv", "1 1 1\r\n2 5 5 1\r\n", "'' is not a valid integer value."},
        BadFile{"empty-line.rbv", "1 1 1\r\n\r\n3 1 1\r\n", "'' is not a valid integer value."},
        BadFile{"not-a-number.rbv", "1 1 1\r\n2 5 five\r\n",
                "'five' is not a valid integer value."},
        BadFile{"too-many.rbv", Lines(100), "Строка 100: в файле больше 99 вершин."},
        BadFile{"partner.rbv", "1 1 1\r\n2 5 5 7 3\r\n",
                "Строка 2: вершины 7 нет в файле, в нём вершины с 1 по 2."},
        BadFile{"missing.rbv", "", "Cannot open file %1."}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Dashes and dots become underscores: "half-pair.rbv" gives "half_pair_rbv". The cast
      // matters because isalnum is undefined for negative char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(FileCommands, AFailedSaveShowsTheCauseAndKeepsTheOldFile) {
  BuildNetwork();
  fs::create_directory(Dir() + "/sub");
  prompts.saveAnswers = {FileAnswer::Name(Path("sub"))};  // a folder cannot be replaced by a file
  ClickButton("SaveButton");
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_TRUE(prompts.errors[0].startsWith("I/O error ")) << prompts.errors[0].toStdString();
  EXPECT_TRUE(prompts.errors[0].endsWith(".")) << prompts.errors[0].toStdString();
  EXPECT_TRUE(fs::is_directory(Dir() + "/sub"));
  // Only the folder itself is left, so the failed save has not dropped a partly written file
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ui

/*
 * Checks the window's file commands from end to end: save, load, opening at start, dropped files
 * and picture export, all against real files in the test's folder. A test queues dialog answers in
 * prompts before the click or key that asks for them, and errors gather there until the test
 * clears them. FileCommands holds the shared helpers, and three parameterized classes build on it:
 * bad text loaded over an edited network, bad text at start, and paths where no readable network
 * file stands. The rest cover relative names, a slow disk, special files as targets and the state
 * of the pen after a load.
 */
#include <gtest/gtest-spi.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "tests/model/networks.h"
#include "tests/ui/window_fixture.h"
#include "ui/files/file_service.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::FileAnswer;

using testing::kBlack, testing::kSkyBlue;

// Base of the plain tests here and of the three parameterized classes, so a change to its helpers
// reaches all of them.
class FileCommands : public testing::FileWindowTest {
 protected:
  // The paths' lines on the surface, counted.
  int BlackPixels() {
    // Bound by reference, so the image is not copied for the scan. The match is exact: a shade
    // close to black does not count.
    const QImage& surface = form->SurfaceImage();
    int n = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) n += surface.pixelColor(x, y) == kBlack;
    }
    return n;
  }

  // Answers the next real file dialog with a name typed into its name box.
  void AnswerRealDialog(const char* objectName, const QString& name) {
    // Looks the dialog up afresh on every call instead of keeping a pointer, because the dialog
    // does not exist yet when AnswerRealDialog is called. Another modal window on top gives null
    // too.
    auto fileDialog = [objectName] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      return d != nullptr && d->objectName() == objectName ? d : nullptr;
    };
    // The click that opens the dialog returns only after it has been answered, so this must be set
    // up first. objectName is kept as a bare pointer and must outlive the call, as the string
    // literals passed here do.
    OnceReady(
        std::string("the file dialog ") + objectName,
        [fileDialog] { return fileDialog() != nullptr; },
        [this, fileDialog, name] {
          QFileDialog* dialog = fileDialog();
          // Save and open dialogs both pass through these checks, so the two must be set up alike.
          EXPECT_EQ(dialog->defaultSuffix(), "rbv");
          EXPECT_EQ(dialog->nameFilters(), QStringList({"Файлы сети (*.rbv)", "Все файлы (*)"}));
          EXPECT_TRUE(dialog->isSizeGripEnabled());
          EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
          // The lookup relies on the inner name that Qt's own file dialog gives its name box.
          auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          edit->setText(name);
          QTest::keyClick(edit, Qt::Key_Return);
          // Reached only when the name was typed and confirmed, so the count tells the caller that
          // the whole answer was given.
          ++realDialogs;
        });
  }

  int realDialogs = 0;
};

TEST_F(FileCommands, SaveAndLoadThroughTheRealDialogs) {
  BuildThreeVertexTree();
  prompts.saveAnswers = {FileAnswer::RealDialog()};
  AnswerRealDialog("SaveDialog", Path("net"));  // the dialog adds the extension
  ClickButton("SaveButton");
  ASSERT_EQ(realDialogs, 1);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  // The clicked centres 100,100 and 300,150 and 200,300 are stored as corners, 15 less each way.
  // Every path is written once, with the later of its two vertices, and no tree marks are written.
  EXPECT_EQ(Read(Path("net.rbv")), "1 85 85\r\n2 285 135 1 7\r\n3 185 285 2 5\r\n");
  EXPECT_EQ(OfferedName(), Path("net.rbv"));

  ClickButton("Clear");
  prompts.openAnswers = {FileAnswer::RealDialog()};
  AnswerRealDialog("OpenDialog", Path("net.rbv"));
  ClickButton("LoadButton");
  // The read need not be over when the click returns, so it is waited for before anything is
  // checked.
  FinishReads();
  ASSERT_EQ(realDialogs, 2);
  ASSERT_TRUE(prompts.errors.empty());
  ASSERT_EQ(Net().VertexCount(), 3);
  EXPECT_EQ(Net().PositionOf(2), (model::Position{285, 135}));
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(2)->pos(), QPoint(285, 135));
  EXPECT_NE(Circle(3), nullptr);
  EXPECT_EQ(Length(2, 3), 5);
  EXPECT_EQ(Length(3, 2), 5);
  EXPECT_EQ(Length(1, 2), 7);
  EXPECT_FALSE(Net().HasTreeMarks()) << "a load shows no tree";
  // (200, 125) lies halfway between the centres (100, 100) and (300, 150).
  EXPECT_EQ(SurfacePixel(200, 125), kBlack) << "the loaded path is painted";
  EXPECT_EQ(Screen().pixelColor(CentreOf(2)), kSkyBlue);
}

// Follows the offered name through a save, a cancel, another save, a load and a Clear.
TEST_F(FileCommands, TheChosenNameIsOfferedByTheNextSave) {
  BuildThreeVertexTree();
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
  // The presets in order: nothing yet, a.rbv after the first save, a.rbv again after the cancel,
  // then c.rbv from the load, which Clear leaves in place.
  EXPECT_EQ(prompts.savePresets,
            (std::vector<QString>{"", Path("a.rbv"), Path("a.rbv"), Path("c.rbv")}));
  EXPECT_TRUE(fs::exists(Path("b.rbv").toStdString()));
}

TEST_F(FileCommands, ADialogTheTestGaveNoAnswerForFailsItAndCancels) {
  BuildThreeVertexTree();
  const model::Network before = Net();
  // The missing answer is meant to fail the test, and the macro turns that one expected failure
  // into a pass. Both dialogs then count as cancelled, so the network and the folder stay as they
  // were.
  EXPECT_NONFATAL_FAILURE(ClickButton("SaveButton"), "the save dialog was asked for");
  EXPECT_NONFATAL_FAILURE(ClickButton("LoadButton"), "the open dialog was asked for");
  EXPECT_EQ(Net(), before);
  EXPECT_TRUE(fs::is_empty(Dir())) << "nothing was saved";
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(FileCommands, EmptyNetworkSavesAnEmptyFileAndLoadsBack) {
  prompts.saveAnswers = {FileAnswer::Name(Path("empty.rbv"))};
  ClickButton("SaveButton");
  EXPECT_EQ(Read(Path("empty.rbv")), "");
  // Gives the empty load something to remove: three circles and a path through the pixel checked
  // at the end.
  BuildThreeVertexTree();
  LoadThroughOpen(Path("empty.rbv"));
  EXPECT_EQ(Net().VertexCount(), 0);
  EXPECT_TRUE(VisibleCircles().empty());
  EXPECT_EQ(SurfacePixel(200, 125), form->WindowColor());
}

TEST_F(FileCommands, ALoadedNetworkPaintsItsLabelsOnSolidBoxes) {
  Write(Path("vertical.rbv"), "1 85 85\r\n2 85 285 1 5\r\n");
  LoadThroughOpen(Path("vertical.rbv"));
  ASSERT_EQ(Length(1, 2), 5);
  // Asks the drawing code itself for the label's place, so only the column x = 100 is fixed here
  // and the height follows the geometry.
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 85, 285);
  ASSERT_EQ(p.lx, 100);
  EXPECT_EQ(SurfacePixel(100, p.ly - 4), kBlack) << "the line above the label";
  EXPECT_EQ(SurfacePixel(100, p.ly + 1), form->WindowColor()) << "covered by the label's box";
  // The line is wider than one pixel and the box starts at x = 100, so the line's column 99 stays
  // visible beside it.
  EXPECT_EQ(SurfacePixel(99, p.ly + 1), kBlack) << "beside the box";
}

TEST_F(FileCommands, OpenAtStartLoadsWithoutAnUndoStep) {
  Write(Path("start.rbv"), "1 10 20\r\n2 300 200 1 9\r\n");
  OpenAtStart(Path("start.rbv"));
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 2);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{10, 20}));
  EXPECT_EQ(Length(1, 2), 9);
  // The file opened at start is the state the session begins from, so there is no earlier network
  // to go back to.
  EXPECT_EQ(form->UndoStack()->count(), 0);
  EXPECT_FALSE(form->findChild<QAction*>("UndoAction")->isEnabled()) << "nothing to undo";
  EXPECT_EQ(VisibleCircles().size(), 2u);
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(2)->pos(), QPoint(300, 200));
  // The line spans 290 columns, from the centre (25, 35) to (315, 215); more than 300 black pixels
  // means it is drawn thicker than one pixel.
  EXPECT_GT(BlackPixels(), 300) << "the path is painted";
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(OfferedName(), Path("start.rbv"));

  OpenAtStart(Path("missing.rbv"));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], QString("Cannot open file %1.").arg(Path("missing.rbv")));
  // The failed second start keeps what the first one loaded.
  EXPECT_EQ(Net().VertexCount(), 2);
}

// A name relative to the folder the program runs in is kept from the root
// once taken, so a save goes where the file came from; the message of a read
// that fails still shows the name as given.
TEST_F(FileCommands, ARelativeNameIsKeptFromTheRoot) {
  ASSERT_TRUE(QDir(Path("")).mkdir("sub"));
  Write(Path("sub/x.rbv"), "1 10 20\r\n");
  // The current folder belongs to the whole process, so it is put back before the checks and later
  // tests do not inherit it.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Path("")));
  OpenAtStart(QStringLiteral("sub/x.rbv"));
  OpenAtStart(QStringLiteral("sub/missing.rbv"));
  QDir::setCurrent(before);
  EXPECT_EQ(prompts.errors, std::vector<QString>{"Cannot open file sub/missing.rbv."});
  // Read after the current folder has changed back, so a name still kept as relative would not
  // match.
  EXPECT_EQ(OfferedName(), Path("sub/missing.rbv"));
  // The one vertex comes from x.rbv: the missing file took over the name but not the network.
  EXPECT_EQ(Net().VertexCount(), 1);
}

// A slow disk holds the save, not the window: it paints and its timers fire
// while the disk takes the file, and what is saved is the network.
TEST_F(FileCommands, ASlowDiskLeavesTheWindowGoingDuringASave) {
  AddVertex({100, 100});
  AddVertex({300, 200});
  JoinWithPath(1, 2, "3");
  // Replaces the step that waits for the disk with one that takes at least 300 ms and then does
  // the real fsync, returning its result so that an error would still be reported.
  form->findChild<FileService*>()->SetDiskSync([](int fd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ::fsync(fd);
  });
  // Declared before the timer, so it outlives the timer whose handler writes to it.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  // At 10 ms some 30 ticks fit into the wait, but one is enough to pass, which leaves room for a
  // busy machine.
  timer.start(10);
  prompts.saveAnswers = {FileAnswer::Name(Path("slow.rbv"))};
  ClickButton("SaveButton");
  EXPECT_GT(ticks, 0) << "the event loop stood still while the disk was slow";
  // Read straight after the click, so the click must not return before the file is complete, even
  // though the window keeps running meanwhile.
  EXPECT_EQ(Read(Path("slow.rbv")), formats::FormatNetwork(Net()));
  EXPECT_TRUE(prompts.errors.empty());
}

// One unreadable file with the message expected for it; %1 in the message stands for the full
// path.
struct BadFile {
  const char* name;
  std::string text;  // nothing written for "missing.rbv"
  QString message;

  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

// Runs each bad file against a network with a tree, an undo history and a half-made path.
class FailedLoads : public FileCommands, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedLoads, ChangeNothing) {
  const BadFile& c = GetParam();
  BuildThreeVertexTree();
  // The click on vertex 1 starts a path only while Put is down; otherwise the gesture checked
  // later would never have begun.
  ASSERT_TRUE(IsDown("Put"));
  Click(CentreOf(1));  // a path gesture under way
  const model::Network before = Net();
  // Kept as pointers, to show that the very same circle widgets survive and are not rebuilt.
  std::vector<platform::VertexCircle*> circles{Circle(1), Circle(2), Circle(3)};
  // A deep copy, so painting done by the load cannot change the picture it is compared with.
  const QImage surface = form->SurfaceImage().copy();
  const int steps = form->UndoStack()->count();

  const QString path = Path(c.name);
  // The case is told by its name: the file is left out so that opening it is what fails.
  if (std::string(c.name) != "missing.rbv") Write(path, c.text);
  LoadThroughOpen(path);

  ASSERT_EQ(prompts.errors.size(), 1u);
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
  OpenAtStart(path);
  FlushDeletes();
  // Comparing the whole vector also proves that the error is shown once and not repeated.
  EXPECT_EQ(prompts.errors, std::vector<QString>{QString(c.message).replace("%1", path)});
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
                           // Drops the suffix, since googletest does not allow a dot in a test
                           // name. The part before the dot must stay different for each row.
                           const std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

// Two spaces in a row, a partner without a length and a blank line all end in an empty token,
// hence the same message with empty quotes. The line and vertex numbers in the last messages count
// from 1: the 100th line is one too many, and vertex 7 is outside 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedLoads,
    ::testing::Values(
        BadFile{"empty-token.rbv", "1 10  10\r\n", "'' is not a valid integer value."},
        BadFile{"half-pair.rbv", "1 1 1\r\n2 5 5 1\r\n", "'' is not a valid integer value."},
        BadFile{"empty-line.rbv", "1 1 1\r\n\r\n3 1 1\r\n", "'' is not a valid integer value."},
        BadFile{"not-a-number.rbv", "1 1 1\r\n2 5 five\r\n",
                "'five' is not a valid integer value."},
        BadFile{"too-many.rbv", model::testing::VertexLines(100, {10, 10}),
                "Строка 100: в файле больше 99 вершин."},
        BadFile{"partner.rbv", "1 1 1\r\n2 5 5 7 3\r\n",
                "Строка 2: вершины 7 нет в файле, в нём вершины с 1 по 2."},
        BadFile{"missing.rbv", "", "Cannot open file %1."}),
    [](const auto& info) {
      // Every character that is not a letter or digit becomes an underscore, so "too-many.rbv"
      // runs as too_many_rbv.
      std::string n = info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// Names that stand for no network file, or for no file at all, reached by
// every way a name comes in: each refused at once, the network as it was.
struct OutsideFile {
  // make puts the thing under test at the path it is given, which does not exist before the call.
  const char* name;
  std::function<void(const std::string& path)> make;
  QString message;  // %1: the file's name

  friend void PrintTo(const OutsideFile& c, std::ostream* os) { *os << c.name; }
};

class OutsideFiles : public FileCommands, public ::testing::WithParamInterface<OutsideFile> {
 protected:
  // A read that blocks fails the test instead of hanging it.
  void SetUp() override {
    // The alarm is set after the base is ready, so the 60 seconds cover the test's body. SIGALRM
    // is not handled here, and by default it ends the whole test program, not just this case.
    FileCommands::SetUp();
    alarm(60);
  }
  void TearDown() override {
    // Cancelled first, so the alarm cannot go off in a later test. googletest calls TearDown even
    // when the body failed.
    alarm(0);
    FileCommands::TearDown();
  }
};

TEST_P(OutsideFiles, AreRefusedAtOnceByEveryRoute) {
  const OutsideFile& c = GetParam();
  BuildThreeVertexTree();
  const model::Network before = Net();
  const int steps = form->UndoStack()->count();
  const QImage surface = form->SurfaceImage().copy();
  // The suffix is right on purpose: the drop is then accepted by name, and the refusal has to come
  // from opening or reading the file.
  const QString path = Path("outside.rbv");
  c.make(path.toStdString());
  const QString message = QString(c.message).replace("%1", path);

  const std::pair<const char*, std::function<void()>> routes[] = {
      {"Open", [&] { LoadThroughOpen(path); }},
      {"a drop", [&] { EXPECT_TRUE(DropFile(path)) << "named as a network file is"; }},
      {"the command line", [&] { OpenAtStart(path); }},
  };
  for (const auto& [route, open] : routes) {
    SCOPED_TRACE(route);
    // Errors add up across the routes, so they are cleared to make each route show exactly one
    // message.
    prompts.errors.clear();
    open();
    FlushDeletes();
    EXPECT_EQ(prompts.errors, std::vector<QString>{message});
    EXPECT_EQ(Net(), before);
    EXPECT_EQ(form->SurfaceImage(), surface);
    EXPECT_EQ(form->UndoStack()->count(), steps);
  }
}

// Opening a pipe for reading normally waits for a writer, and /dev/zero never comes to an end, so
// neither can simply be read through. The folder exists but has no content to read as a file.
INSTANTIATE_TEST_SUITE_P(
    Table, OutsideFiles,
    ::testing::Values(OutsideFile{"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
                                  "Cannot open file %1."},
                      OutsideFile{"link_to_dev_zero",
                                  [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                                  "Cannot open file %1."},
                      OutsideFile{"folder", [](const std::string& p) { fs::create_directory(p); },
                                  "Cannot open file %1."},
                      OutsideFile{"sparse_2_gb",
                                  [](const std::string& p) {
                                    // truncate needs an existing file, so an empty one is made
                                    // first; the temporary stream closes it at once.
                                    std::ofstream(p, std::ios::binary).flush();
                                    // Sets the length to 2,147,483,648 bytes without writing them,
                                    // far over the limit of 4 MiB. off_t keeps the shift from
                                    // overflowing an int.
                                    ASSERT_EQ(::truncate(p.c_str(), off_t{2} << 30), 0);
                                  },
                                  "Файл %1 слишком велик: в файле сети не бывает больше 4 МиБ."},
                      // Within the size limit, the bad token is quoted only in part.
                      OutsideFile{"three_megabytes_of_digits",
                                  [](const std::string& p) {
                                    // 5 + 3,000,000 + 2 bytes is about 3 MB, below 4 MiB
                                    // (4,194,304), so the size check lets it through and the
                                    // number itself is refused. The message quotes 40 digits and
                                    // an ellipsis.
                                    std::ofstream(p, std::ios::binary)
                                        << "1 10 " << std::string(3'000'000, '7') << "\r\n";
                                  },
                                  "'" + QString(40, '7') + "…' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither a save nor a picture export puts a file where a device node or a
// pipe stands, reached through a link: both are refused, the node stays.
TEST_F(FileCommands, SaveAndExportReplaceOnlyRegularFiles) {
  BuildThreeVertexTree();
  const std::string node = Dir() + "/node";
  // Making a device node takes a privilege that an ordinary user lacks, so a pipe, which anyone
  // may create, takes its place when this fails.
  const bool device = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (!device) {
    ASSERT_EQ(::mkfifo(node.c_str(), 0666), 0) << "neither a device nor a pipe";
  }
  struct stat before {};
  ASSERT_EQ(::stat(node.c_str(), &before), 0);
  for (const char* link : {"link.rbv", "link.png", "link.svg"}) {
    // The target "node" is relative and is resolved from the link's own folder. The suffixes let
    // one node serve the save and both picture formats.
    fs::create_symlink("node", Dir() + "/" + link);
  }
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"save",
       [&] {
         prompts.saveAnswers = {FileAnswer::Name(Path("link.rbv"))};
         ClickButton("SaveButton");
       }},
      {"PNG export",
       [&] {
         prompts.pictureAnswers = {FileAnswer::Name(Path("link.png"))};
         KeyClick(Qt::Key_E, Qt::ControlModifier);
       }},
      {"SVG export",
       [&] {
         prompts.pictureAnswers = {FileAnswer::Name(Path("link.svg"))};
         KeyClick(Qt::Key_E, Qt::ControlModifier);
       }},
  };
  for (const auto& [what, run] : commands) {
    SCOPED_TRACE(what);
    prompts.errors.clear();
    run();
    EXPECT_EQ(prompts.errors, std::vector<QString>{"File access denied."});
    struct stat after {};
    // lstat does not follow links, so a link put in the node's place would be noticed.
    ASSERT_EQ(::lstat(node.c_str(), &after), 0);
    // Masking with S_IFMT leaves only the kind of file, so the permission bits play no part.
    EXPECT_EQ(after.st_mode & S_IFMT, device ? S_IFCHR : S_IFIFO);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    // A temporary file left behind by a refused command would make this 5.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 4)
        << "the node and its three links, nothing beside";
  }
}

// A load ends a path gesture as Clear does and leaves the pen as it finds
// it: after a first press, a Clear and an Open, the loaded paths are drawn
// inverting until the second press of a later gesture sets copy again.
TEST_F(FileCommands, ALoadThatEndsAPathGestureLeavesThePenInverting) {
  // The corners 85,85 and 385,85 give centres at y = 100, so the path is level and passes through
  // (200, 100), well away from the label near its middle at x = 250.
  Write(Path("two.rbv"), "1 85 85\r\n2 385 85 1 7\r\n");
  AddVertex({100, 300});
  AddVertex({400, 300});
  ClickButton("Put");
  // Only the first press of the gesture: it leaves the pen inverting, and no second press follows
  // before Clear.
  Click(CentreOf(1));
  ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
  ClickButton("Clear");
  LoadThroughOpen(Path("two.rbv"));
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  ASSERT_EQ(Length(1, 2), 7);
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  const QColor window = form->WindowColor();
  // Inverting flips each channel of what lies beneath, here the plain window: a channel of 240
  // would come out as 15.
  const QColor inverted(255 - window.red(), 255 - window.green(), 255 - window.blue());
  EXPECT_EQ(SurfacePixel(200, 100), inverted) << "the loaded path, drawn inverting";

  // The same ends and length as in the file, so the path itself stays as loaded and only the pen
  // changes.
  JoinWithPath(1, 2, "7");  // its second press sets copy again
  ClickButton("Obnov");
  EXPECT_EQ(SurfacePixel(200, 100), kBlack);
}

TEST_F(FileCommands, AFailedSaveShowsTheCauseAndKeepsTheOldFile) {
  BuildThreeVertexTree();
  fs::create_directory(Dir() + "/sub");
  prompts.saveAnswers = {FileAnswer::Name(Path("sub"))};  // a folder cannot be replaced by a file
  ClickButton("SaveButton");
  ASSERT_EQ(prompts.errors.size(), 1u);
  // Unlike the network, the target here is a folder already on disk; the whole message is
  // compared, and the folder must still be there alone afterwards.
  EXPECT_EQ(prompts.errors[0], "File access denied.");
  EXPECT_TRUE(fs::is_directory(Dir() + "/sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ui

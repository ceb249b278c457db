// The context menu, the tree report, picture export and opening a dropped file.
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "drawing/path_geometry.h"
#include "model/network_file.h"
#include "tests/ui/svg_shapes.h"
#include "tests/ui/window_fixture.h"
#include "ui/tool_bar.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::FileAnswer;

using testing::kBlack, testing::kLime, testing::kSkyBlue;

class Additions : public testing::FileWindowTest {
 protected:
  QWidget* Area() const { return form->findChild<QWidget*>("DrawingArea"); }
};

// ---------------------------------------------------------------- context menu

TEST_F(Additions, ContextMenuUndoAndRedoNameTheStepAndDoIt) {
  // The entries that stay the same whatever the undo state. Undo and Redo stand before them and
  // are compared separately, since their texts follow the history; they appear in brackets when
  // there is no step to take.
  const QStringList rest = {"-",        "Сведения о дереве…", "Сохранить рисунок…", "Экспорт сети…",
                            "Открыть…", "Импорт сети…"};
  QStringList seen;
  // RightPress returns how many menus opened and hands the open menu to the callback. The entries
  // have to be copied inside the callback, while the menu is there to be read.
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
  // Halfway between the centres (100, 100) and (300, 100), clear of both circles, so this pixel is
  // black exactly while the path is painted.
  const QPoint onPath(200, 100);
  ASSERT_EQ(SurfacePixel(onPath), kBlack);

  struct Step {
    QStringList undoRedo;  // the two entries before the choice
    const char* choose;
    int length;  // of 1-2 afterwards
  };
  // The rows depend on each other. The first undoes the path, so the length falls from 7 to 0; the
  // second then finds the path under Redo and brings back 7; the third chooses nothing and checks
  // that the menu reads as it did at the start.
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
  // The count of menus is 0 here, unlike the presses on empty ground above. New is active, so a
  // press mistaken for a placing click would also raise the vertex count to 3.
  EXPECT_EQ(RightPress(CentreOf(1)), 0);
  EXPECT_EQ(Net().VertexCount(), 2);
  EXPECT_TRUE(prompts.errors.empty());
}

// The entries read as Russian phrases: the step's name follows the verb as its object.
TEST_F(Additions, ContextMenuNamesEveryKindOfStep) {
  Write(Path("one.rbv"), "1 385 35\r\n");
  // The order matters, as each row works on what the earlier ones left: the move needs a vertex at
  // (100, 100), the path needs vertices 1 and 2, the tree needs that path, and the refresh needs
  // the tree's marks. Placing makes two steps, of which the menu undoes just the second.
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
                           // The choice is made by the expected text, after both entries have been
                           // noted, so the comparisons below see the menu as it was before the
                           // undo.
                           Choose(m, s.undo);
                         }),
              1);
    EXPECT_EQ(undo, s.undo);
    EXPECT_EQ(redo, "[Повторить]");
    // What was undone is named by Redo, and comes back with it.
    EXPECT_EQ(form->findChild<QAction*>("RedoAction")->text(),
              QString(s.undo).replace("Отменить", "Повторить"));
    // Redo puts the step back, so the next row starts from its result. Without it the tree row,
    // for one, would find no path to build on.
    KeyClick(Qt::Key_Y, Qt::ControlModifier);
    FlushDeletes();
  }
  EXPECT_EQ(Net().VertexCount(), 1) << "the loaded network";
  EXPECT_TRUE(prompts.errors.empty());
}

// Each command the menu offers, chosen there or by its key.
struct CommandCase {
  // A null entry marks a command that the menu does not offer; such a row is run by its key alone.
  const char* entry;  // in the context menu, or nullptr
  Qt::Key key;        // with Ctrl, and Shift if so
  // Names the prompt the command must raise. QueueFor turns it into the queue of prepared answers,
  // so a command that opened the wrong dialog would leave its own queue unused.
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

class Commands : public Additions, public ::testing::WithParamInterface<CommandCase> {
 protected:
  // Returns a pointer into the fixture's prompts, so that the caller can both add an answer and
  // see later whether it was taken. The report asks for no file name and gives null, which callers
  // must test before use.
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
    // One Cancel is queued for each run. The dialog has to take it, so an empty queue afterwards
    // proves that the command asked once, and cancelling keeps the network comparable with the
    // copy made at the start.
    if (queue) queue->push_back(FileAnswer::Cancel());
    const size_t presets = prompts.savePresets.size();
    auto run = [&] {
      if (byMenu) {
        EXPECT_EQ(RightPress({300, 300}, [&](QMenu* m) { Choose(m, c.entry); }), 1);
      } else {
        KeyClick(c.key, c.Modifiers());
      }
    };
    // The report has no queue, so it is driven through ReadReport, which runs the command and
    // gathers what its window shows. The other branch may use the queue without a test, because
    // each of the remaining kinds has one.
    if (c.asks == CommandCase::Report) {
      const Report r = ReadReport(run);
      EXPECT_TRUE(r.opened);
      EXPECT_EQ(r.caption, "Сведения о дереве");
    } else {
      run();
      EXPECT_TRUE(queue->empty()) << "the command asked for a file name";
    }
    if (c.asks == CommandCase::Save) {
      // The save prompt notes a preset each time it is asked, so the count must grow by exactly
      // one.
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
  // The drag needs this order: the pointer goes to the circle, the button goes down, and the move
  // with the button held brings up the ghost. The assertion makes sure that a drag is really under
  // way before the command's key arrives.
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
  // Three traces of a drag must be gone at once: the ghost, the application-wide cursor, and any
  // change to the held circle's fill.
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
  // A press and release on one spot moves nothing, so an unchanged network shows that neither
  // vertex 2 nor the vertex held earlier was carried along.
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

// ---------------------------------------------------------------- tree report

struct TreeCase {
  // One network and the report expected from it. The rows leave out the starting line for vertex
  // 1, which the test adds for the table; the path column puts the tree's end first, so 4–3
  // differs from 3–4.
  const char* name;
  std::string file;
  std::vector<QStringList> rows;  // step, path, length, running total
  QString total;

  friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

class TreeReports : public Additions, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeReports, ListThePathsInTheOrderPrimTookThem) {
  const TreeCase& c = GetParam();
  Load(c.file);
  ClickButton("OstTree");
  ASSERT_TRUE(prompts.warnings.empty());
  // The marks are the tree the rows name, and only that.
  int marked = 0;
  // Each unordered pair is counted once by keeping b above a. Together with the loop below, equal
  // counts mean that the marked paths are exactly those in the rows: each row's path is marked and
  // none is left over.
  for (int a = 1; a <= Net().VertexCount(); ++a) {
    for (int b = a + 1; b <= Net().VertexCount(); ++b) marked += Marked(a, b);
  }
  EXPECT_EQ(marked, static_cast<int>(c.rows.size()));
  for (const QStringList& row : c.rows) {
    // The separator is an en dash, not a hyphen; splitting on the wrong one would give a single
    // part and stop at the size check.
    const QStringList ends = row[1].split("–");
    ASSERT_EQ(ends.size(), 2) << row[1].toStdString();
    EXPECT_TRUE(Marked(ends[0].toInt(), ends[1].toInt())) << row[1].toStdString();
  }

  const Report r = ReadReport([this] { KeyClick(Qt::Key_I, Qt::ControlModifier); });
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.headers, QStringList({"Шаг", "Путь", "Длина", "Сумма"}));
  // The table opens with step 0, where the tree is vertex 1 alone and the sum is 0. The copied
  // text built below has no such line: it goes from the headings straight to step 1 and ends with
  // the total.
  std::vector<QStringList> rows = {{"0", "вершина 1", "", "0"}};  // the start
  rows.insert(rows.end(), c.rows.begin(), c.rows.end());
  EXPECT_EQ(r.rows, rows);
  EXPECT_EQ(r.total, c.total);
  QString text = "Шаг\tПуть\tДлина\tСумма\n";
  for (const QStringList& row : c.rows) text += row.join('\t') + '\n';
  text += c.total + '\n';
  EXPECT_EQ(r.copied, text);
}

// The builder grows the tree from slot 1 and each time takes the shortest path
// from the tree to a vertex outside it; among equal lengths the lowest
// tree-side slot wins, then the lowest outside slot (the order in which a scan
// of the pairs by slot meets them), whatever order the vertices joined in.
//
// "ties": 1-2 3, 1-3 3, 2-3 2, 2-4 1, 3-4 1, 3-5 3, 4-5 3, 1-5 5.
//   {1}: 1-2 and 1-3 tie at 3, outside slot 2 is lower: 1–2 (3).
//   {1,2}: 2-4 is the shortest: 2–4 (1).
//   {1,2,4}: 4-3 at 1 beats 2-3 at 2: 4–3 (1), written tree side first.
//   {1,2,3,4}: 3-5 and 4-5 tie at 3; slot 3 joined after 4 but is lower: 3–5 (3).
// "long": all three paths 2^31-1; the sum passes 32 bits.
//   {1}: 1-2 and 1-3 tie, 1–2; {1,2}: 1-3 and 2-3 tie, tree side 1 is lower: 1–3.
INSTANTIATE_TEST_SUITE_P(Table, TreeReports,
                         ::testing::Values(TreeCase{"ties",
                                                    "1 85 85\r\n"
                                                    "2 285 85 1 3\r\n"
                                                    "3 85 285 1 3 2 2\r\n"
                                                    "4 285 285 2 1 3 1\r\n"
                                                    "5 485 185 4 3 3 3 1 5\r\n",
                                                    {{"1", "1–2", "3", "3"},
                                                     {"2", "2–4", "1", "4"},
                                                     {"3", "4–3", "1", "5"},
                                                     {"4", "3–5", "3", "8"}},
                                                    "Длина дерева: 8"},
                                           TreeCase{"long",
                                                    "1 85 85\r\n"
                                                    "2 285 85 1 2147483647\r\n"
                                                    "3 85 285 1 2147483647 2 2147483647\r\n",
                                                    {{"1", "1–2", "2147483647", "2147483647"},
                                                     {"2", "1–3", "2147483647", "4294967294"}},
                                                    "Длина дерева: 4294967294"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Additions, TreeReportSaysSoWhenNoTreeIsShown) {
  const char* kNone = "Остовное дерево не построено.";
  struct Case {
    const char* how;
    std::function<void()> make;
  };
  // The cases run one after another in the same window. The second and third load a network of
  // their own, so nothing carries over from the case before; in the third, vertex 3 has no path,
  // so no tree can reach it and the build warns.
  const Case cases[] = {
      {"empty window", [] {}},
      {"tree built, then refreshed",
       [this] {
         Load("1 85 85\r\n2 285 85 1 4\r\n");
         ClickButton("OstTree");
         ASSERT_TRUE(Marked(1, 2));
         ClickButton("Obnov");
       }},
      {"the build found no tree",
       [this] {
         Load("1 85 85\r\n2 285 85 1 4\r\n3 85 285\r\n");
         ClickButton("OstTree");
         ASSERT_EQ(prompts.warnings.size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.make();
    ASSERT_FALSE(Net().HasTreeMarks());
    // A deep copy, so the reference keeps its pixels even if the window paints on its surface
    // while the report is open.
    const QImage surface = form->SurfaceImage().copy();
    const Report r = ReadReport([this] { KeyClick(Qt::Key_I, Qt::ControlModifier); });
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.rows.empty()) << "no table";
    EXPECT_TRUE(r.total.isEmpty()) << "no total";
    EXPECT_EQ(r.labels, QStringList{kNone}) << "and nothing else";
    EXPECT_EQ(r.copied, QString(kNone) + '\n');
    // With a tree the report has controls for going through its steps; without one, copying the
    // message is all that remains.
    EXPECT_EQ(r.buttons, QStringList{"CopyButton"}) << "no steps to go through";
    EXPECT_EQ(r.surface, surface) << "the picture stays as it was";
    EXPECT_EQ(form->SurfaceImage(), surface);
  }
}

// ---------------------------------------------------------------- picture export

// Vertex 1 lies partly under the tool bar; 1-3, 3-4 and 4-2 make the tree.
const std::string kPictureNetwork =
    "1 85 10\r\n"
    "2 385 85 1 7\r\n"
    "3 85 285 1 4 2 9\r\n"
    "4 385 285 3 5 2 2\r\n";

class PictureExport : public Additions {
 protected:
  void SetUp() override {
    Additions::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this test the
    // steps below would go on in a window that was not set up.
    if (HasFatalFailure()) return;
    Load(kPictureNetwork);
    ClickButton("OstTree");
    // From vertex 1 the choice is 1-2 at 7 or 1-3 at 4, so 3 joins; then 3-4 at 5 beats 1-2 at 7
    // and 3-2 at 9; then 4-2 at 2 is the shortest. Paths 1-2 and 2-3 stay unmarked, which gives
    // the picture both colours.
    ASSERT_TRUE(Marked(1, 3) && Marked(3, 4) && Marked(2, 4) && !Marked(1, 2));
  }

  void Export(const QString& name) {
    // The answer is queued before the key, because the file dialog is answered while the key press
    // is still being handled.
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
  // Both sides of each comparison are brought to one format without alpha, so a difference in how
  // the images are stored does not count as a difference in the picture.
  png = png.convertToFormat(QImage::Format_RGB32);

  const qreal dpr = form->devicePixelRatio();
  EXPECT_EQ(png.size(), Area()->size() * dpr);
  EXPECT_EQ(png, Area()->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the drawing area with its circles, as a grab of it shows";

  // Seen independently: below the tool bar the picture is the window as it
  // shows; under the tool bar it is the surface itself, save where circle 1 lies.
  const QImage screen = Screen().convertToFormat(QImage::Format_RGB32);
  const QImage surface = form->SurfaceImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(screen.size(), png.size());
  // The circle's box in device pixels, as the loop below walks the image in those and not in
  // window coordinates.
  const QRect circle1(QPoint(85, 10) * dpr, QSize(30, 30) * dpr);
  const int barBottom = static_cast<int>(ToolBar::kHeight * dpr);
  int differing = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      // Each pixel gets its reference from the place that shows it unobstructed. Inside circle 1
      // above the bar's bottom there is none, as the window has the tool bar there and the surface
      // has no circle, so the picture is compared with itself and the pixel test below covers that
      // spot.
      const QRgb want = y >= barBottom           ? screen.pixel(x, y)
                        : circle1.contains(x, y) ? png.pixel(x, y)
                                                 : surface.pixel(x, y);
      differing += png.pixel(x, y) != want;
    }
  }
  EXPECT_EQ(differing, 0);
  const QPoint underBar = QPoint(100, 20) * dpr;  // circle 1, above the tool bar's bottom
  EXPECT_EQ(png.pixelColor(underBar), kSkyBlue);
  EXPECT_NE(screen.pixelColor(underBar), kSkyBlue) << "the window shows the tool bar there";
  EXPECT_EQ(png.pixelColor(CentreOf(4) * dpr), kSkyBlue);
  // Vertices 1 and 3 have their centres at (100, 25) and (100, 300), so the path runs straight
  // down column 100 and passes this point between the circles.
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
  auto segment = [](QPoint p, QPoint q) {
    Segment s{p.x(), p.y(), q.x(), q.y()};
    // The same line may be written from either end, so the end with the smaller x, then the
    // smaller y, goes first: (400, 100) to (100, 100) is stored as 100, 100, 400, 100.
    if (std::pair(q.x(), q.y()) < std::pair(p.x(), p.y())) s = {q.x(), q.y(), p.x(), p.y()};
    return s;
  };
  std::map<Segment, QString> lines;
  // A multiset, because two labels could share both their left edge and their text; a set would
  // hide one that was missing or drawn twice.
  std::multiset<std::pair<int, QString>> labels;  // label's left, text
  std::set<std::pair<int, int>> circles;
  for (int a = 1; a <= Net().VertexCount(); ++a) {
    const model::Position pa = Net().PositionOf(static_cast<model::Slot>(a));
    circles.insert({pa.left + 15, pa.top + 15});
    // Going only through lower slots meets each path once. A length of zero or less means that the
    // pair has no path and no line is expected.
    for (int b = 1; b < a; ++b) {
      if (Length(a, b) <= 0) continue;
      const model::Position pb = Net().PositionOf(static_cast<model::Slot>(b));
      const drawing::PathPoints g = drawing::PathGeometry(pa.left, pa.top, pb.left, pb.top);
      // The ends come from the same geometry function on the stored corners, cut to whole numbers,
      // and the colour from the tree marks: green for a marked path and black otherwise.
      lines[segment(QPoint(int(g.x1), int(g.y1)), QPoint(int(g.x2), int(g.y2)))] =
          Marked(a, b) ? "#00ff00" : "#000000";
      labels.insert({int(g.lx), QString::number(Length(a, b))});
    }
  }
  ASSERT_EQ(lines.size(), 5u);

  std::map<Segment, QString> seenLines;
  std::multiset<std::pair<int, QString>> seenLabels;
  std::set<std::pair<int, int>> seenCircles;
  int lineElements = 0, circleElements = 0;
  for (const testing::SvgShape& s : shapes) {
    const QXmlStreamAttributes& a = s.attributes;
    if (s.element == "path") {
      // One segment "Mx y Lx y" after another, all in the path's stroke.
      static const QRegularExpression kSegment(R"(M(-?\d+) (-?\d+)L(-?\d+) (-?\d+))");
      const QString d = a.value("d").toString();
      // Adds up the characters matched as segments. If the sum equals the length of the path data,
      // the element holds nothing else, such as a curve or a second way of writing a line, that
      // the pattern would have skipped.
      qsizetype covered = 0;
      for (const QRegularExpressionMatch& m : kSegment.globalMatch(d)) {
        // Counted apart from the map, where a segment drawn twice would fall onto one key and go
        // unnoticed. The circles are counted beside their set for the same reason.
        ++lineElements;
        covered += m.capturedLength();
        seenLines[segment(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                          QPoint(m.captured(3).toInt(), m.captured(4).toInt()))] = s.stroke;
      }
      EXPECT_EQ(covered, d.size()) << "only segments in " << d.toStdString();
    } else if (s.element == "text") {
      // Only the label's left edge and digits are compared; its height in the picture is not
      // checked here.
      seenLabels.insert({qRound(a.value("x").toDouble()), s.text});
    } else if (s.element == "circle") {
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

  friend void PrintTo(const FailedExport& c, std::ostream* os) { *os << c.name; }
};

class FailedExports : public PictureExport, public ::testing::WithParamInterface<FailedExport> {};

TEST_P(FailedExports, ShowTheCauseAndLeaveNoFile) {
  const FailedExport& c = GetParam();
  // The first part of the target is what gets prepared: "plain" for "plain/picture.png", so that a
  // file stands where a folder is needed, and the whole name for "taken.png".
  const QString prepared = Path(QString(c.target).section('/', 0, 0));
  if (c.prepare == FailedExport::File) Write(prepared, "kept");
  if (c.prepare == FailedExport::Folder) fs::create_directory(prepared.toStdString());
  // Listed after the preparation, so the prepared file or folder is in both lists and a difference
  // can come only from the export.
  const std::vector<std::string> before = FolderEntries();
  const model::Network network = Net();

  Export(Path(c.target));

  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], c.message);
  EXPECT_EQ(FolderEntries(), before) << "no partial file beside the target";
  if (c.prepare == FailedExport::Folder) {
    // The folder listing above could miss something written inside the target folder, so that is
    // looked at separately.
    EXPECT_TRUE(fs::is_empty(prepared.toStdString()));
  }
  if (c.prepare == FailedExport::File) {
    EXPECT_EQ(model::ReadFileText(prepared.toStdString()), "kept");
  }
  EXPECT_EQ(Net(), network);
}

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

// ---------------------------------------------------------------- drops

struct DropCase {
  const char* name;
  const char* file;  // written below the test's folder, or nullptr
  std::string text;
  enum { Local, Remote, TextOnly } url;
  // Whether the drag is taken when it enters, which is decided by the name and not by the content:
  // bad.rbv is accepted and fails on loading, while notes.txt is refused although it holds a valid
  // network.
  bool accepted;
  QString error;  // shown after the drop; empty for none

  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class Drops : public Additions, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, OpenANetworkFileAsOneUndoStep) {
  const DropCase& c = GetParam();
  AddVertex({100, 100});
  AddVertex({300, 200});
  JoinWithPath(1, 2, "3");
  const model::Network before = Net();
  const int steps = form->UndoStack()->count();

  // Rows without a file still get a path, which is never written.
  const QString path = Path(c.file ? c.file : "none.rbv");
  if (c.file) Write(path, c.text);
  QMimeData mime;
  switch (c.url) {
    case DropCase::Local:
      mime.setUrls({QUrl::fromLocalFile(path)});
      break;
    case DropCase::Remote:
      mime.setUrls({QUrl("https://example.org/net.rbv")});
      break;
    case DropCase::TextOnly:
      mime.setText(path);
      break;
  }
  // Sent to the native window as the platform's drag does, over the drawing area.
  const QPoint at(400, 300);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(Win(), &enter);
  EXPECT_EQ(enter.isAccepted(), c.accepted);
  if (enter.isAccepted()) {
    // The drop carries the action that was settled when the drag entered, as one drag does from
    // start to end. A refused drag gets no drop at all and finishes by leaving the window.
    QDropEvent drop(at, enter.dropAction(), &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Win(), &drop);
    EXPECT_TRUE(drop.isAccepted());
  } else {
    QDragLeaveEvent leave;
    QApplication::sendEvent(Win(), &leave);
  }
  FlushDeletes();

  // Accepting the drag is not enough: the malformed file is accepted but must leave the network
  // and the undo history as they were, and show its error.
  const bool loads = c.accepted && c.error.isEmpty();
  EXPECT_EQ(prompts.errors,
            c.error.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.error});
  EXPECT_EQ(form->UndoStack()->count(), steps + (loads ? 1 : 0));
  // The name is remembered as soon as the file is accepted, so it is expected even for the file
  // that cannot be read as a network.
  EXPECT_EQ(OfferedName(), c.accepted ? path : QString()) << "as a file chosen with Open";
  if (!loads) {
    EXPECT_EQ(Net(), before);
    return;
  }
  EXPECT_EQ(Net(), model::NetworkFromData(model::ParseNetwork(c.text))) << "the file's network";
  ASSERT_NE(Circle(1), nullptr);
  EXPECT_EQ(Circle(1)->pos(), QPoint(385, 35));
  EXPECT_EQ(VisibleCircles().size(), 1u);
  EXPECT_EQ(form->findChild<QAction*>("UndoAction")->text(), QString("Отменить загрузку сети"));

  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Net(), before) << "undo gives the previous network back";
  EXPECT_EQ(VisibleCircles().size(), 2u);
  ASSERT_NE(Circle(2), nullptr);
  // The vertex was placed by its centre at (300, 200), and half the circle's 30 pixels comes off
  // each way, which gives the corner (285, 185).
  EXPECT_EQ(Circle(2)->pos(), QPoint(285, 185));
  // Halfway between the centres (100, 100) and (300, 200), so black here means that undo repainted
  // the path as well as restoring its data.
  EXPECT_EQ(SurfacePixel(200, 150), kBlack) << "the path 1-2 painted again";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    ::testing::Values(
        DropCase{"network_file", "dropped.rbv", "1 385 35\r\n", DropCase::Local, true, {}},
        DropCase{"upper_case_suffix", "DROPPED.RBV", "1 385 35\r\n", DropCase::Local, true, {}},
        DropCase{"malformed_network_file", "bad.rbv", "1 5 five\r\n", DropCase::Local, true,
                 "'five' is not a valid integer value."},
        DropCase{"other_file", "notes.txt", "1 385 35\r\n", DropCase::Local, false, {}},
        DropCase{"remote_url", nullptr, "", DropCase::Remote, false, {}},
        DropCase{"text_only", "dropped.rbv", "1 385 35\r\n", DropCase::TextOnly, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui

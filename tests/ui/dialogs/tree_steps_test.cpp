// Stepping through the tree's growth in the tree report: what the drawing
// area shows at each step, path by path and circle by circle; the keys,
// buttons and mouse that move the step; the show and what stops it; the
// picture of a step; and the picture given back when the report closes.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QExposeEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "model/spanning_tree.h"
#include "platform/surface_canvas.h"
#include "tests/ui/svg_shapes.h"
#include "tests/ui/window_fixture.h"
#include "ui/dialogs/tree_report.h"
#include "ui/tools/tool_bar.h"

namespace ui {
namespace {

using namespace std::chrono_literals;
using testing::FileAnswer;

// The legend: the tree so far, the next step's candidates and its pick; the
// tree's circles and the others.
using testing::kBlack, testing::kCandidate, testing::kLime, testing::kNextPick, testing::kSkyBlue,
    testing::kTreeVertex;

// Six vertices with a tie at the first step (1-2 and 1-4, both 4: the lower
// outside slot) and at the fourth (2-3 and 5-3, both 5: the lower tree side).
//   {1}: 1-2 4, 1-4 4 -> 1-2;  {1,2}: 1-4 4, 2-3 5, 2-5 3 -> 2-5;
//   {1,2,5}: 1-4 4, 2-3 5, 5-3 5, 5-4 2, 5-6 7 -> 5-4;
//   {1,2,4,5}: 2-3 5, 5-3 5, 5-6 7 -> 2-3;  {1,...,5}: 3-6 2, 5-6 7 -> 3-6.
const std::string kTies =
    "1 80 100\r\n"
    "2 280 80 1 4\r\n"
    "3 480 120 2 5\r\n"
    "4 120 300 1 4\r\n"
    "5 320 280 2 3 3 5 4 2\r\n"
    "6 520 320 3 2 5 7\r\n";

// Per row: each path's colour in the paint order 1-2, 2-3, 1-4, 2-5, 3-5,
// 4-5, 3-6, 5-6 (L lime, C candidate, P pick, B black), each circle's fill
// (T tree, S sky-blue), and the line under the table.
struct Row {
  std::string paths, circles;
  QString line;
};
const QString kTieRule = QStringLiteral(
    "при равных длинах берётся путь из вершины дерева с меньшим номером, затем в вершину с "
    "меньшим номером");
const Row kRows[] = {
    {"PBCBBBBB", "TSSSSS",
     "Шаг 1: из 2 путей между деревом и остальными вершинами самые короткие (4) — 1–2, 1–4; " +
         kTieRule + ": 1–2."},
    {"LCCPBBBB", "TTSSSS",
     "Шаг 2: из 3 путей между деревом и остальными вершинами самый короткий — 2–5 (3); он "
     "входит в дерево."},
    {"LCCLCPBC", "TTSSTS",
     "Шаг 3: из 5 путей между деревом и остальными вершинами самый короткий — 5–4 (2); он "
     "входит в дерево."},
    {"LPBLCLBC", "TTSTTS",
     "Шаг 4: из 3 путей между деревом и остальными вершинами самые короткие (5) — 2–3, 5–3; " +
         kTieRule + ": 2–3."},
    {"LLBLBLPC", "TTTTTS",
     "Шаг 5: из 2 путей между деревом и остальными вершинами самый короткий — 3–6 (2); он "
     "входит в дерево."},
    {"LLBLBLLB", "TTTTTT", "Дерево готово: в нём все вершины сети. Длина дерева: 16."},
};
const std::string kFullTree = "LLBLBLLB";
// The paths of that order, higher slot first as they are drawn.
const std::pair<model::Slot, model::Slot> kTiesPaths[] = {{2, 1}, {3, 2}, {4, 1}, {5, 2},
                                                          {5, 3}, {5, 4}, {6, 3}, {6, 5}};
constexpr int kLastRow = 5;

QPushButton* CloseButton(TreeReport& r) {
  return r.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
}

char Letter(const QColor& c) {
  if (c == kLime) return 'L';
  if (c == kCandidate) return 'C';
  if (c == kNextPick) return 'P';
  if (c == kBlack) return 'B';
  if (c == platform::ToQColor(drawing::kPassedOver)) return 'G';
  return 0;
}

// A key as the user types it: to whatever has the focus in the report.
void Key(TreeReport& r, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* w = r.focusWidget();
  QTest::keyClick(w != nullptr ? w : &r, key, mods);
}

class TreeStepping : public testing::FileWindowTest {
 protected:
  void LoadAndBuild(const std::string& text) {
    Load(text);
    ClickButton("OstTree");
    ASSERT_TRUE(prompts.warnings.empty()) << "the network has a tree";
  }

  // Opens the report with Ctrl+I and runs act while it is open; closes it
  // afterwards if act left it open.
  void InReport(const std::function<void(TreeReport&)>& act) {
    bool ran = false;
    OnceReady(
        "the tree report",
        [] {
          auto* r = qobject_cast<TreeReport*>(QApplication::activeModalWidget());
          return r != nullptr && r->isVisible();
        },
        [&] {
          auto* report = qobject_cast<TreeReport*>(QApplication::activeModalWidget());
          ran = true;
          act(*report);
          if (report->isVisible()) report->reject();
        });
    KeyClick(Qt::Key_I, Qt::ControlModifier);
    FlushDeletes();
    EXPECT_TRUE(ran) << "the report never opened";
  }

  static QTableWidget* Table(TreeReport& r) {
    auto* t = r.findChild<QTableWidget*>("TreeTable");
    if (t == nullptr) ADD_FAILURE() << "the report has no table";
    return t;
  }
  static int RowOf(TreeReport& r) {
    QTableWidget* t = Table(r);
    return t ? t->currentRow() : -1;
  }
  static QPushButton* ReportButton(TreeReport& r, const char* name) {
    auto* b = r.findChild<QPushButton*>(name);
    if (b == nullptr) ADD_FAILURE() << "the report has no " << name;
    return b;
  }
  static void Press(TreeReport& r, const char* name) {
    if (QPushButton* b = ReportButton(r, name)) QTest::mouseClick(b, Qt::LeftButton);
  }
  static QString Line(TreeReport& r) {
    auto* l = r.findChild<QLabel*>("StepText");
    return l ? l->text() : QString();
  }
  static std::vector<QStringList> Rows(TreeReport& r) {
    std::vector<QStringList> rows;
    QTableWidget* t = Table(r);
    for (int i = 0; t != nullptr && i < t->rowCount(); ++i) {
      QStringList row;
      for (int c = 0; c < t->columnCount(); ++c) row << t->item(i, c)->text();
      rows.push_back(row);
    }
    return rows;
  }
  static std::vector<int> SelectedRows(TreeReport& r) {
    std::vector<int> rows;
    for (const QModelIndex& i : Table(r)->selectionModel()->selectedRows()) rows.push_back(i.row());
    return rows;
  }

  // The colour of each path of the six-vertex network, in its paint order,
  // seen twice along its line in an image of the drawing area at any scale:
  // its letter, '-' where no line colour is, '?' where the two places
  // disagree or a place holds two.
  std::string PathColours(const QImage& image) const {
    const qreal scale = image.width() / qreal(MainWindow::kClientWidth);
    auto at = [&](qreal x, qreal y) {
      std::set<char> seen;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const QPoint p(qRound((x + dx) * scale), qRound((y + dy) * scale));
          if (char c = Letter(image.pixelColor(p))) seen.insert(c);
        }
      }
      return seen.empty() ? '-' : seen.size() == 1 ? *seen.begin() : '?';
    };
    std::string colours;
    for (const auto& [higher, lower] : paths_) {
      const model::Position a = Net().PositionOf(higher), b = Net().PositionOf(lower);
      const drawing::PathPoints g = drawing::PathGeometry(a.left, a.top, b.left, b.top);
      const char first = at(g.x1 + 0.3 * (g.x2 - g.x1), g.y1 + 0.3 * (g.y2 - g.y1));
      const char second = at(g.x1 + 0.7 * (g.x2 - g.x1), g.y1 + 0.7 * (g.y2 - g.y1));
      colours += first == second ? first : '?';
    }
    return colours;
  }
  std::string SurfaceColours() { return PathColours(form->SurfaceImage()); }

  // Each circle's fill named by name(colour), as it says and as the window
  // shows it at its centre; '?' where the two differ or name gives none.
  template <class Name>
  std::string Fills(Name name) {
    const QImage screen = Screen();
    std::string fills;
    for (const model::Slot s : Net().Slots()) {
      const platform::VertexCircle* c = Circle(s);
      const QColor shown = screen.pixelColor(CentreOf(s) * screen.devicePixelRatio());
      fills += c == nullptr || c->Fill() != shown ? '?' : name(shown);
    }
    return fills;
  }
  std::string CircleFills() {
    return Fills([](const QColor& shown) {
      return shown == kTreeVertex ? 'T' : shown == kSkyBlue ? 'S' : '?';
    });
  }
  // The number of each fill's colour in the pieces' palette.
  std::string PieceFills() {
    return Fills([](const QColor& shown) {
      const auto* found =
          std::find_if(drawing::kPieceColors.begin(), drawing::kPieceColors.end(),
                       [&](drawing::Color p) { return platform::ToQColor(p) == shown; });
      return found == drawing::kPieceColors.end()
                 ? '?'
                 : static_cast<char>('1' + (found - drawing::kPieceColors.begin()));
    });
  }

  // The paths PathColours looks at, higher slot first, in the paint order.
  std::vector<std::pair<model::Slot, model::Slot>> paths_{std::begin(kTiesPaths),
                                                          std::end(kTiesPaths)};

  // The window below the tool bar, where the clock cannot tick.
  QImage BelowTheToolBar() {
    const QImage s = Screen();
    const int bar = qRound(ToolBar::kHeight * s.devicePixelRatio());
    return s.copy(0, bar, s.width(), s.height() - bar);
  }
};

// ---------------------------------------------------------------- each step

TEST_F(TreeStepping, EachRowShowsTheTreeSoFarTheCandidatesAndTheNextPick) {
  LoadAndBuild(kTies);
  ASSERT_EQ(SurfaceColours(), kFullTree) << "the tree as the button shows it";
  ASSERT_EQ(CircleFills(), "SSSSSS");
  InReport([&](TreeReport& r) {
    EXPECT_EQ(Rows(r), (std::vector<QStringList>{{"0", "вершина 1", "", "0"},
                                                 {"1", "1–2", "4", "4"},
                                                 {"2", "2–5", "3", "7"},
                                                 {"3", "5–4", "2", "9"},
                                                 {"4", "2–3", "5", "14"},
                                                 {"5", "3–6", "2", "16"}}));
    // Down from the start to the end, then Up back to it.
    std::vector<int> order;
    for (int k = 0; k <= kLastRow; ++k) order.push_back(k);
    for (int k = kLastRow - 1; k >= 0; --k) order.push_back(k);
    for (size_t i = 0; i < order.size(); ++i) {
      const int k = order[i];
      SCOPED_TRACE("row " + std::to_string(k));
      if (i > 0) Key(r, order[i] > order[i - 1] ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_EQ(RowOf(r), k);
      EXPECT_EQ(SelectedRows(r), std::vector<int>{k}) << "one row selected, the current one";
      EXPECT_EQ(SurfaceColours(), kRows[k].paths);
      EXPECT_EQ(CircleFills(), kRows[k].circles);
      EXPECT_EQ(Line(r), kRows[k].line);
    }
  });
  EXPECT_EQ(SurfaceColours(), kFullTree);
  EXPECT_EQ(CircleFills(), "SSSSSS");
}

TEST_F(TreeStepping, KeysButtonsAndTheMouseMoveTheStep) {
  LoadAndBuild(kTies);
  const QImage fullTree = form->SurfaceImage().copy();
  InReport([&](TreeReport& r) {
    const QImage start = form->SurfaceImage().copy();
    EXPECT_NE(start, fullTree);
    QPushButton* back = ReportButton(r, "BackButton");
    QPushButton* forward = ReportButton(r, "ForwardButton");
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isEnabled()) << "nothing before the start";

    Key(r, Qt::Key_End);
    EXPECT_EQ(RowOf(r), kLastRow);
    EXPECT_EQ(form->SurfaceImage(), fullTree) << "the last step is the tree the button built";
    EXPECT_FALSE(forward->isEnabled());
    Key(r, Qt::Key_Home);
    EXPECT_EQ(RowOf(r), 0);
    EXPECT_EQ(form->SurfaceImage(), start);

    for (int k = 1; k <= kLastRow; ++k) {
      Press(r, "ForwardButton");
      ASSERT_EQ(RowOf(r), k);
      EXPECT_EQ(SurfaceColours(), kRows[k].paths) << "row " << k;
    }
    EXPECT_EQ(form->SurfaceImage(), fullTree) << "forward to the end";
    Press(r, "ForwardButton");
    EXPECT_EQ(RowOf(r), kLastRow) << "a disabled button does nothing";
    for (int k = kLastRow - 1; k >= 0; --k) {
      Press(r, "BackButton");
      ASSERT_EQ(RowOf(r), k);
      EXPECT_EQ(CircleFills(), kRows[k].circles) << "row " << k;
    }
    EXPECT_EQ(form->SurfaceImage(), start) << "back to the start";

    // A click on a button leaves the keys with the table.
    Press(r, "ForwardButton");
    Key(r, Qt::Key_Down);
    EXPECT_EQ(RowOf(r), 2);

    // The mouse picks a row; a control-click on it keeps it selected.
    QTableWidget* table = Table(r);
    const QPoint row4 = table->visualItemRect(table->item(4, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row4);
    EXPECT_EQ(RowOf(r), 4);
    EXPECT_EQ(SurfaceColours(), kRows[4].paths);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, row4);
    EXPECT_EQ(SelectedRows(r), std::vector<int>{4});
    EXPECT_EQ(SurfaceColours(), kRows[4].paths);
  });
}

// Something a user does in the report, named for the test it makes.
struct InTheReport {
  const char* name;
  std::function<void(TreeReport&)> act;
  friend void PrintTo(const InTheReport& a, std::ostream* os) { *os << a.name; }
};

InTheReport Pressing(const char* name, Qt::Key key) {
  return {name, [key](TreeReport& r) { Key(r, key); }};
}

const InTheReport kClickingTheCloseButton{"ClickOnTheCloseButton", [](TreeReport& r) {
                                            QTest::mouseClick(CloseButton(r), Qt::LeftButton);
                                          }};

// ---------------------------------------------------------------- Kruskal's method

// Six vertices where the two methods pick different trees of one length, 12:
// Prim's grows 1-5, 1-3, 1-4, then 3-6 before 5-2 (the lower tree side) and
// 6-2; Kruskal's takes 2-6, 1-5, 1-3, 1-4, 2-5 and passes over 3-6 and 4-5.
const std::string kTwoTrees =
    "1 80 100\r\n"
    "2 280 80\r\n"
    "3 480 120 1 3\r\n"
    "4 120 300 1 3\r\n"
    "5 320 280 1 2 2 3 4 3\r\n"
    "6 520 320 2 1 3 3\r\n";
// Per row of Kruskal's table: each path's colour in the paint order 1-3,
// 1-4, 1-5, 2-5, 4-5, 2-6, 3-6 (L taken, P examined next, G passed over, B
// not yet examined), and each circle's piece colour, numbered by the piece.
const std::pair<const char*, const char*> kKruskalRows[] = {
    {"BBBBBPB", "123456"}, {"BBPBBLB", "123452"}, {"PBLBBLB", "123412"}, {"LPLBBLB", "121412"},
    {"LLLPBLB", "121112"}, {"LLLLBLP", "111111"}, {"LLLLPLG", "111111"}, {"LLLLGLG", "111111"},
};

TEST_F(TreeStepping, KruskalsStepsShowTheForestAndTheTreesDifference) {
  LoadAndBuild(kTwoTrees);
  paths_ = {{3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 4}, {6, 2}, {6, 3}};
  const std::string primTree = "LLLBBLL";
  ASSERT_EQ(SurfaceColours(), primTree);
  const QImage surface = form->SurfaceImage().copy();
  const QImage screen = BelowTheToolBar();
  const QString png = Path("kruskal.png");
  InReport([&](TreeReport& r) {
    auto* kruskal = r.findChild<QRadioButton*>("KruskalMethod");
    ASSERT_NE(kruskal, nullptr);
    EXPECT_TRUE(r.findChild<QRadioButton*>("PrimMethod")->isChecked()) << "Prim's first";
    EXPECT_EQ(Rows(r).size(), 6u);
    QTest::mouseClick(kruskal, Qt::LeftButton);
    ASSERT_TRUE(kruskal->isChecked());
    EXPECT_EQ(Rows(r), (std::vector<QStringList>{{"0", "начало", "", "", "", "0"},
                                                 {"1", "2–6", "1", "взят", "2", "1"},
                                                 {"2", "1–5", "2", "взят", "1", "3"},
                                                 {"3", "1–3", "3", "взят", "1", "6"},
                                                 {"4", "1–4", "3", "взят", "1", "9"},
                                                 {"5", "2–5", "3", "взят", "1", "12"},
                                                 {"6", "3–6", "3", "пропущен", "1", "12"},
                                                 {"7", "4–5", "3", "пропущен", "1", "12"}}));
    EXPECT_EQ(Table(r)->item(1, 4)->background().color(),
              platform::ToQColor(drawing::kPieceColors[1]))
        << "the piece's number on its colour";
    // Each piece's number in the ink a circle's number takes on its fill.
    for (int row = 1; row < 8; ++row) {
      const QTableWidgetItem* cell = Table(r)->item(row, 4);
      const QColor fill = cell->background().color();
      EXPECT_EQ(cell->foreground().color(),
                platform::ToQColor(drawing::InkOn({static_cast<std::uint8_t>(fill.red()),
                                                   static_cast<std::uint8_t>(fill.green()),
                                                   static_cast<std::uint8_t>(fill.blue())})))
          << "row " << row;
    }
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      ASSERT_EQ(RowOf(r), k);
      EXPECT_EQ(SurfaceColours(), kKruskalRows[k].first);
      EXPECT_EQ(PieceFills(), kKruskalRows[k].second);
      if (k < 7) Key(r, Qt::Key_Down);
    }
    Key(r, Qt::Key_Home);
    Press(r, "ForwardButton");
    EXPECT_EQ(Line(r),
              "Шаг 2: самый короткий из оставшихся путей — 1–5 (2); он соединяет куски 1 "
              "и 5 и входит в дерево.");
    Key(r, Qt::Key_End);
    Press(r, "BackButton");
    EXPECT_EQ(Line(r),
              "Шаг 7: самый короткий из оставшихся путей — 4–5 (3); оба его конца уже в "
              "куске 1, он замкнул бы цикл и пропускается.");
    prompts.pictureAnswers.push_back(FileAnswer::Name(png));
    Press(r, "SavePictureButton");

    auto* verdict = r.findChild<QLabel*>("MethodsVerdict");
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->text(), "Деревья методов различаются, длина одна: 12");
    auto* difference = r.findChild<QLabel*>("MethodsDifference");
    ASSERT_NE(difference, nullptr);
    EXPECT_FALSE(difference->isVisible()) << "only on request";
    Press(r, "DifferenceButton");
    EXPECT_TRUE(difference->isVisible());
    EXPECT_EQ(difference->text(), "Только в дереве Прима: 3–6\nТолько в дереве Краскала: 2–5");

    // The show runs through Kruskal's rows; the copy is Kruskal's table.
    r.SetStepInterval(5ms);
    Key(r, Qt::Key_End);
    Press(r, "PlayButton");
    EXPECT_EQ(RowOf(r), 0) << "from the last row the show starts at the beginning";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.Playing(); }, testing::kDeadlineMs));
    EXPECT_EQ(RowOf(r), 7);
    EXPECT_EQ(SurfaceColours(), kKruskalRows[7].first);
    Press(r, "CopyButton");
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(copied.size(), 10);
    EXPECT_EQ(copied[0], "Шаг\tПуть\tДлина\tРешение\tКусок\tСумма");
    EXPECT_EQ(copied[6], "6\t3–6\t3\tпропущен\t1\t12");
    EXPECT_EQ(copied[8], "Длина дерева: 12");

    // Back to Prim's method, its own table and steps.
    QTest::mouseClick(r.findChild<QRadioButton*>("PrimMethod"), Qt::LeftButton);
    EXPECT_EQ(Rows(r).size(), 6u);
    EXPECT_EQ(RowOf(r), 0);
    EXPECT_EQ(CircleFills(), "TSSSSS");
    QTest::mouseClick(kruskal, Qt::LeftButton);
    EXPECT_EQ(PieceFills(), "123456");
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(form->SurfaceImage(), surface) << "the surface as found";
  EXPECT_EQ(BelowTheToolBar(), screen) << "the window as found, circles and all";
  EXPECT_EQ(SurfaceColours(), primTree) << "the window's lime stays Prim's tree";

  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  const QImage picture(png);
  ASSERT_FALSE(picture.isNull()) << "no picture of the step";
  EXPECT_EQ(PathColours(picture), kKruskalRows[6].first);
}

// Piece 4 takes the bluish green, on which a circle's number is black,
// though its grey level is below the middle.
TEST_F(TreeStepping, APiecesNumberIsInkedAsItsCirclesAre) {
  LoadAndBuild("1 80 100\r\n2 280 80\r\n3 480 120 2 9\r\n4 120 300 3 8\r\n5 320 280 4 1 1 7\r\n");
  InReport([&](TreeReport& r) {
    QTest::mouseClick(r.findChild<QRadioButton*>("KruskalMethod"), Qt::LeftButton);
    ASSERT_EQ(Rows(r).at(1).at(1), "4–5") << "the shortest path first";
    const QTableWidgetItem* cell = Table(r)->item(1, 4);
    ASSERT_EQ(cell->text(), "4");
    EXPECT_EQ(cell->background().color(), platform::ToQColor(drawing::kPieceColors[3]));
    EXPECT_EQ(cell->foreground().color(), QColor(Qt::black));
  });
}

// A network whose two trees are one says so, and offers no difference.
TEST_F(TreeStepping, KruskalsTreeLikePrimsIsSaidToBeTheSame) {
  LoadAndBuild(kTies);
  InReport([&](TreeReport& r) {
    auto* verdict = r.findChild<QLabel*>("MethodsVerdict");
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->text(), "Деревья методов совпадают, длина: 16");
    EXPECT_EQ(r.findChild<QPushButton*>("DifferenceButton"), nullptr);
  });
}

// ---------------------------------------------------------------- nothing else changes

class ClosingTheReport : public TreeStepping, public ::testing::WithParamInterface<InTheReport> {};

// Whatever the surface held when the report opened comes back when it
// closes, pixel for pixel: the tree as a repaint makes it, a label as the
// path tool wrote it ("007", which a repaint writes "7"), the path tool's
// band with its inverting pen still set. The network, its marks and the undo
// history are as they were.
TEST_P(ClosingTheReport, GivesBackThePictureItFoundAndChangesNothing) {
  const InTheReport& closing = GetParam();
  LoadAndBuild(kTies);
  QImage unbanded;
  struct Found {
    const char* what;
    std::function<void()> make;
    bool label = false;  // a label as typed
  };
  const Found founds[] = {
      {"the tree as built", [] {}},
      {"a longer path just drawn, labelled as typed",
       [this] {
         JoinWithPath(1, 3, "007");
         ASSERT_EQ(Length(1, 3), 7);
       },
       true},
      {"the path tool's band",
       [this, &unbanded] {
         unbanded = form->SurfaceImage().copy();
         if (!IsDown("Put")) ClickButton("Put");
         Click(CentreOf(1));
         Move({600, 430});
         ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
       }},
  };
  for (const Found& found : founds) {
    SCOPED_TRACE(found.what);
    ASSERT_NO_FATAL_FAILURE(found.make());
    const QImage surface = form->SurfaceImage().copy();
    const QImage screen = BelowTheToolBar();
    const model::Network network = Net();
    const int undoSteps = form->UndoStack()->count(), undoIndex = form->UndoStack()->index();
    bool stepped = false;
    InReport([&](TreeReport& r) {
      Key(r, Qt::Key_Down);
      Key(r, Qt::Key_Down);
      Key(r, Qt::Key_Down);
      EXPECT_EQ(SurfaceColours(), kRows[3].paths) << "the steps' own colours";
      EXPECT_NE(form->SurfaceImage(), surface);
      stepped = RowOf(r) == 3;
      closing.act(r);
      EXPECT_FALSE(r.isVisible());
    });
    EXPECT_TRUE(stepped);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SurfaceImage(), surface) << "the surface as found";
    EXPECT_EQ(BelowTheToolBar(), screen) << "the window as found, circles and all";
    EXPECT_EQ(CircleFills(), std::string(Net().VertexCount(), 'S'));
    EXPECT_EQ(Net(), network);
    EXPECT_EQ(form->UndoStack()->count(), undoSteps) << "no undo step";
    EXPECT_EQ(form->UndoStack()->index(), undoIndex);
    if (found.label) {
      // Given back as a tool left it, the picture is still not the
      // network's alone: an uncovered region is painted anew.
      const model::Position a = Net().PositionOf(1), b = Net().PositionOf(3);
      const drawing::PathPoints g = drawing::PathGeometry(a.left, a.top, b.left, b.top);
      const QPoint anchor(int(g.lx), int(g.ly));
      const int typed = testing::LabelWidth(form->SurfaceImage(), anchor);
      QExposeEvent e(QRect(anchor - QPoint(10, 5), QSize(60, 25)));
      QCoreApplication::sendEvent(Win(), &e);
      QCoreApplication::processEvents();
      EXPECT_LT(testing::LabelWidth(form->SurfaceImage(), anchor), typed) << "7, not 007";
    }
  }
  // Called off, the band is erased by inverting it again: its pen came back
  // with it.
  Click(CentreOf(1));
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_EQ(form->SurfaceImage(), unbanded);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingTheReport,
    ::testing::Values(Pressing("Escape", Qt::Key_Escape), kClickingTheCloseButton,
                      InTheReport{"WindowManager", [](TreeReport& r) { r.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// When the tree shown is not the one a build would make of the network as it
// is now, its steps would lead elsewhere: the report says so and lists the
// marks as before, without steps; a later path too long to change the tree
// leaves the steps offered (the closing test steps through such a network).
TEST_F(TreeStepping, AnEditThatChangesTheTreeIsSaidAndOffersNoSteps) {
  struct Case {
    const char* how;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"a shorter path added", [this] { JoinWithPath(1, 5, "1"); }},
      {"a vertex added",
       [this] {
         AddVertex({600, 420});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LoadAndBuild(kTies);
    ASSERT_NO_FATAL_FAILURE(c.edit());
    const QImage surface = form->SurfaceImage().copy();
    const model::Network network = Net();
    InReport([&](TreeReport& r) {
      auto* stale = r.findChild<QLabel*>("StepsStale");
      ASSERT_NE(stale, nullptr);
      EXPECT_EQ(stale->text(),
                "Сеть изменена после построения дерева, и шаги построения к нему уже не ведут: "
                "чтобы пройти их, постройте дерево заново.");
      EXPECT_EQ(Rows(r), (std::vector<QStringList>{{"1", "1–2", "4", "4"},
                                                   {"2", "2–5", "3", "7"},
                                                   {"3", "5–4", "2", "9"},
                                                   {"4", "2–3", "5", "14"},
                                                   {"5", "3–6", "2", "16"}}))
          << "the marks, in the order the builder took them";
      for (const char* name : {"BackButton", "ForwardButton", "PlayButton", "SavePictureButton"}) {
        EXPECT_EQ(r.findChild<QPushButton*>(name), nullptr) << name;
      }
      EXPECT_EQ(r.findChild<QLabel*>("StepText"), nullptr);
      Key(r, Qt::Key_Down);
      EXPECT_EQ(form->SurfaceImage(), surface) << "the picture stays";
    });
    EXPECT_EQ(form->SurfaceImage(), surface);
    EXPECT_EQ(Net(), network);
  }
}

TEST_F(TreeStepping, TheReportStandsBesideTheWindowWhereTheScreenHasRoom) {
  LoadAndBuild(kTies);
  const QRect screen = form->screen()->availableGeometry();
  ASSERT_GE(screen.width(), 1280) << "the test counts on a desktop screen";
  InReport([&](TreeReport& r) {
    EXPECT_FALSE(r.frameGeometry().intersects(form->frameGeometry()))
        << "the report covers none of the window";
    EXPECT_TRUE(screen.contains(r.frameGeometry()));
  });
}

// ---------------------------------------------------------------- the show

class StoppingTheShow : public TreeStepping, public ::testing::WithParamInterface<InTheReport> {};

// The show stands a second at each step unless told otherwise; any key or
// click inside the report stops it where it is, and does nothing else.
TEST_P(StoppingTheShow, AnyKeyOrClickInTheReportStopsItWhereItIs) {
  const InTheReport& stopper = GetParam();
  LoadAndBuild(kTies);
  InReport([&](TreeReport& r) {
    auto* timer = r.findChild<QTimer*>("PlayTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000) << "one step a second";
    r.SetStepInterval(40ms);
    Press(r, "PlayButton");
    ASSERT_TRUE(r.Playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return RowOf(r) >= 1; }, testing::kDeadlineMs));
    const int row = RowOf(r);
    ASSERT_LT(row, kLastRow) << "the show ended before the test could stop it";
    stopper.act(r);
    EXPECT_FALSE(r.Playing());
    EXPECT_TRUE(r.isVisible()) << "the report stays open";
    QTest::qWait(200);  // five steps' time, had it gone on
    EXPECT_EQ(RowOf(r), row);
    EXPECT_EQ(SurfaceColours(), kRows[row].paths);
    // A second key goes where keys go.
    Key(r, Qt::Key_Down);
    EXPECT_EQ(RowOf(r), row + 1);
  });
}

QPoint CentreOfRow(TreeReport& r, int row) {
  auto* t = r.findChild<QTableWidget*>("TreeTable");
  return t->visualItemRect(t->item(row, 1)).center();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StoppingTheShow,
    ::testing::Values(Pressing("Space", Qt::Key_Space), Pressing("Escape", Qt::Key_Escape),
                      Pressing("Down", Qt::Key_Down),
                      InTheReport{"ClickOnAnotherRow",
                                  [](TreeReport& r) {
                                    QTest::mouseClick(r.findChild<QTableWidget*>()->viewport(),
                                                      Qt::LeftButton, {}, CentreOfRow(r, 5));
                                  }},
                      InTheReport{"ClickOnTheLine",
                                  [](TreeReport& r) {
                                    QTest::mouseClick(r.findChild<QLabel*>("StepText"),
                                                      Qt::LeftButton);
                                  }},
                      InTheReport{"ClickOnThePlayButton",
                                  [](TreeReport& r) {
                                    QTest::mouseClick(r.findChild<QPushButton*>("PlayButton"),
                                                      Qt::LeftButton);
                                  }},
                      kClickingTheCloseButton),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeStepping, TheShowRunsToTheEndAndFromTheEndStartsAgain) {
  LoadAndBuild(kTies);
  const QImage fullTree = form->SurfaceImage().copy();
  const QImage screen = BelowTheToolBar();
  InReport([&](TreeReport& r) {
    r.SetStepInterval(5ms);
    Key(r, Qt::Key_End);
    Press(r, "PlayButton");
    EXPECT_EQ(RowOf(r), 0) << "from the last row the show starts at the beginning";
    EXPECT_EQ(SurfaceColours(), kRows[0].paths);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.Playing(); }, testing::kDeadlineMs));
    EXPECT_EQ(RowOf(r), kLastRow);
    EXPECT_EQ(form->SurfaceImage(), fullTree);
    // Closed while it plays, it plays no more.
    Key(r, Qt::Key_Home);
    r.SetStepInterval(40ms);
    Press(r, "PlayButton");
    r.close();
    EXPECT_FALSE(r.Playing());
  });
  QTest::qWait(100);
  EXPECT_EQ(form->SurfaceImage(), fullTree);
  EXPECT_EQ(BelowTheToolBar(), screen);
}

// ---------------------------------------------------------------- a picture of a step

TEST_F(TreeStepping, SavesThePictureOfTheStepShownAsTheWindowShowsIt) {
  LoadAndBuild(kTies);
  const QString png = Path("step.png"), svg = Path("step.svg");
  QImage window;
  InReport([&](TreeReport& r) {
    for (int i = 0; i < 3; ++i) Key(r, Qt::Key_Down);
    ASSERT_EQ(RowOf(r), 3);
    prompts.pictureAnswers.push_back(FileAnswer::Name(png));
    prompts.pictureAnswers.push_back(FileAnswer::Name(svg));
    Press(r, "SavePictureButton");
    Press(r, "SavePictureButton");
    window = BelowTheToolBar().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(r.isVisible()) << "saving leaves the report open";
    EXPECT_EQ(RowOf(r), 3);
  });
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  EXPECT_TRUE(prompts.pictureAnswers.empty());

  QImage picture(png);
  ASSERT_FALSE(picture.isNull()) << "no PNG";
  picture = picture.convertToFormat(QImage::Format_RGB32);
  const int bar = picture.height() - window.height();
  EXPECT_EQ(picture.copy(0, bar, picture.width(), window.height()), window)
      << "below the tool bar the picture is the window at the step";
  EXPECT_EQ(PathColours(picture), kRows[3].paths);
  for (const model::Slot s : Net().Slots()) {
    EXPECT_EQ(picture.pixelColor(CentreOf(s) * (picture.width() / MainWindow::kClientWidth)),
              kRows[3].circles[s - 1] == 'T' ? kTreeVertex : kSkyBlue)
        << "circle " << +s;
  }

  // The vectors keep the step's colours, each line and each circle.
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString viewBox, error;
  const std::vector<testing::SvgShape> shapes = testing::ReadSvg(file.readAll(), &viewBox, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::map<QString, char> letters = {
      {"#00ff00", 'L'}, {"#009e73", 'C'}, {"#d55e00", 'P'}, {"#000000", 'B'}};
  std::map<std::array<int, 4>, char> strokes;  // by the segment's ends as drawn
  std::map<std::pair<int, int>, QString> fills;
  for (const testing::SvgShape& shape : shapes) {
    if (shape.element == "path") {
      for (const QLine& l : testing::Segments(shape).lines) {
        const auto found = letters.find(shape.stroke);
        strokes[{l.x1(), l.y1(), l.x2(), l.y2()}] = found == letters.end() ? '?' : found->second;
      }
    } else if (shape.element == "circle") {
      fills[{shape.attributes.value("cx").toInt(), shape.attributes.value("cy").toInt()}] =
          shape.fill;
    }
  }
  std::string colours;
  for (const auto& [higher, lower] : kTiesPaths) {
    const model::Position a = Net().PositionOf(higher), b = Net().PositionOf(lower);
    const drawing::PathPoints g = drawing::PathGeometry(a.left, a.top, b.left, b.top);
    const auto found = strokes.find({int(g.x1), int(g.y1), int(g.x2), int(g.y2)});
    colours += found == strokes.end() ? '-' : found->second;
  }
  EXPECT_EQ(colours, kRows[3].paths);
  std::string circles;
  for (const model::Slot s : Net().Slots()) {
    const model::Position pos = Net().PositionOf(s);
    const QString fill = fills[{pos.left + 15, pos.top + 15}];
    circles += fill == "#f0e442" ? 'T' : fill == "#a6caf0" ? 'S' : '?';
  }
  EXPECT_EQ(circles, kRows[3].circles);

  // Afterwards Ctrl+E draws the tree again.
  const QString after = Path("after.svg");
  prompts.pictureAnswers.push_back(FileAnswer::Name(after));
  KeyClick(Qt::Key_E, Qt::ControlModifier);
  QFile again(after);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  const QByteArray bytes = again.readAll();
  EXPECT_FALSE(bytes.contains("#009e73") || bytes.contains("#d55e00") || bytes.contains("#f0e442"));
  EXPECT_TRUE(bytes.contains("#00ff00"));
}

// With the vertex numbers on, the step's yellow and sky blue circles show
// them, and the step's pictures too: the PNG as the window, the SVG a number
// at each circle's centre.
TEST_F(TreeStepping, ShowsTheVertexNumbersOnTheStepsCirclesAndPictures) {
  LoadAndBuild(kTies);
  auto atStep = [&](const QString& png, const QString& svg) {
    QImage window;
    InReport([&](TreeReport& r) {
      for (int i = 0; i < 3; ++i) Key(r, Qt::Key_Down);
      prompts.pictureAnswers.push_back(FileAnswer::Name(png));
      prompts.pictureAnswers.push_back(FileAnswer::Name(svg));
      Press(r, "SavePictureButton");
      Press(r, "SavePictureButton");
      window = BelowTheToolBar().convertToFormat(QImage::Format_RGB32);
    });
    return window;
  };
  const QImage plain = atStep(Path("plain.png"), Path("plain.svg"));
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage numbered = atStep(Path("step.png"), Path("step.svg"));
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  const int bar = QImage(Path("step.png")).height() - numbered.height();
  for (const model::Slot s : Net().Slots()) {
    SCOPED_TRACE(+s);
    const QPoint centre = CentreOf(s) - QPoint(0, bar);
    const QColor fill = kRows[3].circles[s - 1] == 'T' ? kTreeVertex : kSkyBlue;
    EXPECT_EQ(plain.pixelColor(centre + QPoint(0, 10)), fill);
    int ink = 0;
    for (int dy = -6; dy <= 6; ++dy) {
      for (int dx = -6; dx <= 6; ++dx) {
        const QColor c = numbered.pixelColor(centre + QPoint(dx, dy));
        ink += c != plain.pixelColor(centre + QPoint(dx, dy)) && c.lightness() < 60;
      }
    }
    EXPECT_GT(ink, 3) << "dark ink of the number on the step's fill";
  }
  QImage picture(Path("step.png"));
  picture = picture.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(picture.copy(0, bar, picture.width(), numbered.height()), numbered);

  QFile file(Path("step.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString viewBox, error;
  std::set<std::tuple<QString, int, int>> numbers, wanted;
  for (const testing::SvgShape& shape : testing::ReadSvg(file.readAll(), &viewBox, &error)) {
    if (shape.element == "text" && shape.fill == "#000000") {
      numbers.insert(
          {shape.text, shape.attributes.value("x").toInt(), shape.attributes.value("y").toInt()});
    }
  }
  for (const model::Slot s : Net().Slots()) {
    const model::Position p = Net().PositionOf(s);
    wanted.insert({QString::number(s), p.left + 15, p.top + 15});
  }
  EXPECT_EQ(numbers, wanted);
}

// ---------------------------------------------------------------- random networks

// On seeded random networks of up to 99 vertices, the window at a step is a
// repaint in which each path has the colour its part in the builder's steps
// gives it, and each circle the fill of its place in or out of the tree; the
// last step is the tree the button built.
TEST_F(TreeStepping, RandomNetworksShowTheBuildersStepsPathByPath) {
  std::mt19937 rng(20261225);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int sizes[] = {2, 3, 7, 12, 30, 60, 99, 99};
  for (const int n : sizes) {
    SCOPED_TRACE(std::to_string(n) + " vertices");
    model::Network net;
    for (int i = 0; i < n; ++i) net.AddVertex({pick(0, 640), pick(0, 420)});
    const int maxLength = pick(1, 9);  // short lengths tie often
    const int density = n > 60 ? 4 : 25;
    for (int j = 2; j <= n; ++j) {
      net.SetLength(static_cast<model::Slot>(pick(1, j - 1)), static_cast<model::Slot>(j),
                    pick(1, maxLength));
      for (int i = 1; i < j; ++i) {
        if (pick(0, 99) < density) {
          net.SetLength(static_cast<model::Slot>(i), static_cast<model::Slot>(j),
                        pick(1, maxLength));
        }
      }
    }
    Write(Path("random.rbv"), formats::FormatNetwork(net));
    LoadThroughOpen(Path("random.rbv"));
    ClickButton("OstTree");
    ASSERT_TRUE(prompts.warnings.empty());
    const QImage fullTree = form->SurfaceImage().copy();
    const std::vector<model::TreeStep> steps = model::TreeSteps(Net());
    ASSERT_EQ(static_cast<int>(steps.size()), n - 1);

    std::vector<int> rows;
    for (int k = 0; k <= n - 1; ++k) {
      if (n <= 12 || k < 3 || k >= n - 3 || pick(0, 9) == 0) rows.push_back(k);
    }
    InReport([&](TreeReport& r) {
      QTableWidget* table = Table(r);
      ASSERT_EQ(table->rowCount(), n);
      for (const int k : rows) {
        SCOPED_TRACE("row " + std::to_string(k));
        table->setCurrentCell(k, 0);
        // The expected colours straight from the steps.
        std::map<std::pair<int, int>, drawing::Color> colours;
        auto key = [](int a, int b) { return std::pair(std::min(a, b), std::max(a, b)); };
        auto set = [&](const model::TreeLink& l, drawing::Color c) {
          colours[key(l.from, l.to)] = c;
        };
        std::vector<bool> inTree(n + 1, false);
        inTree[1] = true;
        for (int i = 0; i < k; ++i) {
          set(steps[i].pick, drawing::kLime);
          inTree[steps[i].pick.to] = true;
        }
        if (k < n - 1) {
          for (const model::TreeLink& c : steps[k].candidates) set(c, drawing::kCandidate);
          set(steps[k].pick, drawing::kNextPick);
        }
        platform::SurfaceCanvas expected({MainWindow::kClientWidth, MainWindow::kClientHeight},
                                         form->SurfaceImage().devicePixelRatio());
        expected.SetFont(form->font());
        expected.SetPenWidth(2);
        expected.SetFontColor(testing::kBlue);
        expected.SetBrushColor(form->WindowColor());  // as a load leaves it
        expected.Fill(form->WindowColor());
        for (const model::PathRef p : Net().Paths()) {
          const auto found = colours.find(key(p.higher, p.lower));
          expected.SetPenColor(found == colours.end() ? drawing::kBlack : found->second);
          drawing::DrawPath(expected, Net().PositionOf(p.higher), Net().PositionOf(p.lower),
                            p.length);
        }
        ASSERT_EQ(form->SurfaceImage(), expected.Image());
        for (const model::Slot s : Net().Slots()) {
          ASSERT_EQ(Circle(s)->Fill(), inTree[s] ? kTreeVertex : kSkyBlue) << "circle " << +s;
        }
        if (k == n - 1) {
          EXPECT_EQ(form->SurfaceImage(), fullTree);
        }
      }
    });
    EXPECT_EQ(form->SurfaceImage(), fullTree);
  }
}

// ---------------------------------------------------------------- the line's words

model::TreeStep StepOf(std::vector<model::TreeLink> candidates, model::TreeLink pick) {
  return {std::move(candidates), pick};
}

TEST(StepText, SaysWhatTheStepComparesAndTakesAndCountsThePaths) {
  struct Case {
    std::vector<model::TreeStep> steps;
    int taken;
    QString line;
  };
  auto many = [](int count, std::int32_t length) {
    std::vector<model::TreeLink> links;
    for (int i = 0; i < count; ++i) {
      links.push_back({1, static_cast<model::Slot>(i + 2), length + (i == 0 ? 0 : 1)});
    }
    return StepOf(links, links[0]);
  };
  const QString rest =
      " между деревом и остальными вершинами самый короткий — 1–2 (3); он "
      "входит в дерево.";
  const Case cases[] = {
      {{StepOf({{1, 2, 5}}, {1, 2, 5})},
       0,
       "Шаг 1: дерево и остальные вершины соединяет один путь, 1–2 (5); он входит в дерево."},
      {{many(2, 3)}, 0, "Шаг 1: из 2 путей" + rest},
      {{many(5, 3)}, 0, "Шаг 1: из 5 путей" + rest},
      {{many(11, 3)}, 0, "Шаг 1: из 11 путей" + rest},
      {{many(21, 3)}, 0, "Шаг 1: из 21 пути" + rest},
      {{many(31, 3)}, 0, "Шаг 1: из 31 пути" + rest},
      {{many(2, 3), StepOf({{1, 3, 4}, {2, 3, 4}, {2, 4, 4}}, {1, 3, 4})},
       1,
       "Шаг 2: из 3 путей между деревом и остальными вершинами самые короткие (4) — 1–3, 2–3, "
       "2–4; при равных длинах берётся путь из вершины дерева с меньшим номером, затем в "
       "вершину с меньшим номером: 1–3."},
      {{StepOf({{1, 2, 2147483647}}, {1, 2, 2147483647}),
        StepOf({{1, 3, 2147483647}}, {1, 3, 2147483647})},
       2,
       "Дерево готово: в нём все вершины сети. Длина дерева: 4294967294."},
  };
  for (const Case& c : cases) EXPECT_EQ(StepText(c.steps, c.taken), c.line);
}

}  // namespace
}  // namespace ui
